/*
 * Works out the price afresh on each call from the configuration entry that the offer's id names.
 */
#include "meta/shop/DailyShopExtensions.h"

#include "platform/engine/Log.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaEntity.h"

std::pair<std::string, double> DailyShopExtensions::GetProductCost(MetaEntity& entity) {
    // The caller must have made sure that the entity has a DailyShopProduct.
    const auto& offer = *entity.dailyShopProduct();
    ConfigEntity* cfg = ConfigManager::GetConfig(offer.id);
    // A unit price of 50 with 3 units gives 150.
    if (cfg && cfg->hasShopCostConfig())
        return {cfg->shopCostConfig()->currencyId, cfg->shopCostConfig()->currencyAmount * offer.amount};
    Platform::Log::Error(offer.id + " doesnt have cost definition.");
    return {"gold", 1};
}
