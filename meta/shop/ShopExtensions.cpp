/*
 * Decides which products can be bought and shown and which price applies, by combining product
 * configuration with the purchases, offers and balances in the Meta context. CanPurchaseProduct is
 * the common gate: the visibility and tag queries ask it first, then look for a Meta entity when
 * the product has to be on offer. Both price lookups leave the choice of option to
 * FindAffordableOption and return a size with an index into that size's list in costMap.
 */
#include "meta/shop/ShopExtensions.h"

#include <algorithm>
#include <functional>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/core/Exceptions.h"
#include "shell/config/ConfigManager.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

namespace {

MetaContext& Meta() { return *Contexts::sharedInstance().meta; }

constexpr const char* HardCurrency = "diamond";

// The last option, scanning backwards, that is not the hard currency and is affordable.
int FindAffordableOption(const std::vector<CurrencyShopProductConfig::CostData>& options) {
    // The index is signed because the loop ends at -1. For gold, gems, diamond it passes over
    // index 2, tries gems at 1 and falls back to gold at 0.
    for (int i = static_cast<int>(options.size()) - 1; i >= 0; --i) {
        const auto& option = options[static_cast<std::size_t>(i)];
        if (option.currencyId != HardCurrency &&
            CurrencyExtensions::CanAfford(Meta(), option.currencyId, option.currencyAmount))
            return i;
    }
    return -1;
}

}  // namespace

Platform::DateTime ShopExtensions::UtcNow() {
    if (GameServices::IsInitialized()) {
        // A time service that throws is treated like one that is absent: the exception is dropped
        // and the wall clock answers.
        try {
            return GameServices::Time()->Now();
        } catch (const std::exception&) {
        }
    }
    return Platform::DateTime::UtcNow();
}

// The record keeps one time per purchase, so the length of the product's list is the count.
int ShopExtensions::GetPurchaseCount(const std::string& productId) {
    if (!Meta().hasPurchasedProducts()) return 0;
    const auto& products = Meta().purchasedProducts()->products;
    if (!products) return 0;
    const auto* list = products->Find(productId);
    return list && *list ? static_cast<int>((*list)->size()) : 0;
}

bool ShopExtensions::CanPurchaseProduct(ConfigEntity& cfg, int& remainingAmount) {
    // The record is read without asking whether it exists, so the Meta context must already hold
    // PurchasedProducts when this is called.
    const auto& products = Meta().purchasedProducts()->products;
    const auto* list = products ? products->Find(cfg.uniqueId()->id) : nullptr;
    const int count = list && *list ? static_cast<int>((*list)->size()) : 0;
    const int limit = cfg.shopProductConfig()->purchaseAmount;
    // With limit 3 and count 1 this is true and 2 remain. With limit -1 and count 4 it is true and
    // the remainder is -5, so callers must read a negative value as unlimited and not as an
    // amount. A limit of 0 never allows a purchase.
    const bool result = limit < 0 || count < limit;
    remainingAmount = result ? limit - count : 0;
    return result;
}

std::shared_ptr<RewardHelper::RewardData> ShopExtensions::GetProductRewards(ConfigEntity& configEntity) {
    const auto& functions = configEntity.shopProductConfig()->contentFunctions;
    if (!functions) return nullptr;
    // All functions run in order on this one context, and the rewards are read from it afterwards.
    // The sandbox flag and the product id have to be set before the loop, because the functions
    // receive them through it.
    FunctionData context;
    context.isSandbox = true;
    context.item = configEntity.uniqueId()->id;
    for (const auto& function : *functions) function->Execute(context);
    return RewardHelper::GetRewardData(&context);
}

void ShopExtensions::AddOfflineTime(float offlineTime) {
    // The time may drop below 0 here; removing such offers is left to the next run of
    // TimedShopProductTimeSystem.
    for (MetaEntity* entity : Meta().GetGroup(MetaMatcher::TimedShopProduct()).GetEntities<MetaEntity>())
        entity->timedShopProduct()->remainingTime -= offlineTime;
    for (MetaEntity* entity : Meta().GetGroup(MetaMatcher::RefreshingShopProduct()).GetEntities<MetaEntity>())
        entity->isRefreshShopProduct(true);
}

bool ShopExtensions::IsProductVisible(const std::string& productId) {
    ConfigEntity* cfg = ConfigManager::GetConfig(productId);
    // The order of the tests matters: CanPurchaseProduct reads the product configuration directly,
    // so its presence is established first.
    if (!cfg || !cfg->hasShopProductConfig() || !CanPurchaseProduct(*cfg)) return false;
    const auto& triggers = cfg->shopProductConfig()->triggerFunctions;
    // A product with neither triggers nor a timed configuration needs no Meta entity and is
    // visible whenever it can be bought. For the others an entity alone is not enough; it must
    // carry ShopProduct, which one still waiting with ShopTrigger may lack.
    if ((triggers && !triggers->empty()) || cfg->hasTimedShopProductConfig()) {
        MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Meta(), productId);
        return entity && entity->isShopProduct();
    }
    return true;
}

std::vector<ConfigEntity*> ShopExtensions::GetActiveProducts(const std::string& tag) {
    std::vector<ConfigEntity*> result;
    for (ConfigEntity* cfg : ContextsExtensions::GetEntitiesWithTag(*Contexts::sharedInstance().config, tag)) {
        // Expects each entry with this tag to have a product configuration, which is read here
        // without a test.
        if (!CanPurchaseProduct(*cfg)) continue;
        const auto& triggers = cfg->shopProductConfig()->triggerFunctions;
        if (triggers && !triggers->empty()) {
            MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Meta(), cfg->uniqueId()->id);
            if (!entity || !entity->isShopProduct()) continue;
        }
        result.push_back(cfg);
    }
    return result;
}

void ShopExtensions::OpenShopPopupByCurrency(const std::string& source, const std::string& currency) {
    ConfigEntity* cfg = ConfigManager::GetConfig(currency);
    // An id that is not a configured currency leaves the category empty, and the popup is still
    // shown.
    const std::string category = cfg && cfg->hasCurrencyConfig() ? cfg->currencyConfig()->shopCategory : "";
    // Source and category are captured by value, so the callback does not depend on how long the
    // caller's strings live.
    UIViews::Popup::Shop.Show([source, category](std::shared_ptr<ShopPopupProperties> p) {
        p->source = source;
        p->category = category;
        return p;
    });
}

std::pair<int, int> ShopExtensions::GetShopCurrencyCost(ConfigEntity& configEntity, int amount) {
    if (!configEntity.hasCurrencyShopProductConfig()) return {-1, -1};
    const auto& costMap = configEntity.currencyShopProductConfig()->costMap;
    const auto* options = costMap ? costMap->Find(amount) : nullptr;
    if (!options || !*options)
        throw Platform::KeyNotFoundException("Product " + configEntity.uniqueId()->id + " has no price for size " +
                                             std::to_string(amount));
    const int found = FindAffordableOption(**options);
    // When nothing suitable is affordable the last option is returned, so the caller still has a
    // price to show. The result is therefore no proof that the player can pay.
    return {amount, found >= 0 ? found : static_cast<int>((*options)->size()) - 1};
}

std::pair<int, int> ShopExtensions::GetShopCurrencyCost(ConfigEntity& configEntity) {
    if (!configEntity.hasCurrencyShopProductConfig()) return {-1, -1};
    const auto& costMap = configEntity.currencyShopProductConfig()->costMap;
    if (!costMap || costMap->Empty()) return {-1, -1};
    // The sizes are sorted here so that the result does not depend on the map's order. Sizes 1, 10
    // and 5 are tried as 10, 5, 1; if only size 5 has a suitable option, 5 is returned with that
    // option's index.
    std::vector<int> sizes;
    for (const auto& [size, options] : *costMap) sizes.push_back(size);
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    for (int size : sizes) {
        const int found = FindAffordableOption(**costMap->Find(size));
        if (found >= 0) return {size, found};
    }
    // After the descending sort the last element is the smallest, and the Empty test above
    // guarantees that there is one.
    const int smallest = sizes.back();
    if (smallest < 0) return {-1, -1};
    return {smallest, static_cast<int>((*costMap->Find(smallest))->size()) - 1};
}
