/*
 * Counts down the remaining time of each entity with timed unlimited use and removes the component
 * when the time is up. The time is lowered in place every frame, while a Replace reports it when
 * the second changes.
 */
#include "meta/recharge/InfiniteCurrencyTimerSystem.h"

#include <cmath>
#include <vector>

#include "framework/logging/Dbg.h"

#include "meta/recharge/RechargeClock.h"
#include "platform/ecs/Group.h"
#include "shell/constants/TimeHelper.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

InfiniteCurrencyTimerSystem::InfiniteCurrencyTimerSystem(Contexts& contexts, ITimeService* time)
    : contexts_(contexts), time_(time) {}

void InfiniteCurrencyTimerSystem::Initialize() { group_ = &contexts_.meta->GetGroup(MetaMatcher::InfiniteCurrency()); }

void InfiniteCurrencyTimerSystem::Execute() {
    if (!group_) Initialize();
    // Skips the clock and the list when nothing is running.
    if (group_->count() == 0) return;
    const double delta = RechargeClock::DeltaTime(time_);
    std::vector<MetaEntity*> entities;
    group_->GetEntities(entities);
    for (MetaEntity* entity : entities) {
        auto* infinite = entity->infiniteCurrency();
        // Unlimited use without a finite end would never run out (the save refuses such times).
        if (!std::isfinite(infinite->remainingTime)) {
            Zelt::Framework::Utils::Dbg::LogWarning("Unlimited use of " + entity->ToString() +
                                                    " ends: its remaining time was not a finite number");
            entity->RemoveInfiniteCurrency();
            continue;
        }
        const double old = infinite->remainingTime;
        infinite->remainingTime -= delta;
        // Kept as a copy because the Replace below may put another component in place of the one
        // "infinite" points to.
        const double now = infinite->remainingTime;
        if (TimeHelper::IsSecondChanged(old, now)) entity->ReplaceInfiniteCurrency(now);
        // Comes after the report, so a last report can carry a value at or below 0: 0.4 left and a
        // frame of 0.5 give -0.1, and the component goes in the same frame.
        if (now <= 0) entity->RemoveInfiniteCurrency();
    }
}
