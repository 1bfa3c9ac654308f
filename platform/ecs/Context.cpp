/*
 * Carries an entity from creation through component changes to destruction and reuse, and keeps
 * the groups in step. CreateEntityBase takes an object from reusable_ or makes one; DestroyEntity
 * puts it back at once, or EntityReleased does so later if others still retain it. A component
 * change goes to the groups listed under that component's index, a list GetGroup extends when it
 * makes a group. Entity objects stay in allEntities_ until the context goes, so their addresses
 * and slots remain valid through reuse.
 */
#include "platform/ecs/Context.h"

#include "platform/ecs/EcsException.h"

namespace Platform::Ecs {

// The pool and group tables get one entry per component here and are not resized later, so a
// reference to an entry stays valid while handlers run.
ContextBase::ContextBase(const ContextInfo& info, int startCreationIndex)
    : info_(&info),
      totalComponents_(info.totalComponents()),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      pools_(static_cast<std::size_t>(totalComponents_)),
      groupsForIndex_(static_cast<std::size_t>(totalComponents_)),
      lifetime_(std::make_shared<char>(0)) {
    ContextInfo::Register(info);
}

ContextBase::~ContextBase() {
    // First, so that indices and collectors going down with or after the context leave it alone.
    lifetime_.reset();
    indices_.clear();
    groups_.clear();
}

const std::string& ContextBase::name() const { return info_->name; }

bool ContextBase::HasEntity(const Entity& entity) const {
    return &entity.context() == this && entities_.Contains(entity);
}

void ContextBase::CheckComponentIndex(int index) const {
    if (index >= 0 && index < totalComponents_) return;
    throw ComponentIndexOutOfRangeException("Component index " + std::to_string(index) + " is outside the " +
                                                std::to_string(totalComponents_) + " components of context '" +
                                                name() + "'!",
                                            "Use the index constants of the context's component lookup.");
}

Entity* ContextBase::CreateEntityBase() {
    Entity* entity;
    if (!reusable_.empty()) {
        entity = reusable_.back();
        reusable_.pop_back();
    } else {
        auto made = MakeEntity();
        entity = made.get();
        // The slot is the position the entity takes in allEntities_, so the size is read before
        // the push_back: the first entity gets 0.
        entity->Initialize(*this, static_cast<int>(allEntities_.size()), totalComponents_);
        allEntities_.push_back(std::move(made));
    }
    // Reuse keeps the slot but takes a new creation index: with a start of 0, create, destroy and
    // create again can give the same object with index 1.
    entity->Reactivate(creationIndex_++);
    entity->Retain(this);
    entities_.Add(*entity);
    OnEntityCreated.Invoke(*this, *entity);
    return entity;
}

void ContextBase::DestroyEntity(Entity& entity) {
    // Removing first means the entity is no longer counted as live when the handlers below run,
    // and destroying it a second time ends in the exception.
    if (!entities_.Remove(entity))
        throw ContextDoesNotContainEntityException(
            "Context '" + name() + "' cannot destroy " + entity.ToString() + ": it is not one of its entities!",
            "Destroy an entity through its own context.");
    OnEntityWillBeDestroyed.Invoke(*this, entity);
    entity.InternalDestroy();
    OnEntityDestroyed.Invoke(*this, entity);
    // A count of 1 is the context's own hold from CreateEntityBase, so nobody else has the entity.
    if (entity.retainCount() == 1) {
        entity.owners_.clear();
        reusable_.push_back(&entity);
    } else {
        // Someone (a collector) still holds it: it is reused once they all let go.
        ++retainedCount_;
        entity.Release(this);
    }
}

void ContextBase::EntityReleased(Entity& entity) {
    // Only a destroyed entity was counted in retainedCount_; a live one must not enter reusable_.
    if (entity.isEnabled()) return;
    --retainedCount_;
    reusable_.push_back(&entity);
}

void ContextBase::ComponentAddedOrRemoved(Entity& entity, int index, IComponent* component) {
    auto& groups = groupsForIndex_[static_cast<std::size_t>(index)];
    if (groups.empty()) return;
    // The outermost change uses buffer 0. A handler that changes a component while it is raised
    // runs at depth 1 and gets buffer 1, so the list being walked is not cleared under it.
    if (changeDepth_ == changeBuffers_.size()) changeBuffers_.emplace_back();
    auto& pending = changeBuffers_[changeDepth_];  // deque: stays put while deeper levels are added
    pending.clear();
    // Every group first, so that observers of one group see all groups up to date.
    for (std::size_t i = 0, n = groups.size(); i < n; ++i) {
        Group* group = groups[i];
        auto change = group->HandleEntitySilently(entity);
        if (change != Group::Change::None) pending.emplace_back(group, static_cast<int>(change));
    }
    // The destructor lowers the depth also when a handler throws.
    struct Level {
        std::size_t& depth;
        explicit Level(std::size_t& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    } level{changeDepth_};
    for (std::size_t i = 0; i < pending.size(); ++i)
        pending[i].first->RaiseChange(static_cast<Group::Change>(pending[i].second), entity, index, component);
}

void ContextBase::ComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* component) {
    auto& groups = groupsForIndex_[static_cast<std::size_t>(index)];
    // The count is taken once and elements are read by index, so a group that a handler creates
    // meanwhile is not visited, and the list may reallocate without upsetting the loop.
    for (std::size_t i = 0, n = groups.size(); i < n; ++i) groups[i]->UpdateEntity(entity, index, previous, component);
}

Group& ContextBase::GetGroup(const Matcher& matcher) {
    auto it = groups_.find(matcher);
    if (it != groups_.end()) return *it->second;
    if (matcher.indices().empty())
        throw MatcherException("Cannot make a group of context '" + name() + "' over " + matcher.ToString() + "!",
                               "A group's matcher names at least one component.");
    // Checked before anything is made, since these indices address groupsForIndex_ below.
    for (int index : matcher.indices()) CheckComponentIndex(index);
    auto made = std::make_unique<Group>(*this, matcher);
    Group& group = *made;
    // Entities that match already join without events; only later changes are raised.
    entities_.ForEach([&group](Entity* e) { group.HandleEntitySilently(*e); });
    groups_.emplace(matcher, std::move(made));
    for (int index : matcher.indices()) groupsForIndex_[static_cast<std::size_t>(index)].push_back(&group);
    OnGroupCreated.Invoke(*this, group);
    return group;
}

std::unique_ptr<Collector> ContextBase::CreateCollector(const Matcher& matcher, GroupEvent groupEvent) {
    return std::make_unique<Collector>(GetGroup(matcher), groupEvent);
}

std::unique_ptr<Collector> ContextBase::CreateCollector(const TriggerOnEvent& trigger) {
    return CreateCollector(trigger.matcher, trigger.groupEvent);
}

std::unique_ptr<Collector> ContextBase::CreateCollector(const std::vector<TriggerOnEvent>& triggers) {
    std::vector<Group*> groups;
    std::vector<GroupEvent> events;
    for (const auto& t : triggers) {
        groups.push_back(&GetGroup(t.matcher));
        events.push_back(t.groupEvent);
    }
    return std::make_unique<Collector>(std::move(groups), std::move(events));
}

void ContextBase::AddEntityIndex(std::unique_ptr<IEntityIndex> index) {
    if (!index) throw Platform::ArgumentNullException("Cannot add a null entity index to context '" + name() + "'.");
    const std::string& indexName = index->name();
    if (indices_.contains(indexName))
        throw ContextEntityIndexDoesAlreadyExistException(
            "Cannot add entity index '" + indexName + "' to context '" + name() + "'!",
            "An index with that name is registered already; every index needs a name of its own.");
    indices_.emplace(indexName, std::move(index));
}

IEntityIndex& ContextBase::GetEntityIndex(std::string_view indexName) const {
    auto it = indices_.find(indexName);
    if (it == indices_.end())
        throw ContextEntityIndexDoesNotExistException(
            "Cannot find entity index '" + std::string(indexName) + "' in context '" + name() + "'!",
            "Register the index with AddEntityIndex before looking it up.");
    return *it->second;
}

void ContextBase::DestroyAllEntities() {
    // Walks a copy because each Destroy shrinks entities_. If a handler for the first entity
    // destroys the second, the check below skips it.
    std::vector<Entity*> all;
    entities_.CopyTo(all);
    for (Entity* e : all)
        if (e->isEnabled() && entities_.Contains(*e)) e->Destroy();
}

void ContextBase::Reset() {
    DestroyAllEntities();
    ResetCreationIndex();
}

ComponentPool& ContextBase::GetComponentPool(int index) {
    CheckComponentIndex(index);
    return pools_[static_cast<std::size_t>(index)];
}

IComponent* ContextBase::AdoptComponent(std::unique_ptr<IComponent> component) {
    if (!component) return nullptr;
    // The raw pointer stays valid when ownedComponents_ grows, because only the owning pointers
    // move.
    IComponent* raw = component.get();
    ownedComponents_.push_back(std::move(component));
    return raw;
}

}  // namespace Platform::Ecs
