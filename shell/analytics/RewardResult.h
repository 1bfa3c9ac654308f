// Currency id -> amount, for the reward action and the chest analytics: the meta-game makes it,
// the services below it take it, so it sits with the lowest of them.
#pragma once

#include <string>

#include "platform/core/OrderedMap.h"

class RewardResult {
public:
    Platform::OrderedMap<std::string, double> currencies;
};
