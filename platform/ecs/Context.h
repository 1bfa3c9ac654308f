// A context: makes, owns and recycles the entities of one world (Game, Meta, ...), their
// component objects and pools, the groups by matcher and the entity indices by name.
//
// Generated contexts derive from Context<TEntity>:
//     class GameContext : public Platform::Ecs::Context<GameEntity> {
//     public: GameContext() : Context(GameContextInfo()) {}   // unique accessors ...
//     };
// Nothing here is locked: one thread (the main thread) uses a context.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/ComponentPool.h"
#include "platform/ecs/ContextInfo.h"
#include "platform/ecs/EcsEvent.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityCollection.h"
#include "platform/ecs/EntityList.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/IEntityIndex.h"
#include "platform/ecs/Matcher.h"

namespace Platform::Ecs {

class ContextBase {
public:
    using EntityEvent = EcsEvent<ContextBase&, Entity&>;

    // info must outlive the context. The first entity gets startCreationIndex. Registers info
    // under its name (ContextInfo::Register).
    explicit ContextBase(const ContextInfo& info, int startCreationIndex = 0);
    virtual ~ContextBase();
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;

    EntityEvent OnEntityCreated;
    // Before the components of a destroyed entity are removed, and after.
    EntityEvent OnEntityWillBeDestroyed;
    EntityEvent OnEntityDestroyed;
    EcsEvent<ContextBase&, Group&> OnGroupCreated;

    const std::string& name() const;
    const ContextInfo& contextInfo() const { return *info_; }
    int totalComponents() const { return totalComponents_; }

    // Live entities; destroyed ones waiting for reuse; destroyed ones still retained by others.
    int count() const { return entities_.Count(); }
    int reusableEntitiesCount() const { return static_cast<int>(reusable_.size()); }
    int retainedEntitiesCount() const { return retainedCount_; }
    bool HasEntity(const Entity& entity) const;

    // The group of matcher, made on first request (filled with the matching entities, then
    // OnGroupCreated) and the same object on every later request.
    Group& GetGroup(const Matcher& matcher);

    // A collector over the group of each trigger's matcher.
    std::unique_ptr<Collector> CreateCollector(const Matcher& matcher, GroupEvent groupEvent = GroupEvent::Added);
    std::unique_ptr<Collector> CreateCollector(const TriggerOnEvent& trigger);
    std::unique_ptr<Collector> CreateCollector(const std::vector<TriggerOnEvent>& triggers);

    // Indices by name: a taken name raises ContextEntityIndexDoesAlreadyExistException, an unknown
    // one ContextEntityIndexDoesNotExistException. The typed form also checks the index's class
    // (InvalidCastException).
    void AddEntityIndex(std::unique_ptr<IEntityIndex> index);
    IEntityIndex& GetEntityIndex(std::string_view name) const;
    template <typename TIndex>
    TIndex& GetEntityIndex(std::string_view name) const {
        auto* typed = dynamic_cast<TIndex*>(&GetEntityIndex(name));
        if (typed == nullptr)
            throw Platform::InvalidCastException("Entity index '" + std::string(name) + "' of context '" + this->name() +
                                                 "' is not of the requested class.");
        return *typed;
    }

    // Destroys every live entity (indices and groups follow). Entities that collectors still
    // hold stay out of reuse until those let go.
    void DestroyAllEntities();
    void ResetCreationIndex() { creationIndex_ = startCreationIndex_; }
    // DestroyAllEntities, then the creation index back to its start. Groups, indices and pools stay.
    void Reset();

    ComponentPool& GetComponentPool(int index);
    // Keeps a component made elsewhere alive as long as the context lives.
    IComponent* AdoptComponent(std::unique_ptr<IComponent> component);

    // The context's name.
    std::string ToString() const { return name(); }

    // Expires when the context is destroyed: collectors and indices that outlive it check it.
    std::weak_ptr<void> lifetime() const { return lifetime_; }
    // Grows by one for every entity that any collector of this context gathers, and never
    // shrinks: while it stands still, every collector of the context that was empty still is.
    // Shared, so a system list may keep reading it after the context is gone.
    const std::shared_ptr<std::uint64_t>& gatheredCount() const { return gathered_; }

protected:
    Entity* CreateEntityBase();
    std::shared_ptr<const std::vector<Entity*>> GetEntitiesBase() const { return entities_.Snapshot(); }
    template <typename F>
    void ForEachEntity(F&& f) const { entities_.ForEach(std::forward<F>(f)); }
    virtual std::unique_ptr<Entity> MakeEntity() = 0;

private:
    friend class Entity;
    void CheckComponentIndex(int index) const;
    void ComponentAddedOrRemoved(Entity& entity, int index, IComponent* component);
    void ComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* component);
    void DestroyEntity(Entity& entity);
    void EntityReleased(Entity& entity);

    const ContextInfo* info_;
    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    std::vector<std::unique_ptr<Entity>> allEntities_;  // by slot
    EntityCollection entities_;
    std::vector<Entity*> reusable_;
    int retainedCount_ = 0;
    std::vector<ComponentPool> pools_;
    std::vector<std::unique_ptr<IComponent>> ownedComponents_;
    std::unordered_map<Matcher, std::unique_ptr<Group>, MatcherHash> groups_;
    std::vector<std::vector<Group*>> groupsForIndex_;
    std::map<std::string, std::unique_ptr<IEntityIndex>, std::less<>> indices_;
    // One buffer of pending group changes per nesting level of change handling.
    std::deque<std::vector<std::pair<Group*, int>>> changeBuffers_;
    std::size_t changeDepth_ = 0;
    std::shared_ptr<char> lifetime_;
    std::shared_ptr<std::uint64_t> gathered_ = std::make_shared<std::uint64_t>(0);
};

template <typename TEntity>
class Context : public ContextBase {
public:
    using ContextBase::ContextBase;

    // A reused entity object when one is free (LIFO), else a new one.
    TEntity* CreateEntity() { return static_cast<TEntity*>(CreateEntityBase()); }
    // The live entities in the order they were created or reused.
    EntityList<TEntity> GetEntities() const { return EntityList<TEntity>(GetEntitiesBase()); }
    void GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        buffer.reserve(static_cast<std::size_t>(count()));
        ForEachEntity([&buffer](Entity* e) { buffer.push_back(static_cast<TEntity*>(e)); });
    }

protected:
    std::unique_ptr<Entity> MakeEntity() override { return std::make_unique<TEntity>(); }
};

}  // namespace Platform::Ecs
