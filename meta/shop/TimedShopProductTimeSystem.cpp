/*
 * Counts the remaining time of timed offers down by the frame time and destroys an offer once it
 * falls below zero. Initialize fetches the group; until it has run, Execute returns at once.
 */
#include "meta/shop/TimedShopProductTimeSystem.h"

#include "platform/ecs/Group.h"
#include "shell/constants/TimeHelper.h"
#include "shell/services/ITimeService.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

TimedShopProductTimeSystem::TimedShopProductTimeSystem(Contexts& contexts, ITimeService& time)
    : meta_(*contexts.meta), time_(time) {}

void TimedShopProductTimeSystem::Initialize() { group_ = &meta_.GetGroup(MetaMatcher::TimedShopProduct()); }

void TimedShopProductTimeSystem::Execute() {
    if (!group_ || group_->count() == 0) return;
    const float delta = time_.DeltaTime();
    for (MetaEntity* entity : group_->GetEntities<MetaEntity>()) {
        const float before = entity->timedShopProduct()->remainingTime;
        const float after = before - delta;
        entity->timedShopProduct()->remainingTime = after;
        // The direct write above keeps the time exact every frame, while the component is replaced
        // only when the second changes.
        if (TimeHelper::IsSecondChanged(before, after)) entity->ReplaceTimedShopProduct(after);
        // Exactly 0 survives until a later frame takes it below. Destroying comes last because the
        // steps above still use the entity.
        if (after < 0) entity->Destroy();
    }
}
