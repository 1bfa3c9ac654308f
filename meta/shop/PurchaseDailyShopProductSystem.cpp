/*
 * Takes offers flagged for purchase, compares price and balance, pays, grants the currency and
 * shows the reward. The request flag sits on the offer itself and is cleared after an attempt
 * whether or not it was affordable, because the system reacts to the flag being added and a later
 * request must count as an addition again. The purchased mark stays and turns repeated requests
 * away.
 */
#include "meta/shop/PurchaseDailyShopProductSystem.h"

#include <memory>
#include <vector>

#include "meta/currency/CurrencyExtensions.h"
#include "meta/rewards/RewardHelper.h"
#include "meta/rewards/RewardViewModel.h"
#include "meta/shop/DailyShopExtensions.h"
#include "shell/config/ConfigManager.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/views/RewardPopupProperties.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"

PurchaseDailyShopProductSystem::PurchaseDailyShopProductSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::PurchaseDailyShopProduct().Added()), meta_(*contexts.meta) {}

void PurchaseDailyShopProductSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* offer : entities) {
        // The offer may have been destroyed or bought between being flagged and being handled
        // here.
        if (!offer->isEnabled() || offer->isDailyShopProductPurchased() || !offer->hasDailyShopProduct()) continue;
        const auto [currency, price] = DailyShopExtensions::GetProductCost(*offer);
        if (CurrencyExtensions::CanAfford(meta_, currency, price)) {
            CurrencyExtensions::SpendCurrency(meta_, currency, price);
            const std::string id = offer->dailyShopProduct()->id;
            const double amount = offer->dailyShopProduct()->amount;
            // Held by shared pointers because the popup callback captures them and may run after
            // this iteration has ended.
            auto currencies = std::make_shared<Platform::OrderedMap<std::string, RewardHelper::EntryPtr>>();
            auto items = std::make_shared<std::vector<RewardViewModel::Entry>>();
            ConfigEntity* cfg = ConfigManager::GetConfig(id);
            if (cfg && cfg->hasCurrencyConfig()) {
                CurrencyExtensions::AddCurrency(meta_, id, amount);
                // The flying objects and the popup both read this entry, so they show the same
                // amount that was added.
                currencies->Set(id, std::make_shared<RewardViewModel::RewardData>(amount));
            }
            FlyingObjectHelper::CreateFlyingObjects(*currencies);
            UIViews::Popup::Reward.Show([currencies, items](std::shared_ptr<RewardPopupProperties> p) {
                p->currencies = currencies;
                p->items = items;
                p->title = "";
                p->description = "";
                p->autoOpen = true;
                return p;
            });
            // Set just on the paid path, so an offer that was too expensive can be tried again.
            offer->isDailyShopProductPurchased(true);
        }
        offer->isPurchaseDailyShopProduct(false);
    }
}
