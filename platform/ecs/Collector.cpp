/*
 * Subscribes one handler to the added or removed events of its groups and keeps each entity it
 * sees once, until cleared. Collect marks the entity by slot, lists it and retains it;
 * ClearCollectedEntities undoes all three. Construction subscribes straight away, and Deactivate
 * removes the handlers before it clears. Activation, destruction and clearing first check that the
 * context lives, because it owns the groups and entities.
 */
#include "platform/ecs/Collector.h"

#include "platform/ecs/Context.h"
#include "platform/ecs/EcsException.h"
#include "platform/ecs/Group.h"

namespace Platform::Ecs {

Collector::Collector(Group& group, GroupEvent groupEvent)
    : Collector(std::vector<Group*>{&group}, std::vector<GroupEvent>{groupEvent}) {}

Collector::Collector(std::vector<Group*> groups, std::vector<GroupEvent> groupEvents) {
    if (groups.size() != groupEvents.size())
        throw CollectorException("Cannot make a collector over " + std::to_string(groups.size()) + " groups and " +
                                     std::to_string(groupEvents.size()) + " group events!",
                                 "Give one group event per group.");
    // Has to come before groups[0] is read below.
    if (groups.empty())
        throw CollectorException("Cannot make a collector without groups!", "Give at least one group and its event.");
    for (Group* g : groups) {
        if (g == nullptr)
            throw CollectorException("Cannot make a collector over a null group!", "Give groups made by a context.");
        // One shared context is what lets a single lifetime_ and a single gathered_ counter stand
        // for all subscriptions.
        if (&g->context() != &groups[0]->context())
            throw CollectorException("Cannot make a collector over groups of the contexts '" +
                                         groups[0]->context().name() + "' and '" + g->context().name() + "'!",
                                     "A collector gathers entities of one context; use one collector per context.");
    }
    for (std::size_t i = 0; i < groups.size(); ++i) subscriptions_.push_back({groups[i], groupEvents[i]});
    lifetime_ = groups[0]->context().lifetime();
    gathered_ = groups[0]->context().gatheredCount();
    Activate();
}

Collector::~Collector() {
    if (!ContextAlive()) return;  // its entities and groups are gone with it
    Deactivate();
}

void Collector::Activate() {
    // A second run while active would subscribe every handler twice and overwrite the tokens
    // needed to remove the first ones.
    if (active_ || !ContextAlive()) return;
    for (auto& s : subscriptions_) {
        auto collect = [this](Group&, Entity& e, int, IComponent*) { Collect(e); };
        if (s.groupEvent == GroupEvent::Added || s.groupEvent == GroupEvent::AddedOrRemoved)
            s.added = s.group->OnEntityAdded.Add(collect);
        if (s.groupEvent == GroupEvent::Removed || s.groupEvent == GroupEvent::AddedOrRemoved)
            s.removed = s.group->OnEntityRemoved.Add(collect);
    }
    active_ = true;
}

void Collector::Deactivate() {
    if (!active_) return;
    active_ = false;
    if (!ContextAlive()) return;
    for (auto& s : subscriptions_) {
        // A token of 0 means that event was not subscribed; events hand out tokens from 1 up.
        if (s.added != 0) s.group->OnEntityAdded.Remove(s.added);
        if (s.removed != 0) s.group->OnEntityRemoved.Remove(s.removed);
        s.added = s.removed = 0;
    }
    ClearCollectedEntities();
}

void Collector::ClearCollectedEntities() {
    // The entities died with the context, so the pointers are dropped without being followed.
    if (!ContextAlive()) {
        collected_.clear();
        return;
    }
    for (Entity* e : collected_) {
        marks_[static_cast<std::size_t>(e->slot())] = 0;
        e->Release(this);
    }
    collected_.clear();
}

void Collector::Collect(Entity& entity) {
    const auto s = static_cast<std::size_t>(entity.slot());
    // Slots count from 0, so an entity in slot 5 needs six marks.
    if (s >= marks_.size()) marks_.resize(s + 1, 0);
    // Already held: an entity added and then removed before the next clear stays listed once, at
    // its first place, and does not raise the counters again.
    if (marks_[s] != 0) return;
    marks_[s] = 1;
    collected_.push_back(&entity);
    entity.Retain(this);
    ++*gathered_;
    ++gatheredAnywhere_;
}

std::string Collector::ToString() const {
    std::string s = "Collector(";
    for (std::size_t i = 0; i < subscriptions_.size(); ++i) {
        if (i > 0) s += ", ";
        s += subscriptions_[i].group->ToString();
    }
    return s + ")";
}

}  // namespace Platform::Ecs
