#include "meta/shop/PurchaseDailyShopProductSystem.h"

#include "meta/currency/CurrencyExtensions.h"
#include "meta/shop/DailyShopExtensions.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"

namespace {
void ShowDailyReward(const std::string&, double) {}
}  // namespace

PurchaseDailyShopProductSystem::PurchaseDailyShopProductSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::PurchaseDailyShopProduct().Added()), meta_(*contexts.meta) {}

void PurchaseDailyShopProductSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* offer : entities) {
        if (!offer->isEnabled() || offer->isDailyShopProductPurchased() || !offer->hasDailyShopProduct()) continue;
        const auto [currency, price] = DailyShopExtensions::GetProductCost(*offer);
        if (CurrencyExtensions::CanAfford(meta_, currency, price)) {
            CurrencyExtensions::SpendCurrency(meta_, currency, price);
            const std::string id = offer->dailyShopProduct()->id;
            const double amount = offer->dailyShopProduct()->amount;
            ConfigEntity* cfg = ConfigManager::GetConfig(id);
            if (cfg && cfg->hasCurrencyConfig()) {
                CurrencyExtensions::AddCurrency(meta_, id, amount);
                ShowDailyReward(id, amount);
            }
            offer->isDailyShopProductPurchased(true);
        }
        offer->isPurchaseDailyShopProduct(false);
    }
}
