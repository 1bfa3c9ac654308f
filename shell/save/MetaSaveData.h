// The row "meta_data": currencies, purchase records, player metrics and score of the Meta context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/OrderedMap.h"
#include "platform/json/JsonObject.h"
#include "shell/save/GameSaveData.h"
#include "world/meta/PlayerMetricsData.h"

struct MetaSaveData : GameSaveData {
    using PurchasedProducts =
        Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>;

    // Component maps in their JSON form (the entity serialisation of the Meta context): an array
    // of objects keyed by component name; null when absent.
    Platform::Json::Json currencies;
    std::shared_ptr<PurchasedProducts> purchasedProducts;  // null when the context had none
    std::shared_ptr<PlayerMetricsData> playerMetricsData;  // null when the context had none
    Platform::Json::Json score;                          // one component map, or null
};

// Reading checks the shape and names the key that is wrong ("meta_data.currencies: ...").
void to_json(Platform::Json::Json& json, const MetaSaveData& data);
void from_json(const Platform::Json::Json& json, MetaSaveData& data);
