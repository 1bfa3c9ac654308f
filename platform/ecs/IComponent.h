// Base of every component class. Components are plain records; the runtime keeps them by index
// and recycles them through per-index pools, so a component object lives as long as its context.
#pragma once

#include <string>

namespace Platform::Ecs {

class IComponent {
public:
    virtual ~IComponent() = default;
    // The component's own text form; empty means "use the component's name" (most components).
    virtual std::string ToString() const { return {}; }
};

}  // namespace Platform::Ecs
