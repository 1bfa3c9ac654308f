// A set of entities of one context in the order they joined, with O(1) membership by the
// entity's slot and a cached array for snapshots. Used by groups and contexts.
#pragma once

#include <memory>
#include <vector>

#include "platform/ecs/Entity.h"

namespace Platform::Ecs {

class EntityCollection {
public:
    bool Contains(const Entity& entity) const {
        const auto s = static_cast<std::size_t>(entity.slot());
        return s < positions_.size() && positions_[s] >= 0;
    }
    // False when already present / absent.
    bool Add(Entity& entity);
    bool Remove(Entity& entity);
    int Count() const { return count_; }
    // The earliest member; nullptr when empty.
    Entity* First() const;
    // The members now, in joining order; shared until the next change.
    std::shared_ptr<const std::vector<Entity*>> Snapshot() const;
    // Clears buffer and fills it with the members.
    void CopyTo(std::vector<Entity*>& buffer) const;
    void Clear();
    // Calls f(Entity*) for each member in joining order; f must not change the collection.
    template <typename F>
    void ForEach(F&& f) const {
        for (Entity* e : items_)
            if (e != nullptr) f(e);
    }

private:
    void Compact();

    std::vector<Entity*> items_;  // nullptr where a member left
    std::vector<int> positions_;  // by slot; -1 when not a member
    int count_ = 0;
    int holes_ = 0;
    mutable std::shared_ptr<std::vector<Entity*>> cache_;
    mutable bool cacheValid_ = false;
};

}  // namespace Platform::Ecs
