// Currency id -> amount, for the reward action and the chest analytics.
#pragma once

#include <string>

#include "platform/core/OrderedMap.h"

class RewardResult {
public:
    Platform::OrderedMap<std::string, double> currencies;
};
