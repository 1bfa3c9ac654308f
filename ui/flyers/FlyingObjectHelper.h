// The game's entry for flights: paused coin flights for every reward entry (released by the
// entry's Collect), immediate coin bursts, and short texts at the pointer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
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

    // Where a text at the pointer starts: the viewport point of the pointer moved by `offset` in
    // the board's world, or none without a board camera. The scene assembly sets it (the board
    // sits above the flights); unset, or without a board camera, a text starts at the pointer.
    using PointerStart = std::function<std::optional<Platform::float3>(Platform::float3 pointer, Platform::float3 offset)>;
    static void SetPointerStart(PointerStart start);

    // A text at the pointer, `offset` added in the board's world.
    static void ShowFlyingTextOnClick(const std::string& str, Platform::float3 offset);
    static void ShowCurrencySpentFlyingText(const std::string& str, Platform::float3 offset);
};
