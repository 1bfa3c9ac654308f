/*
 * Turns each request entity into at most one purchase: the order is checked against the
 * configuration, the limit and the balance, then paid, then its contents are run unit by unit.
 * LedgerSnapshot holds the currency state and player metrics from just before payment, and the
 * catch block uses it to undo a failed purchase; the free counter and the purchase record are
 * undone beside it. The popup, analytics and the final update of the record follow the try block,
 * where nothing is rolled back any more.
 */
#include "meta/shop/PurchaseCurrencyShopProductSystem.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/services/MetaServices.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/engine/Log.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/config/ConfigManager.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "ui/views/UIHelper.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"
#include "world/meta/PlayerMetricsData.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

namespace {

// What a purchase's price and contents may change in the ledger, to put back when a content unit
// fails.
class LedgerSnapshot {
public:
    // Copies plain values out of the components, because payment and contents may change or
    // replace those components afterwards.
    explicit LedgerSnapshot(MetaContext& meta) : meta_(meta) {
        for (MetaEntity* entity : meta.GetGroup(MetaMatcher::Currency()).GetEntities<MetaEntity>()) {
            Entry entry{entity, entity->currency()->amount, std::nullopt, std::nullopt, std::nullopt};
            if (entity->hasCurrencyAdded()) entry.added = entity->currencyAdded()->amount;
            if (entity->hasCurrencyRemoved()) entry.removed = entity->currencyRemoved()->amount;
            if (entity->hasInfiniteCurrency()) entry.infinite = entity->infiniteCurrency()->remainingTime;
            entries_.push_back(entry);
        }
        // Copies the metrics object itself; a copied pointer would show the later changes too.
        if (meta.hasPlayerMetrics() && meta.playerMetrics()->data) metrics_ = *meta.playerMetrics()->data;
    }

    void Restore() {
        for (const Entry& entry : entries_) {
            MetaEntity& entity = *entry.entity;
            // An entity destroyed since the snapshot no longer has components to put back.
            if (!entity.isEnabled()) continue;
            // Comparing first avoids replacing a balance that did not change.
            if (!entity.hasCurrency() || entity.currency()->amount != entry.amount) entity.ReplaceCurrency(entry.amount);
            // The 0.0 passed for a missing component is a filler that Put does not read, since it
            // tests hasNow first.
            Put(entry.added, entity.hasCurrencyAdded(), [&](double v) { entity.ReplaceCurrencyAdded(v); },
                [&] { entity.RemoveCurrencyAdded(); }, entity.hasCurrencyAdded() ? entity.currencyAdded()->amount : 0.0);
            Put(entry.removed, entity.hasCurrencyRemoved(), [&](double v) { entity.ReplaceCurrencyRemoved(v); },
                [&] { entity.RemoveCurrencyRemoved(); },
                entity.hasCurrencyRemoved() ? entity.currencyRemoved()->amount : 0.0);
            Put(entry.infinite, entity.hasInfiniteCurrency(), [&](double v) { entity.ReplaceInfiniteCurrency(v); },
                [&] { entity.RemoveInfiniteCurrency(); },
                entity.hasInfiniteCurrency() ? entity.infiniteCurrency()->remainingTime : 0.0);
        }
        // Writes into the existing object, so other holders of the pointer see the restored
        // metrics as well.
        if (metrics_ && meta_.hasPlayerMetrics() && meta_.playerMetrics()->data) *meta_.playerMetrics()->data = *metrics_;
    }

private:
    struct Entry {
        MetaEntity* entity;
        double amount;
        // An empty optional means that the component was absent, which differs from a component
        // holding zero.
        std::optional<double> added;
        std::optional<double> removed;
        std::optional<double> infinite;
    };

    // Brings one optional component back to its earlier state. Absent before and present now, it
    // is removed; 5 before and 8 or nothing now, it is set to 5; 5 before and 5 now, it is left
    // alone.
    template <typename Replace, typename Remove>
    static void Put(const std::optional<double>& before, bool hasNow, Replace replace, Remove remove, double now) {
        if (!before) {
            if (hasNow) remove();
        } else if (!hasNow || now != *before) {
            replace(*before);
        }
    }

    MetaContext& meta_;
    std::vector<Entry> entries_;
    std::optional<PlayerMetricsData> metrics_;
};


}  // namespace

PurchaseCurrencyShopProductSystem::PurchaseCurrencyShopProductSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::PurchaseCurrencyShopProduct().Added()), meta_(*contexts.meta) {}

void PurchaseCurrencyShopProductSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* request : entities) {
        if (request->isEnabled() && request->hasPurchaseCurrencyShopProduct()) Purchase(*request);
        // Asked again because Purchase runs content functions, which may already have destroyed
        // the request.
        if (request->isEnabled()) request->Destroy();
    }
}

void PurchaseCurrencyShopProductSystem::Purchase(MetaEntity& request) {
    const auto& order = *request.purchaseCurrencyShopProduct();
    // The order is copied out of the component, so it stays usable even if the contents alter or
    // destroy the request.
    const std::string productId = order.productId;
    const int amount = order.amount;
    const int index = order.index;

    ConfigEntity* cfg = ConfigManager::GetConfig(productId);
    if (!cfg || !cfg->hasShopProductConfig() || !cfg->hasCurrencyShopProductConfig() ||
        !cfg->currencyShopProductConfig()->costMap) {
        Platform::Log::Error("Purchase of " + productId + " dropped: not a currency-shop product");
        return;
    }
    // The map is keyed by order size and holds the price options for that size. An option's amount
    // pays for the whole order: size 10 at 90 costs 90, not 900.
    const auto* options = cfg->currencyShopProductConfig()->costMap->Find(amount);
    if (!options || !*options) {
        Platform::Log::Error("Purchase of " + productId + " dropped: size " + std::to_string(amount) + " is not sold");
        return;
    }
    if (index < 0 || index >= static_cast<int>((*options)->size())) {
        Platform::Log::Error("Purchase of " + productId + " dropped: price option " + std::to_string(index) +
                             " does not exist");
        return;
    }
    const CurrencyShopProductConfig::CostData option = (**options)[static_cast<std::size_t>(index)];

    // The limit is checked per request against the record as the earlier requests of this pass
    // left it, so several requests together cannot buy past it.
    int remaining = 0;
    // A negative remaining count switches the size comparison off, leaving just the returned
    // answer. With 2 left, an order of 2 passes and one of 3 is refused.
    if (!ShopExtensions::CanPurchaseProduct(*cfg, remaining) || (remaining >= 0 && amount > remaining)) {
        Platform::Log::Error("Purchase of " + productId + " refused: " + std::to_string(amount) + " asked, " +
                             std::to_string(remaining) + " left of its purchase limit");
        return;
    }

    MetaEntity* product = ContextsExtensions::GetEntityWithUniqueId(meta_, productId);
    // A product may have no entity, and then it has no free purchases. One free purchase covers
    // the whole order, whatever its size, and skips the balance check.
    const bool free = product && product->hasFreePurchaseCounter() && product->freePurchaseCounter()->value > 0;
    if (!free && !CurrencyExtensions::CanAfford(meta_, option.currencyId, option.currencyAmount)) return;

    // One context serves the functions of all units and then goes to the reward popup, so what
    // they leave in it can build up over the order.
    FunctionData context;
    context.source = "shop";
    context.item = productId;

    auto products = meta_.purchasedProducts()->products;
    // Attached to the component before the contents run, so code that reads the purchase record
    // meanwhile sees the units added below.
    if (!products) {
        products = std::make_shared<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>();
        meta_.purchasedProducts()->products = products;
    }
    auto* existing = products->Find(productId);
    // Remembered as a flag and a length, because rolling back must tell a list that was there,
    // which is cut back, from one made by this purchase, which is removed.
    const bool hadList = existing && *existing;
    const std::size_t recordedBefore = hadList ? (*existing)->size() : 0;
    // Must come before payment, so that restoring it also returns the price.
    LedgerSnapshot snapshot(meta_);

    // Paid before the contents run, so contents that grant unlimited use of the very currency
    // of the price cannot make the price free. Each unit's purchase instant is recorded right
    // after it, so a chest in the contents counts the units before it. A failing unit puts the
    // ledger, the free counter and the record back as they were.
    if (free) {
        product->ReplaceFreePurchaseCounter(product->freePurchaseCounter()->value - 1);
    } else {
        CurrencyExtensions::SpendCurrency(meta_, option.currencyId, option.currencyAmount,
                                          CurrencyEventData{"shop", productId});
    }
    try {
        const auto& functions = cfg->shopProductConfig()->contentFunctions;
        // An order of 3 with two content functions makes six calls and records three instants.
        for (int unit = 0; unit < amount; ++unit) {
            if (functions) {
                for (const auto& function : *functions) function->Execute(context);
            }
            // Looked up anew for each unit, since a content function may have changed the map.
            auto* list = products->Find(productId);
            if (!list || !*list) {
                products->Set(productId, std::make_shared<std::vector<Platform::DateTime>>());
                list = products->Find(productId);
            }
            (*list)->push_back(ShopExtensions::UtcNow());
        }
    } catch (const std::exception& e) {
        snapshot.Restore();
        // Adds the used purchase back to the present value instead of writing the old one, so
        // other changes to the counter survive.
        if (free && product->isEnabled() && product->hasFreePurchaseCounter())
            product->ReplaceFreePurchaseCounter(product->freePurchaseCounter()->value + 1);
        if (auto* list = products->Find(productId); list && *list) {
            // With 4 instants before the order and a failure in its third unit, the list holds 6
            // and is cut back to 4.
            if (hadList) (*list)->resize(recordedBefore);
            else products->Remove(productId);
        }
        Platform::Log::Error("Purchase of " + productId + " dropped: its contents failed: " + e.what());
        return;
    }

    const auto summary = UIHelper::ShowRewardPopup(cfg->shopProductConfig()->rewardChestId, {&context});
    if (cfg->hasTag() && cfg->tag()->tagList) {
        const auto& tags = *cfg->tag()->tagList;
        if (std::find(tags.begin(), tags.end(), "box") != tags.end()) {
            // An exception from the handler lookup would leave this method with the purchase paid
            // but the record not yet replaced and the request not destroyed; AnalyticsIfAny
            // prevents that.
            if (auto* analytics = MetaServices::AnalyticsIfAny())
                analytics->SendBoxOpenEvent(productId, "shop", summary->totalDict);
        }
    }
    // The map was edited in place, so the component is replaced with the same pointer to make the
    // change known to its observers.
    meta_.ReplacePurchasedProducts(products);
    // An offer whose limit is now used up is taken out of the shop. The contents may have
    // destroyed it already, hence the isEnabled test.
    if (!ShopExtensions::CanPurchaseProduct(*cfg) && product && product->isEnabled()) product->Destroy();
}
