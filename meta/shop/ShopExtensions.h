// The shop's operations that work without product entities: purchase limits, content previews,
// the price option to show and pay with, and the active products of a tag.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/rewards/RewardHelper.h"
#include "platform/core/DateTime.h"

class ConfigEntity;

namespace Zelt::Framework::Utils::ZeltScript {
class FunctionData;
}

struct ShopExtensions {

    // Purchases recorded for the product id; 0 without an entry (or without a purchase record).
    static int GetPurchaseCount(const std::string& productId);
    // True when the limit is below 0 (unlimited) or the count is below it; remainingAmount is
    // limit - count then (negative when unlimited) and 0 otherwise.
    static bool CanPurchaseProduct(ConfigEntity& cfg, int& remainingAmount);
    static bool CanPurchaseProduct(ConfigEntity& cfg) {
        int remaining = 0;
        return CanPurchaseProduct(cfg, remaining);
    }
    // What one unit would give, computed in a sandbox; null without content functions.
    static std::shared_ptr<RewardHelper::RewardData> GetProductRewards(ConfigEntity& configEntity);
    // Advances timed offers by time spent away and asks every refreshing offer to re-check.
    static void AddOfflineTime(float offlineTime);
    // The purchasable products carrying the tag (those with triggers only while on offer).
    static std::vector<ConfigEntity*> GetActiveProducts(const std::string& tag);

    // (size, option index) to pay a purchase of `amount` with: the last option that is not
    // "diamond" and affordable, else the last option; (-1, -1) for a product without prices.
    // Throws KeyNotFoundException for a size that the product does not sell.
    static std::pair<int, int> GetShopCurrencyCost(ConfigEntity& configEntity, int amount);
    // The size and option to show first: the largest size with such an option, else the smallest
    // size and its last option; (-1, -1) without prices or when the smallest size is below 0.
    static std::pair<int, int> GetShopCurrencyCost(ConfigEntity& configEntity);

    // Shows "shop_popup" scrolled to the shop category of the currency.
    static void OpenShopPopupByCurrency(const std::string& source, const std::string& currency);

    // The time service's UTC now; the wall clock's before the game services exist.
    static Platform::DateTime UtcNow();

    // Whether a product id is shown: purchasable, and, when it has triggers or a timed
    // configuration, its Meta entity is on offer.
    static bool IsProductVisible(const std::string& productId);
};
