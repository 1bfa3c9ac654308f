// What a context knows of its entity indices: a name, and switching the index on and off.
#pragma once

#include <string>

namespace Platform::Ecs {

class IEntityIndex {
public:
    virtual ~IEntityIndex() = default;
    virtual const std::string& name() const = 0;
    // Activate indexes the group's current entities and follows its changes; Deactivate stops
    // following and forgets every key.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual std::string ToString() const { return name(); }
};

}  // namespace Platform::Ecs
