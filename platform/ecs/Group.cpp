/*
 * Tracks which entities satisfy a matcher and tells observers when that changes.
 * HandleEntitySilently updates membership and returns the change, which RaiseChange turns into an
 * event, so a caller can settle membership before observers run. UpdateEntity reports a replaced
 * component without touching membership.
 */
#include "platform/ecs/Group.h"

#include "platform/ecs/EcsException.h"

namespace Platform::Ecs {

Group::Group(ContextBase& context, Matcher matcher) : context_(&context), matcher_(std::move(matcher)) {}

Entity* Group::SingleEntity() const {
    const int n = entities_.Count();
    if (n == 0) return nullptr;
    if (n == 1) return entities_.First();
    throw GroupSingleEntityException("Cannot get the single entity from " + ToString() + ": it holds " +
                                         std::to_string(n) + " entities!",
                                     "A group asked for its single entity may hold at most one.");
}

Group::Change Group::HandleEntitySilently(Entity& entity) {
    if (matcher_.Matches(entity)) {
        // A member that still matches yields None, so no second added event follows.
        if (!entities_.Add(entity)) return Change::None;
        ++joinedAnywhere_;
        return Change::Added;
    }
    return entities_.Remove(entity) ? Change::Removed : Change::None;
}

void Group::RaiseChange(Change change, Entity& entity, int index, IComponent* component) {
    if (change == Change::Added) {
        OnEntityAdded.Invoke(*this, entity, index, component);
    } else if (change == Change::Removed) {
        OnEntityRemoved.Invoke(*this, entity, index, component);
    }
}

void Group::UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* component) {
    if (!entities_.Contains(entity)) return;
    // Removed has to come before added: an entity index drops the old key, then files the new one.
    // In reverse order, an unchanged key would be erased right after being added.
    OnEntityRemoved.Invoke(*this, entity, index, previous);
    OnEntityAdded.Invoke(*this, entity, index, component);
    OnEntityUpdated.Invoke(*this, entity, index, previous, component);
}

std::string Group::ToString() const { return "Group(" + matcher_.ToString() + ")"; }

}  // namespace Platform::Ecs
