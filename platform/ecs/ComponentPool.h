// Recycled component objects of one index of one context. The pool does not own them: the
// context does (or, for the shared flag instances, the entity class's static storage).
#pragma once

#include <vector>

#include "platform/ecs/IComponent.h"

namespace Platform::Ecs {

class ComponentPool {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    void Push(IComponent* component) { items_.push_back(component); }
    // The most recently returned object, or nullptr when the pool is empty.
    IComponent* Pop() {
        if (items_.empty()) return nullptr;
        IComponent* c = items_.back();
        items_.pop_back();
        return c;
    }

private:
    std::vector<IComponent*> items_;
};

}  // namespace Platform::Ecs
