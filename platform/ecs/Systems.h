// Ordered lists of systems. Systems runs the initialise, execute, cleanup and tear-down steps of
// its children in the order they were added (a child takes part in the steps it implements);
// Feature is a named list, the unit the world's event and cleanup groups are made of. Lists own
// their children and nest.
//
// Execute skips a reactive child (IReactiveSystem::IdleWhileEmpty) while its collector is
// provably still empty: the list notes the context's gathered count when it last found the
// collector empty, and calls the child again once that count has moved. Nothing but gathering
// fills a collector, and gathering raises the count, so a skipped call is one that would have
// returned at once; a child still runs in the pass in which its entities appear. A list whose
// every execute child is such a child, and which ended its last pass with all their collectors
// empty, skips the whole pass until one of those contexts gathers again; while nothing has been
// gathered anywhere since (Collector::gatheredAnywhere), it need not read those counts.
//
// Cleanup skips a child whose cleanup group (ICleanupSystem::CleanupGroup) is empty at the
// moment its turn comes: such a child does nothing then. A list whose every cleanup child names
// a group, and which ended its last pass with all those groups empty, skips its whole pass
// until an entity joins a group anywhere (Group::joinedAnywhere).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/ISystem.h"
#include "platform/ecs/ReactiveSystem.h"

namespace Platform::Ecs {

class Systems : public virtual IInitializeSystem,
                public virtual IExecuteSystem,
                public virtual ICleanupSystem,
                public virtual ITearDownSystem {
public:
    Systems() = default;
    ~Systems() override;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Returns this list, for chaining. A null system is ignored.
    Systems& Add(std::unique_ptr<ISystem> system);

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    // Over the reactive children, nested lists included.
    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void ClearReactiveSystems();

    int count() const { return static_cast<int>(owned_.size()); }
    // The children in the order they were added.
    const std::vector<std::unique_ptr<ISystem>>& children() const { return owned_; }

private:
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
    bool IdleSinceLastPass();

    struct ExecuteEntry {
        IExecuteSystem* system;
        const Collector* collector;     // null: always called
        const std::uint64_t* gathered;  // the collector's context's gathered count
        std::uint64_t emptyAt = std::numeric_limits<std::uint64_t>::max();
    };

    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<ExecuteEntry> execute_;
    // For skipping whole passes: the distinct gathered counts of the children and their values
    // when a pass last ended with every collector empty; only while every child is reactive.
    bool onlyReactive_ = true;
    std::vector<const std::uint64_t*> sources_;
    std::vector<std::uint64_t> idleAt_;
    std::uint64_t idleAtAnywhere_ = kNever;  // Collector::gatheredAnywhere() while idle
    struct CleanupEntry {
        ICleanupSystem* system;
        const Group* group;  // null: always called
    };
    std::vector<CleanupEntry> cleanup_;
    bool onlyGroupCleanup_ = true;
    std::uint64_t cleanAtJoins_ = kNever;  // Group::joinedAnywhere() with every group empty
    std::vector<ITearDownSystem*> tearDown_;
};

class Feature : public Systems {
public:
    explicit Feature(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace Platform::Ecs
