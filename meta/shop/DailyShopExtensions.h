// The price of a daily-shop offer.
#pragma once

#include <string>
#include <utility>

class MetaEntity;

struct DailyShopExtensions {
    // (currency id, price per unit x units offered) from the offer id's ShopCostConfig; without
    // one, an error line and one "gold".
    static std::pair<std::string, double> GetProductCost(MetaEntity& entity);
};
