#include "meta/recharge/InfiniteCurrencyTimerSystem.h"

#include <vector>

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
    if (group_->count() == 0) return;
    const double delta = RechargeClock::DeltaTime(time_);
    std::vector<MetaEntity*> entities;
    group_->GetEntities(entities);
    for (MetaEntity* entity : entities) {
        auto* infinite = entity->infiniteCurrency();
        const double old = infinite->remainingTime;
        infinite->remainingTime -= delta;
        const double now = infinite->remainingTime;
        if (TimeHelper::IsSecondChanged(old, now)) entity->ReplaceInfiniteCurrency(now);
        if (now <= 0) entity->RemoveInfiniteCurrency();
    }
}
