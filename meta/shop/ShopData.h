// The shop's state as a value: the product entities (as component maps in their JSON form) and
// the purchase record. Nothing saves or loads it yet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/OrderedMap.h"
#include "platform/json/JsonObject.h"

struct ShopData {
    using PurchasedProducts = Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>;

    Platform::Json::Json shopProducts;  // array of component maps, or null
    Platform::Json::Json dailyShop;     // never filled
    std::shared_ptr<PurchasedProducts> purchasedProducts;

    // Packs the on-offer product entities and the purchase record of the shared Meta context.
    static ShopData Create();
    // New product entities from the maps (those whose id is no longer configured are dropped)
    // and a new purchase record (empty when none was packed).
    void Load() const;
};
