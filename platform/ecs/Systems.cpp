/*
 * Sorts each added system into per-phase lists of raw pointers, while owned_ keeps the object
 * alive, and runs those lists by index. Execute and Cleanup record the global and per-source
 * counters at the end of a pass that left everything empty, and compare them at the start of the
 * next to skip it. Add resets those records, because a new child may already have work waiting.
 */
#include "platform/ecs/Systems.h"

#include <algorithm>

#include "platform/ecs/Collector.h"
#include "platform/ecs/Group.h"

namespace Platform::Ecs {

Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) return *this;
    // ISystem is a virtual base, so going down from it takes dynamic_cast. One object can land in
    // several lists.
    ISystem* raw = system.get();
    if (auto* s = dynamic_cast<IInitializeSystem*>(raw)) initialize_.push_back(s);
    if (auto* s = dynamic_cast<IExecuteSystem*>(raw)) {
        // A nested Systems is not an IReactiveSystem, so it gets a null collector, is called on
        // every pass and applies its own skip.
        const auto* reactive = dynamic_cast<IReactiveSystem*>(raw);
        const Collector* collector = reactive ? reactive->IdleWhileEmpty() : nullptr;
        const std::uint64_t* gathered = collector ? collector->gatheredCount() : nullptr;
        execute_.push_back({s, collector, gathered});
        // Its collector may have gathered before it came: the next pass looks at every child.
        std::fill(idleAt_.begin(), idleAt_.end(), kNever);
        idleAtAnywhere_ = kNever;
        if (!collector) onlyReactive_ = false;
        else if (std::find(sources_.begin(), sources_.end(), gathered) == sources_.end()) {
            // Children that share a counter share one slot. idleAt_ must grow in step, as both are
            // read with the same index.
            sources_.push_back(gathered);
            idleAt_.push_back(kNever);
        }
    }
    if (auto* s = dynamic_cast<ICleanupSystem*>(raw)) {
        cleanup_.push_back({s, s->CleanupGroup()});
        if (!cleanup_.back().group) onlyGroupCleanup_ = false;
        // Its group may have members already.
        cleanAtJoins_ = kNever;
    }
    if (auto* s = dynamic_cast<ITearDownSystem*>(raw)) tearDown_.push_back(s);
    owned_.push_back(std::move(system));
    return *this;
}

// Index loops: a child may add systems to this list while it runs.
void Systems::Initialize() {
    for (std::size_t i = 0; i < initialize_.size(); ++i) initialize_[i]->Initialize();
}

bool Systems::IdleSinceLastPass() {
    if (!onlyReactive_ || sources_.empty()) return false;
    const std::uint64_t anywhere = Collector::gatheredAnywhere();
    if (anywhere == idleAtAnywhere_) return true;
    for (std::size_t k = 0; k < sources_.size(); ++k)
        if (*sources_[k] != idleAt_[k]) return false;
    // The gathering happened elsewhere. If the global count went from 10 to 12 while this list's
    // counters stood still, storing 12 lets the next call return at the first comparison.
    idleAtAnywhere_ = anywhere;
    return true;
}

void Systems::Execute() {
    if (IdleSinceLastPass()) return;
    for (std::size_t i = 0; i < execute_.size(); ++i) {
        // Held just until the child runs: it may call Add, which can reallocate execute_, so the
        // pointer is fetched again afterwards.
        ExecuteEntry* entry = &execute_[i];
        if (entry->collector) {
            if (*entry->gathered == entry->emptyAt) continue;
            // A moved counter does not prove this collector has entities, as another collector may
            // have raised it. Noting the count spares this check next time.
            if (entry->collector->count() == 0) {
                entry->emptyAt = *entry->gathered;
                continue;
            }
        }
        entry->system->Execute();
        // Noted after the call: the child may have gathered for itself while it ran.
        entry = &execute_[i];
        if (entry->collector && entry->collector->count() == 0) entry->emptyAt = *entry->gathered;
    }
    // Also guards the loop below, which dereferences gathered; that pointer is null for children
    // without a collector.
    if (!onlyReactive_) return;
    // Every child found its collector empty at the count that stands now: nothing to do until
    // a count moves.
    for (const ExecuteEntry& entry : execute_)
        if (entry.emptyAt != *entry.gathered) return;
    for (std::size_t k = 0; k < sources_.size(); ++k) idleAt_[k] = *sources_[k];
    idleAtAnywhere_ = Collector::gatheredAnywhere();
}

void Systems::Cleanup() {
    if (Group::joinedAnywhere() == cleanAtJoins_) return;
    bool ran = false;
    for (std::size_t i = 0; i < cleanup_.size(); ++i) {
        // A copy, because Cleanup may add systems and reallocate cleanup_.
        const CleanupEntry entry = cleanup_[i];
        if (entry.group && entry.group->count() == 0) continue;
        entry.system->Cleanup();
        ran = true;
    }
    // Past this point every entry has a group, so the recheck can dereference it. When no child
    // ran, the loop has just seen each group empty and the recheck is not needed.
    if (!onlyGroupCleanup_ || cleanup_.empty()) return;
    // A child may have filled the group of one before it.
    if (ran)
        for (const CleanupEntry& entry : cleanup_)
            if (entry.group->count() != 0) return;
    // Read after the children ran, so joins made during this pass do not force another one.
    cleanAtJoins_ = Group::joinedAnywhere();
}

void Systems::TearDown() {
    for (std::size_t i = 0; i < tearDown_.size(); ++i) tearDown_[i]->TearDown();
}

void Systems::ActivateReactiveSystems() {
    // Walks owned_ rather than execute_, so nested lists are found and recursed into.
    for (auto& s : owned_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) r->Activate();
        if (auto* n = dynamic_cast<Systems*>(s.get())) n->ActivateReactiveSystems();
    }
}

void Systems::DeactivateReactiveSystems() {
    for (auto& s : owned_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) r->Deactivate();
        if (auto* n = dynamic_cast<Systems*>(s.get())) n->DeactivateReactiveSystems();
    }
}

void Systems::ClearReactiveSystems() {
    for (auto& s : owned_) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) r->Clear();
        if (auto* n = dynamic_cast<Systems*>(s.get())) n->ClearReactiveSystems();
    }
}

}  // namespace Platform::Ecs
