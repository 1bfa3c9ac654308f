/*
 * Keeps the offers in step with their owning product: they are drawn when the product is present
 * and no offers exist, and redrawn when its refresh completes. Execute handles refreshes before
 * additions, so offers just redrawn fill the group and the second check does not draw again.
 * DailyShopOnOffer and the group's count together guard against a second set.
 */
#include "meta/shop/RefreshDailyShopSystem.h"

#include <algorithm>

#include "framework/random/RandomUtils.h"
#include "platform/ecs/Group.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

RefreshDailyShopSystem::RefreshDailyShopSystem(Contexts& contexts) : meta_(*contexts.meta) {}

bool RefreshDailyShopSystem::DailyShopOnOffer() const {
    return ContextsExtensions::GetEntityWithUniqueId(meta_, DailyShopProductId) != nullptr;
}

void RefreshDailyShopSystem::Initialize() {
    productCollector_ = meta_.CreateCollector(MetaMatcher::ShopProduct().Added());
    refreshCollector_ = meta_.CreateCollector(MetaMatcher::ShopProductRefreshCompleted().Added());
    group_ = &meta_.GetGroup(MetaMatcher::DailyShopProduct());
    // The product may have been there before the collectors were created, so it is checked
    // directly; offers that already exist are kept.
    if (DailyShopOnOffer() && group_->count() == 0) CreateProducts();
}

void RefreshDailyShopSystem::CreateProducts() {
    std::vector<std::pair<std::string, double>> pool;
    // The 1.0 is the number of units on offer, not a weight for the draw.
    for (ConfigEntity* cfg : ConfigManager::GetConfig(ConfigMatcher::ShopCostConfig())) pool.emplace_back(cfg->uniqueId()->id, 1.0);
    const std::size_t count = std::min(pool.size(), MaxOffers);
    for (std::size_t i = 0; i < count; ++i) {
        // The drawn pair leaves the pool, so an id appears at most once in a set.
        auto [id, amount] = Zelt::Framework::Utils::RandomUtils::RandomPop(pool);
        meta_.CreateEntity()->AddDailyShopProduct(id, amount);
    }
}

void RefreshDailyShopSystem::Execute() {
    if (refreshCollector_->count() > 0) {
        const std::vector<Platform::Ecs::Entity*> collected = refreshCollector_->collectedEntities();
        for (Platform::Ecs::Entity* base : collected) {
            auto* entity = static_cast<MetaEntity*>(base);
            // Refreshes of other products are passed over with their flag untouched.
            if (!entity->isEnabled() || !entity->hasUniqueId() || entity->uniqueId()->id != DailyShopProductId) continue;
            // Old offers go first, bought or not, so the new set does not add to them.
            for (MetaEntity* offer : group_->GetEntities<MetaEntity>()) offer->Destroy();
            CreateProducts();
            // Cleared so that the next refresh is seen as an addition.
            entity->isShopProductRefreshCompleted(false);
        }
        refreshCollector_->ClearCollectedEntities();
    }
    if (productCollector_->count() > 0) {
        if (DailyShopOnOffer() && group_->count() == 0) CreateProducts();
        productCollector_->ClearCollectedEntities();
    }
}

void RefreshDailyShopSystem::TearDown() {
    if (productCollector_) productCollector_->Deactivate();
    if (refreshCollector_) refreshCollector_->Deactivate();
}
