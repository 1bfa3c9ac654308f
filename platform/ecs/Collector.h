// Gathers the entities of group events (added, removed or both, per group) as they happen, each
// once and in the order first seen, until ClearCollectedEntities. A gathered entity is retained
// by the collector, so a destroyed one is not handed out again for reuse while it is held.
// All groups of one collector belong to one context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/EcsEvent.h"
#include "platform/ecs/Matcher.h"

namespace Platform::Ecs {

class Entity;
class Group;
class IComponent;

class Collector {
public:
    // Starts active. CollectorException when groups and events differ in number, when there are
    // none, or when the groups belong to different contexts.
    Collector(Group& group, GroupEvent groupEvent);
    Collector(std::vector<Group*> groups, std::vector<GroupEvent> groupEvents);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    // Activate starts gathering (again); Deactivate stops and also lets go of what was gathered.
    void Activate();
    void Deactivate();
    bool isActive() const { return active_; }

    void ClearCollectedEntities();
    int count() const { return static_cast<int>(collected_.size()); }
    // In the order they were gathered.
    const std::vector<Entity*>& collectedEntities() const { return collected_; }
    // The context's count of gathered entities (ContextBase::gatheredCount), which every entity
    // this collector gathers raises.
    const std::uint64_t* gatheredCount() const { return gathered_.get(); }
    // Raised by every entity any collector of any context gathers.
    static std::uint64_t gatheredAnywhere() { return gatheredAnywhere_; }

    std::string ToString() const;

private:
    struct Subscription {
        Group* group;
        GroupEvent groupEvent;
        EcsEvent<Group&, Entity&, int, IComponent*>::Token added = 0;
        EcsEvent<Group&, Entity&, int, IComponent*>::Token removed = 0;
    };
    void Collect(Entity& entity);
    bool ContextAlive() const { return !lifetime_.expired(); }

    std::vector<Subscription> subscriptions_;
    std::vector<Entity*> collected_;
    std::vector<unsigned char> marks_;  // by entity slot: gathered now
    std::weak_ptr<void> lifetime_;       // of the groups' context
    std::shared_ptr<std::uint64_t> gathered_;
    bool active_ = false;
    static inline std::uint64_t gatheredAnywhere_ = 0;
};

}  // namespace Platform::Ecs
