// The player's shop and gold metrics held by the Meta component PlayerMetrics.
#pragma once

#include <cstdint>
#include <string>

struct PlayerMetricsData {
    std::int32_t shopOpenIndex = 0;
    float shopDuration = 0.0f;  // seconds
    std::string shopLastSelectedItem;
    std::string shopPurchasedPayloads;
    std::string shopSource;
    double totalGoldCollected = 0.0;
    double totalGoldSpent = 0.0;
};
