/*
 * Assembles the shop's feature by adding its systems in a fixed sequence: initialization first,
 * then triggers, the two countdowns, the purchases and the remaining refreshes.
 */
#include "meta/shop/ShopSystems.h"

#include <memory>

#include "meta/shop/InitializeShopProductsSystem.h"
#include "meta/shop/PurchaseCurrencyShopProductSystem.h"
#include "meta/shop/PurchaseDailyShopProductSystem.h"
#include "meta/shop/RefreshDailyShopSystem.h"
#include "meta/shop/RefreshFreePurchaseSystem.h"
#include "meta/shop/RefreshingShopProductSystem.h"
#include "meta/shop/ShopTriggerSystem.h"
#include "meta/shop/TimedShopProductTimeSystem.h"
#include "shell/services/GameServices.h"

ShopSystems::ShopSystems(Contexts& contexts) : Feature("ShopSystems") {
    Add(std::make_unique<InitializeShopProductsSystem>(contexts));
    Add(std::make_unique<ShopTriggerSystem>(contexts));
    // The time service is dereferenced while the group is being built, so it must exist before
    // this constructor runs; the other systems take only the contexts.
    Add(std::make_unique<TimedShopProductTimeSystem>(contexts, *GameServices::Time()));
    Add(std::make_unique<RefreshingShopProductSystem>(contexts));
    Add(std::make_unique<PurchaseCurrencyShopProductSystem>(contexts));
    Add(std::make_unique<PurchaseDailyShopProductSystem>(contexts));
    Add(std::make_unique<RefreshDailyShopSystem>(contexts));
    Add(std::make_unique<RefreshFreePurchaseSystem>(contexts));
}
