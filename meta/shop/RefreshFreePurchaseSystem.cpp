/*
 * Resets the free purchase counter of an offer once its refresh has completed, then clears the
 * completion flag so that the next refresh is collected again.
 */
#include "meta/shop/RefreshFreePurchaseSystem.h"

#include <vector>

#include "platform/ecs/Matcher.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

RefreshFreePurchaseSystem::RefreshFreePurchaseSystem(Contexts& contexts) : meta_(*contexts.meta) {}

void RefreshFreePurchaseSystem::Initialize() {
    collector_ = meta_.CreateCollector(
        Platform::Ecs::Matcher::AllOf({MetaMatcher::FreePurchaseCounter(), MetaMatcher::ShopProductRefreshCompleted()}));
}

void RefreshFreePurchaseSystem::Execute() {
    if (collector_->count() == 0) return;
    const std::vector<Platform::Ecs::Entity*> collected = collector_->collectedEntities();
    for (Platform::Ecs::Entity* base : collected) {
        auto* entity = static_cast<MetaEntity*>(base);
        // The completion flag is not tested, because another system may have cleared it first, as
        // RefreshDailyShopSystem does for its product.
        if (!entity->isEnabled() || !entity->hasFreePurchaseCounter()) continue;
        ConfigEntity* cfg = ConfigManager::GetConfig(entity->uniqueId()->id);
        // Sets the counter rather than adding to it: with 1 configured and 1 unused, it stays at
        // 1.
        if (cfg && cfg->hasFreeShopProductConfig()) entity->ReplaceFreePurchaseCounter(cfg->freeShopProductConfig()->amount);
        entity->isShopProductRefreshCompleted(false);
    }
    collector_->ClearCollectedEntities();
}

void RefreshFreePurchaseSystem::TearDown() {
    if (collector_) collector_->Deactivate();
}
