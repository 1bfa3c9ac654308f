// Daily login rewards: the states of day and chest cells, the seeded pick of a reward variant
// shared by previews and claims, and the configuration's parse step.
#pragma once

#include <cstdint>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "world/config/ConfigComponents.h"

class MetaContext;

class ConfigContext;

struct DailyRewardExtensions {
    enum class State { Claimed = 0, Claimable = 1, NonClaimable = 2 };

    static State GetDailyRewardDayState(MetaContext& metaContext, int dayIndex);
    static State GetDailyRewardChestState(MetaContext& metaContext, int chestIndex);
    // False without the DailyReward component.
    static bool HasUnclaimedDailyReward(MetaContext& metaContext);
    // Chests reached by the day: (dayIndex + 1) / interval.
    static int ChestsReached(int dayIndex, int chestDayInterval);

    // The DailyRewardConfig of the context; NullReferenceException when there is none.
    static const DailyRewardConfigComponent& Config(ConfigContext& config);

    // One draw in [0, count) from the engine's generator seeded with `seed`; the generator's
    // state is put back, so other draws are not disturbed. Throws for an empty pool.
    static int PickVariant(int count, std::int32_t seed);
    // The functions of the day's variant (`day` from 0; pool key day mod 7 + 1).
    static const Zelt::Framework::Utils::ZeltScript::FunctionList& DayVariant(const DailyRewardConfigComponent& config,
                                                                              int day);
    // The functions of chest `chest`'s variant (from 1).
    static const Zelt::Framework::Utils::ZeltScript::FunctionList& ChestVariant(
        const DailyRewardConfigComponent& config, int chest);

    // The parse step: one function list per chest text, and per day of the week one per text
    // that is neither empty nor "-". Refuses an interval <= 0, no chest variant, a missing day
    // 1-7 and a day without any real variant.
    static void ParseConfig(DailyRewardConfigComponent& config);
    // Once every file has loaded: the entry "DailyRewardConfig" holds the component, and no other
    // entry holds a second one (the feature reads exactly one). Throws ConfigLoadException.
    static void CheckConfigEntry();
};
