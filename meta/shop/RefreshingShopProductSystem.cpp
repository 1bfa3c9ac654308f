/*
 * Counts each product's timer down by frame time and, once it runs out, asks the clock whether the
 * refresh is really due. The first half of Execute raises the RefreshShopProduct flag, and the
 * second half answers the collected flags by completing the refresh or by setting the timer right.
 * The timer only decides when to look; nextRefreshDate decides the outcome.
 */
#include "meta/shop/RefreshingShopProductSystem.h"

#include <vector>

#include "meta/shop/ShopExtensions.h"
#include "platform/cron/CronExpression.h"
#include "platform/ecs/Group.h"
#include "platform/engine/Time.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/TimeHelper.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

RefreshingShopProductSystem::RefreshingShopProductSystem(Contexts& contexts) : meta_(*contexts.meta) {}

void RefreshingShopProductSystem::Initialize() {
    group_ = &meta_.GetGroup(MetaMatcher::RefreshingShopProduct());
    collector_ = meta_.CreateCollector(MetaMatcher::RefreshShopProduct().Added());
}

void RefreshingShopProductSystem::Execute() {
    const double delta = Platform::Time::deltaTime();
    for (MetaEntity* entity : group_->GetEntities<MetaEntity>()) {
        auto& refreshing = *entity->refreshingShopProduct();
        const double before = refreshing.checkTimer;
        refreshing.checkTimer = before - delta;
        // The timer is already updated in place; replacing the component just when the second
        // changes spares its observers a notice per frame.
        if (TimeHelper::IsSecondChanged(before, refreshing.checkTimer))
            entity->ReplaceRefreshingShopProduct(refreshing.checkTimer, refreshing.nextRefreshDate);
        // Read through the entity again, because the replacement above may have left the earlier
        // reference stale.
        if (entity->refreshingShopProduct()->checkTimer <= 0) entity->isRefreshShopProduct(true);
    }
    if (collector_->count() == 0) return;
    const std::vector<Platform::Ecs::Entity*> collected = collector_->collectedEntities();
    for (Platform::Ecs::Entity* base : collected) {
        auto* entity = static_cast<MetaEntity*>(base);
        if (!entity->isEnabled() || !entity->hasRefreshingShopProduct()) continue;
        auto& refreshing = *entity->refreshingShopProduct();
        const Platform::DateTime now = ShopExtensions::UtcNow();
        // At exact equality the refresh waits: the timer becomes 0 and the next run raises the
        // flag again.
        if (now > refreshing.nextRefreshDate) {
            ConfigEntity* cfg = ConfigManager::GetConfig(entity->uniqueId()->id);
            const auto& cron = cfg && cfg->hasTimedShopProductConfig() ? cfg->timedShopProductConfig()->refreshCronExpression
                                                                       : nullptr;
            // Counted from now, not from the missed date, so a daily refresh overdue by three days
            // completes once.
            if (auto next = cron ? cron->GetNextOccurrence(now) : std::nullopt) {
                refreshing.nextRefreshDate = *next;
                refreshing.checkTimer = (*next - now).TotalSeconds();
            }
            entity->isShopProductRefreshCompleted(true);
        } else {
            // A timer that ran out 2 seconds early is set back to 2.
            refreshing.checkTimer = (refreshing.nextRefreshDate - now).TotalSeconds();
        }
        // Lowered so that raising it again counts as an addition for the collector.
        entity->isRefreshShopProduct(false);
    }
    collector_->ClearCollectedEntities();
}

void RefreshingShopProductSystem::TearDown() {
    if (collector_) collector_->Deactivate();
}
