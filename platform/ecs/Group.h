// The entities of one context that match one matcher, kept exact at every change. Made once per
// context and matcher by ContextBase::GetGroup and owned by the context.
//
// Events, raised synchronously at the change: OnEntityAdded (the entity came to match, or a
// component of a member was replaced: the new one), OnEntityRemoved (the entity stopped matching,
// or a replace: the old component) and OnEntityUpdated (old and new component of a replace, after
// the removed and added pair). Every group of the context has its membership updated before any
// group event of that change is raised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ecs/EcsEvent.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityCollection.h"
#include "platform/ecs/EntityList.h"
#include "platform/ecs/Matcher.h"

namespace Platform::Ecs {

class ContextBase;

class Group {
public:
    // group, entity, component index, component (new when added, old when removed)
    using ChangedEvent = EcsEvent<Group&, Entity&, int, IComponent*>;
    // group, entity, component index, previous component, new component
    using UpdatedEvent = EcsEvent<Group&, Entity&, int, IComponent*, IComponent*>;

    Group(ContextBase& context, Matcher matcher);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    ChangedEvent OnEntityAdded;
    ChangedEvent OnEntityRemoved;
    UpdatedEvent OnEntityUpdated;

    const Matcher& matcher() const { return matcher_; }
    ContextBase& context() const { return *context_; }
    int count() const { return entities_.Count(); }
    // Raised whenever an entity joins any group of any context.
    static std::uint64_t joinedAnywhere() { return joinedAnywhere_; }
    bool ContainsEntity(const Entity& entity) const { return entities_.Contains(entity); }

    // The members in the order they joined (a snapshot; safe to change the group while iterating).
    template <typename TEntity = Entity>
    EntityList<TEntity> GetEntities() const {
        return EntityList<TEntity>(entities_.Snapshot());
    }
    // Clears buffer and fills it with the members: the allocation-free way for systems.
    template <typename TEntity>
    void GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        buffer.reserve(static_cast<std::size_t>(entities_.Count()));
        entities_.ForEach([&buffer](Entity* e) { buffer.push_back(static_cast<TEntity*>(e)); });
    }

    // nullptr for none, the member for one, GroupSingleEntityException for more.
    template <typename TEntity = Entity>
    TEntity* GetSingleEntity() const { return static_cast<TEntity*>(SingleEntity()); }

    std::string ToString() const;

private:
    friend class ContextBase;
    enum class Change { None, Added, Removed };

    Entity* SingleEntity() const;
    // Membership only, no events: used while the context first fills the group and while it
    // brings every group up to date before raising events.
    Change HandleEntitySilently(Entity& entity);
    void RaiseChange(Change change, Entity& entity, int index, IComponent* component);
    void UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* component);
    void RemoveAllSilently() { entities_.Clear(); }

    ContextBase* context_;
    Matcher matcher_;
    EntityCollection entities_;
    static inline std::uint64_t joinedAnywhere_ = 0;
};

}  // namespace Platform::Ecs
