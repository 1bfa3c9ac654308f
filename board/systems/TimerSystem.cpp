/*
 * Each pass adds the frame's delta to the running records of the grouped entities and moves those
 * past their duration into the expired map, where they can be read until the cleanup. Initialize
 * has to come first, as it fetches the group; before that, Execute and Cleanup return at once. The
 * three vectors are scratch buffers, refilled on use.
 */
#include "board/systems/TimerSystem.h"

#include "shell/constants/TimeHelper.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameMatcher.h"

using L = GameComponentsLookup;

TimerSystem::TimerSystem(Contexts& contexts, ITimeService* timeService)
    : game_(*contexts.game), timeService_(timeService ? timeService : GameServices::Time()) {}

void TimerSystem::Initialize() {
    group_ = &game_.GetGroup(GameMatcher::AllOf({L::Timer}).NoneOf({L::Blocked}));
}

void TimerSystem::Execute() {
    if (group_ == nullptr || group_->count() == 0) return;
    const float delta = timeService_->DeltaTime();
    group_->GetEntities(entities_);
    for (GameEntity* entity : entities_) {
        if (!entity->hasTimer()) continue;
        auto* timer = entity->timer();
        // Own handles to both maps, so the loop need not go back to `timer` after ReplaceTimer has
        // touched the component.
        const auto active = timer->activeTimers;
        const auto expired = timer->expiredTimers;
        ids_.clear();
        records_.clear();
        // The running map is copied out first because the second loop removes from it, which would
        // disturb a direct iteration; the copied pointers also keep each record alive after its
        // removal.
        for (const auto& [id, record] : *active) {
            ids_.push_back(id);
            records_.push_back(record);
        }
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            TimerData& record = *records_[i];
            const float old = record.current;
            record.current = old + delta;
            if (TimeHelper::IsSecondChanged(old, record.current)) entity->ReplaceTimer(active, expired);
            // Strictly greater, so a timer standing exactly at its duration stays for another
            // advance. A record that crosses a second and its end in the same pass publishes
            // twice, first as running and then as expired.
            if (record.current > record.duration) {
                active->Remove(ids_[i]);
                expired->Set(ids_[i], records_[i]);
                entity->ReplaceTimer(active, expired);
            }
        }
    }
}

void TimerSystem::Cleanup() {
    if (group_ == nullptr || group_->count() == 0) return;
    // A copied list is walked, since RemoveTimer below takes entities out of the group.
    group_->GetEntities(entities_);
    for (GameEntity* entity : entities_) {
        if (!entity->hasTimer()) continue;
        entity->timer()->expiredTimers->Clear();
        if (entity->timer()->activeTimers->Empty()) entity->RemoveTimer();
    }
}
