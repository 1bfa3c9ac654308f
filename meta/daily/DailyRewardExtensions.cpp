/*
 * Turns the daily reward texts of the configuration into function lists and works out which days
 * and chests can be claimed. ParseConfig has to run first: DayVariant and ChestVariant read the
 * lists it fills and throw while they are absent. The state queries compare counters of the
 * DailyReward component, with days counted from 0 and chests from 1. A variant is picked with the
 * day or chest number as the seed, so the pick is stored nowhere and the same number gives the
 * same variant for as long as the pool is unchanged.
 */
#include "meta/daily/DailyRewardExtensions.h"

#include <charconv>
#include <string>
#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ZeltScript.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Random.h"
#include "shell/config/ConfigLoadException.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaContext.h"

using Zelt::Framework::Utils::ZeltScript::FunctionList;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

namespace {

// Length of the pool cycle: DayVariant wraps into keys 1 to 7 and ParseConfig demands exactly
// those keys, so both must use this value.
constexpr int DaysPerWeek = 7;

const DailyRewardComponent& Reward(MetaContext& meta) {
    const DailyRewardComponent* reward = meta.dailyReward();
    if (!reward) throw Platform::NullReferenceException("There is no DailyReward");
    return *reward;
}

int Interval() { return DailyRewardExtensions::Config(*Contexts::sharedInstance().config).chestDayInterval; }

}  // namespace

const DailyRewardConfigComponent& DailyRewardExtensions::Config(ConfigContext& config) {
    const auto* c = config.dailyRewardConfig();
    if (!c) throw Platform::NullReferenceException("There is no DailyRewardConfig");
    return *c;
}

// Integer division drops the unfinished part: with an interval of 7, dayIndex 5 gives 0, 6 gives 1
// and 13 gives 2. An interval of 0 or less counts as no chest instead of dividing by it.
int DailyRewardExtensions::ChestsReached(int dayIndex, int chestDayInterval) {
    return chestDayInterval > 0 ? (dayIndex + 1) / chestDayInterval : 0;
}

// The claimed test comes first, then the reach test. With dayIndex 4 and lastClaimedDayIndex 2,
// days 0-2 are Claimed, 3 and 4 Claimable, and 5 NonClaimable.
DailyRewardExtensions::State DailyRewardExtensions::GetDailyRewardDayState(MetaContext& metaContext, int dayIndex) {
    const auto& reward = Reward(metaContext);
    if (reward.lastClaimedDayIndex >= dayIndex) return State::Claimed;
    if (reward.dayIndex < dayIndex) return State::NonClaimable;
    return State::Claimable;
}

// Chest numbers start at 1, so a lastClaimedChestIndex of 0 means none is claimed. The interval is
// read only for an unclaimed chest; that path throws when the configuration is absent.
DailyRewardExtensions::State DailyRewardExtensions::GetDailyRewardChestState(MetaContext& metaContext, int chestIndex) {
    const auto& reward = Reward(metaContext);
    if (reward.lastClaimedChestIndex >= chestIndex) return State::Claimed;
    if (ChestsReached(reward.dayIndex, Interval()) < chestIndex) return State::NonClaimable;
    return State::Claimable;
}

bool DailyRewardExtensions::HasUnclaimedDailyReward(MetaContext& metaContext) {
    if (!metaContext.hasDailyReward()) return false;
    const auto& reward = *metaContext.dailyReward();
    // Claims form an unbroken run, so testing the one after the last claimed is enough: if it is
    // not reached, no later one is. The chest test runs first and needs the configuration even
    // when a day is waiting.
    return GetDailyRewardChestState(metaContext, reward.lastClaimedChestIndex + 1) == State::Claimable ||
           GetDailyRewardDayState(metaContext, reward.lastClaimedDayIndex + 1) == State::Claimable;
}

int DailyRewardExtensions::PickVariant(int count, std::int32_t seed) {
    // Refused before the generator is touched, so a throw here leaves its state as it was.
    if (count <= 0) throw Platform::ArgumentOutOfRangeException("A reward pool holds no variant");
    const auto saved = Platform::Random::state();
    Platform::Random::InitState(seed);
    const int pick = Platform::Random::Range(0, count);
    Platform::Random::state(saved);
    return pick;
}

const FunctionList& DailyRewardExtensions::DayVariant(const DailyRewardConfigComponent& config, int day) {
    // The second modulo keeps a negative day in range, since % keeps the sign in C++: day 0 gives
    // key 1, 6 gives 7, 7 gives 1 again, and -1 gives 7.
    const int key = ((day % DaysPerWeek) + DaysPerWeek) % DaysPerWeek + 1;
    if (!config.dayRewardPoolList) throw Platform::KeyNotFoundException("The daily rewards are not parsed");
    const auto& variants = config.dayRewardPoolList->At(key);
    // A null list counts as 0, so PickVariant throws before the dereference below. The seed is the
    // full day, not the key: days 0 and 7 share a pool but draw separately.
    const int pick = PickVariant(variants ? static_cast<int>(variants->size()) : 0, day);
    return *(*variants)[static_cast<std::size_t>(pick)];
}

// Chests share one pool without a weekly cycle; only the seed differs between them. The returned
// reference points into the config's list, so it must not be kept across another ParseConfig.
const FunctionList& DailyRewardExtensions::ChestVariant(const DailyRewardConfigComponent& config, int chest) {
    const auto& variants = config.chestRewardPoolList;
    const int pick = PickVariant(variants ? static_cast<int>(variants->size()) : 0, chest);
    return *(*variants)[static_cast<std::size_t>(pick)];
}

void DailyRewardExtensions::ParseConfig(DailyRewardConfigComponent& config) {
    using Variants = std::vector<std::shared_ptr<FunctionList>>;
    if (config.chestDayInterval <= 0)
        throw Platform::FormatException("\"chestDayInterval\" must be 1 or more, got " +
                                        std::to_string(config.chestDayInterval));
    if (!config.chestRewardPool || config.chestRewardPool->empty())
        throw Platform::FormatException("\"chestRewardPool\" holds no variant");

    // Fresh lists are made on each parse, so parsing again replaces the earlier variants instead
    // of adding to them.
    config.chestRewardPoolList = std::make_shared<Variants>();
    for (const std::string& text : *config.chestRewardPool)
        config.chestRewardPoolList->push_back(std::make_shared<FunctionList>(ZeltScript::ParseClosedFunctions(text)));

    // Created even without a dayRewardPool, so that the check at the end can report day 1 as
    // missing.
    config.dayRewardPoolList = std::make_shared<Platform::OrderedMap<std::int32_t, std::shared_ptr<Variants>>>();
    if (config.dayRewardPool) {
        for (const auto& [keyText, texts] : *config.dayRewardPool) {
            int key = 0;
            const auto [end, error] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
            // The whole key must be consumed: "3" passes, while "3a" stops early and is refused. A
            // key such as "8" is accepted and stored, but DayVariant never asks for it.
            if (error != std::errc() || end != keyText.data() + keyText.size())
                throw Platform::FormatException("\"dayRewardPool\" key \"" + keyText + "\" is not a day number");
            auto variants = std::make_shared<Variants>();
            if (texts) {
                for (const std::string& text : *texts) {
                    // Placeholders are dropped before the draw, so they take no share of it: "-"
                    // beside two real texts leaves a count of 2.
                    if (text.empty() || text == "-") continue;
                    variants->push_back(std::make_shared<FunctionList>(ZeltScript::ParseClosedFunctions(text)));
                }
            }
            config.dayRewardPoolList->Set(key, variants);
        }
    }
    // Every day of the week is claimed sooner or later; a day without a real variant would fail
    // then, so it is refused now.
    for (int day = 1; day <= DaysPerWeek; ++day) {
        // Find gives a pointer to the stored list pointer, so a missing key and a key without
        // variants are told apart and reported differently.
        const std::shared_ptr<Variants>* variants = config.dayRewardPoolList->Find(day);
        if (!variants) throw Platform::FormatException("\"dayRewardPool\" has no day " + std::to_string(day));
        if (!*variants || (*variants)->empty())
            throw Platform::FormatException("\"dayRewardPool\" day " + std::to_string(day) + " has only placeholders");
    }
}

void DailyRewardExtensions::CheckConfigEntry() {
    constexpr const char* Component = "DailyRewardConfig";
    const std::vector<ConfigEntity*> holders = ConfigManager::GetConfig(ConfigMatcher::DailyRewardConfig());
    // The error is placed at the second holder and names the first, so both entries can be found
    // from one message.
    if (holders.size() > 1)
        throw ConfigLoadException("", holders[1]->uniqueId()->id + "." + Component,
                                  "a second DailyRewardConfig; the entry \"" + holders[0]->uniqueId()->id +
                                      "\" already holds one");
    // Looks the entry up by its id, not by its component. An absent entry passes; one that exists
    // without the component is refused.
    const ConfigEntity* entry = ContextsExtensions::GetEntityWithUniqueId(*Contexts::sharedInstance().config, Component);
    if (entry && !entry->hasDailyRewardConfig())
        throw ConfigLoadException("", std::string(Component) + "." + Component, "the entry has no DailyRewardConfig component");
}
