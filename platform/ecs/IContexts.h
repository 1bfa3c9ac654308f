// The root of several contexts (the generated Contexts class implements it).
#pragma once

#include <vector>

namespace Platform::Ecs {

class ContextBase;

class IContexts {
public:
    virtual ~IContexts() = default;
    // A new array on every call.
    virtual std::vector<ContextBase*> allContexts() const = 0;
};

}  // namespace Platform::Ecs
