// The game's entry for flights: paused coin flights for every reward entry (released by the
// entry's Collect), immediate coin bursts, and short texts at the pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/RewardHelper.h"
#include "platform/core/Math.h"
#include "platform/core/OrderedMap.h"

struct FlyingObjectHelper {
    static constexpr int MaxRewardFlights = 20;
    static constexpr int MaxBurstFlights = 12;
    static constexpr const char* DefaultFlyingText = "Prefabs/UI/FlyingObjects/DefaultFlyingText";
    static constexpr const char* CurrencySpentFlyingText = "Prefabs/UI/FlyingObjects/CurrencySpentFlyingText";

    // The summary's currencies, then its items.
    static void CreateFlyingObjects(const std::shared_ptr<RewardHelper::RewardData>& rewardData);
    static void CreateFlyingObjects(const Platform::OrderedMap<std::string, RewardHelper::EntryPtr>& rewards);
    static void CreateFlyingObjects(const std::vector<RewardHelper::Entry>& rewards);
    // A currency entry gets min(amount, 20) paused coins (one more for a fraction), each carrying
    // amount / n; every entry gets its list, empty for anything but a currency.
    static void CreateFlyingObject(const RewardHelper::Entry& reward);

    // min(amount, 12) coins started at once, from a viewport point (spread by 0.075) or from a
    // registered target. The energy refill's burst allows more coins (`limit`).
    static void CreateCurrencyFlyingObjects(Platform::float2 startViewportPosition, const std::string& currency,
                                            double amount, const std::string& layer = "Default", float scale = 1.f,
                                            int limit = MaxBurstFlights);
    static void CreateCurrencyFlyingObjects(const std::string& startId, const std::string& currency, double amount,
                                            const std::string& layer = "Default", float scale = 1.f);

    // A text at the pointer, `offset` added in the board's world.
    static void ShowFlyingTextOnClick(const std::string& str, Platform::float3 offset);
    static void ShowCurrencySpentFlyingText(const std::string& str, Platform::float3 offset);
};
