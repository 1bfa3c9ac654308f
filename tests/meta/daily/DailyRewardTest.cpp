// Daily rewards: unlock, day advance on the UTC date, day and chest claims with their seeds and
// analytics, cell states and the configuration's load checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/script/ZeltScript.h"
#include "meta/ProgressionParseSteps.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/daily/DailyRewardExtensions.h"
#include "meta/daily/DailyRewardSystems.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Random.h"
#include "shell/config/ConfigLoadException.h"
#include "shell/config/ConfigManager.h"
#include "tests/meta/MetaGameFixture.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using State = DailyRewardExtensions::State;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// Day n of the week grants n gold, except day 7 (10 + n per variant); one chest of 100 gold.
const char* const Config = R"json({
  "DailyRewardConfig": {"DailyRewardConfig": {"unlockLevel": 2, "chestDayInterval": 7,
    "chestRewardPool": ["#AddCurrency(currency: \"gold\", amount: 100)"],
    "dayRewardPool": {
      "1": ["#AddCurrency(currency: \"gold\", amount: 1)"], "2": ["-", "#AddCurrency(currency: \"gold\", amount: 2)"],
      "3": ["#AddCurrency(currency: \"gold\", amount: 3)"], "4": ["#AddCurrency(currency: \"gold\", amount: 4)", ""],
      "5": ["#AddCurrency(currency: \"gold\", amount: 5)"], "6": ["#AddCurrency(currency: \"gold\", amount: 6)"],
      "7": ["#AddCurrency(currency: \"gold\", amount: 7)"]}}}
})json";

// Runs the daily reward systems on a real context with a clock the test sets by hand. Nothing
// happens by itself: a test changes state or raises a flag on the reward entity, then Execute()
// lets the systems react.
class DailyRewardTest : public MetaGameFixture {
protected:
    void SetUp() override {
        MetaGameFixture::SetUp();
        clock = std::make_shared<Platform::ManualWallClock>(Utc(2024, 3, 10, 12).Ticks(), Platform::TimeSpan());
        scope = std::make_unique<Platform::ScopedWallClock>(clock);
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        // The parse steps have to be in place before the configuration is loaded, since the
        // configuration is read and checked during LoadJsonData.
        ProgressionParseSteps::Register();
        ConfigManager::LoadJsonData(Config);
        systems = std::make_unique<DailyRewardSystems>(Contexts::sharedInstance());
        // Level 2 equals the configured unlockLevel, so this first Execute() creates the daily
        // reward the tests start from.
        meta().SetPlayerLevel(2);
        systems->Execute();
    }
    void TearDown() override {
        // The systems hold on to the contexts and the clock is scoped, so both go before the base
        // fixture tears down what they were built on.
        systems.reset();
        scope.reset();
        MetaGameFixture::TearDown();
    }
    void SetNow(const DateTime& t) { clock->SetUtcNowTicks(t.Ticks()); }
    const DailyRewardComponent& Reward() { return *meta().dailyReward(); }
    // Moves the day and chest indexes but carries the last claim date over, so a test can compare
    // that date afterwards.
    void SetReward(int day, int lastDay, int lastChest) {
        meta().ReplaceDailyReward(day, lastDay, Reward().lastClaimedDate, lastChest);
    }
    // Takes the flag's setter as a member pointer, so that claiming a day, claiming chests and
    // refreshing share one path: raise the flag, then run the systems once.
    void Raise(void (MetaEntity::*set)(bool)) {
        (meta().dailyRewardEntity()->*set)(true);
        systems->Execute();
    }
    void ClaimDay() { Raise(&MetaEntity::isClaimDailyReward); }
    void ClaimChests() { Raise(&MetaEntity::isClaimDailyRewardChest); }
    void Refresh() { Raise(&MetaEntity::isRefreshDailyRewardDay); }
    double Gold() { return CurrencyExtensions::GetCurrency(meta(), "gold"); }

    std::shared_ptr<Platform::ManualWallClock> clock;
    std::unique_ptr<Platform::ScopedWallClock> scope;
    std::unique_ptr<DailyRewardSystems> systems;
};

TEST_F(DailyRewardTest, UnlocksAtItsLevelOnce) {
    ASSERT_TRUE(meta().hasDailyReward());
    // Days count from 0, so -1 stands for no day claimed yet. Chests count from 1, which leaves 0
    // for no chest claimed.
    EXPECT_EQ(Reward().dayIndex, 0);
    EXPECT_EQ(Reward().lastClaimedDayIndex, -1);
    EXPECT_EQ(Reward().lastClaimedDate, DateTime::MinValue());
    EXPECT_EQ(Reward().lastClaimedChestIndex, 0);
    // Index 4 serves as a marker: if the level change created the reward a second time, the index
    // would be back at 0.
    SetReward(4, 4, 0);
    meta().ReplacePlayerLevel(3);
    systems->Execute();
    EXPECT_EQ(Reward().dayIndex, 4) << "not created again";
}

TEST_F(DailyRewardTest, LevelBelowTheUnlockCreatesNothing) {
    // SetUp has already unlocked the reward at level 2, so it is removed before the level drops
    // below the threshold.
    meta().RemoveDailyReward();
    meta().ReplacePlayerLevel(1);
    systems->Execute();
    EXPECT_FALSE(meta().hasDailyReward());
}

TEST_F(DailyRewardTest, ClaimGrantsTheDayFromItsWeekdayPoolOnce) {
    const double gold = Gold();
    ClaimDay();
    EXPECT_EQ(Gold(), gold + 1) << "day 1 pool";
    EXPECT_EQ(Reward().lastClaimedDayIndex, 0);
    EXPECT_EQ(Reward().lastClaimedDate, Utc(2024, 3, 10, 12));
    ASSERT_EQ(Events("daily_reward").size(), 1u);
    // After the first claim lastClaimedDayIndex equals dayIndex, and that makes the repeated claim
    // a no-op without a second event.
    ClaimDay();
    EXPECT_EQ(Gold(), gold + 1) << "the second claim changes nothing";
    EXPECT_EQ(Events("daily_reward").size(), 1u);

    // The pool is dayIndex % 7 + 1: index 6 uses pool 7 and grants 7 gold, index 7 wraps to pool
    // 1, index 8 uses pool 2. Pool 2 also lists "-", which must not be drawn as a reward.
    for (const auto& [day, amount] : {std::pair{6, 7}, std::pair{7, 1}, std::pair{8, 2}}) {
        SetReward(day, day - 1, 0);
        const double before = Gold();
        ClaimDay();
        EXPECT_EQ(Gold(), before + amount) << "dayIndex " << day;
    }
}

TEST_F(DailyRewardTest, DayAdvancesOnANewUtcDateOnly) {
    ClaimDay();  // at 2024-03-10 12:00
    // What counts is the calendar date, not the hours passed. Almost twelve hours after the claim
    // it is still the same date and the index stays 0; two seconds later the date has changed and
    // the index becomes 1.
    SetNow(Utc(2024, 3, 10, 23, 59, 59));
    Refresh();
    EXPECT_EQ(Reward().dayIndex, 0);
    EXPECT_FALSE(meta().dailyRewardEntity()->isRefreshDailyRewardDay()) << "the flag is cleared in any case";
    SetNow(Utc(2024, 3, 11, 0, 0, 1));
    Refresh();
    EXPECT_EQ(Reward().dayIndex, 1);
    SetNow(Utc(2024, 3, 20));
    Refresh();
    EXPECT_EQ(Reward().dayIndex, 1) << "today's reward is not claimed yet: no day is skipped";
}

TEST_F(DailyRewardTest, ChestClaimTakesEveryReachedChestInOnePass) {
    // Index 13 is the fourteenth day, and 14 / 7 = 2 chests are reached. With none claimed so far,
    // one flag has to pay both, 2 * 100 gold.
    SetReward(13, 13, 0);
    const double gold = Gold();
    ClaimChests();
    EXPECT_EQ(Reward().lastClaimedChestIndex, 2);
    EXPECT_EQ(Gold(), gold + 200);
    const auto boxes = Events("box_open");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].parameters.find("chest_1"), std::string::npos);
    EXPECT_NE(boxes[0].parameters.find("100"), std::string::npos) << boxes[0].parameters;
    EXPECT_NE(boxes[1].parameters.find("chest_2"), std::string::npos);
    // The second event has to contain 200 although its own chest grants 100, so the two events
    // differ in more than the chest name.
    EXPECT_NE(boxes[1].parameters.find("200"), std::string::npos) << boxes[1].parameters;

    const DateTime claimed = Reward().lastClaimedDate;
    // The clock moves to another date so that a claim which wrote the date without granting
    // anything would be noticed.
    SetNow(Utc(2024, 3, 12));
    ClaimChests();
    EXPECT_EQ(Reward().lastClaimedDate, claimed) << "nothing to claim: nothing changes";
    EXPECT_EQ(Events("box_open").size(), 2u);
}

TEST_F(DailyRewardTest, CellStates) {
    // Day index 6 with 5 claimed puts one cell on either side of today. Chest n is reached when
    // (dayIndex + 1) / 7 is at least n: 7 / 7 = 1 opens chest 1, while chest 2 needs index 13.
    SetReward(6, 5, 0);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(meta(), 5), State::Claimed);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(meta(), 6), State::Claimable);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(meta(), 7), State::NonClaimable);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardChestState(meta(), 1), State::Claimable) << "day 7 reaches chest 1";
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardChestState(meta(), 2), State::NonClaimable);
    EXPECT_TRUE(DailyRewardExtensions::HasUnclaimedDailyReward(meta()));
    // Today is claimed and 6 / 7 rounds down to no chest, so there is nothing left to collect.
    SetReward(5, 5, 0);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardChestState(meta(), 1), State::NonClaimable) << "dayIndex 5: none";
    EXPECT_FALSE(DailyRewardExtensions::HasUnclaimedDailyReward(meta()));
}

// The same arguments must give the same variant, otherwise a preview could differ from the later
// claim. The pick must also put the global generator back, or showing a preview would shift the
// random numbers other code draws next.
TEST_F(DailyRewardTest, SeededPickIsRepeatableAndLeavesTheGeneratorAlone) {
    Platform::Random::InitState(99);
    const auto state = Platform::Random::state();
    const int first = DailyRewardExtensions::PickVariant(5, 12);
    EXPECT_EQ(DailyRewardExtensions::PickVariant(5, 12), first);
    const auto after = Platform::Random::state();
    EXPECT_EQ(std::memcmp(&state, &after, sizeof state), 0);
    EXPECT_THROW(DailyRewardExtensions::PickVariant(0, 1), Platform::ArgumentOutOfRangeException);
}

TEST_F(DailyRewardTest, BadConfigurationIsRefusedAtLoadNamingTheEntry) {
    // These two halves are valid by themselves. Most cases join one of them with a spoiled
    // counterpart, so that the refusal comes from the spoiled part.
    const std::string days =
        R"("dayRewardPool": {"1": ["x"], "2": ["x"], "3": ["x"], "4": ["x"], "5": ["x"], "6": ["x"], "7": ["x"]})";
    const std::string ok = R"("chestDayInterval": 7, "chestRewardPool": ["x"], )";
    // In order: an interval of zero, a negative one, an empty chest pool, day 7 missing, a day
    // with nothing but placeholders, a day key that is not a number, and script calls left open.
    // The interval has to be positive because days are divided by it.
    const std::string cases[] = {
        R"("chestDayInterval": 0, "chestRewardPool": ["x"], )" + days,
        R"("chestDayInterval": -3, "chestRewardPool": ["x"], )" + days,
        R"("chestDayInterval": 7, "chestRewardPool": [], )" + days,
        ok + R"("dayRewardPool": {"1": ["x"], "2": ["x"], "3": ["x"], "4": ["x"], "5": ["x"], "6": ["x"]})",
        ok +
            R"("dayRewardPool": {"1": ["x"], "2": ["x"], "3": ["-", ""], "4": ["x"], "5": ["x"], "6": ["x"], "7": ["x"]})",
        ok + R"("dayRewardPool": {"one": ["x"]})",
        // A call that never closes would be a day without a reward.
        R"("chestDayInterval": 7, "chestRewardPool": ["#AddCurrency(currency: \"gold\", amount: "], )" + days,
        ok + R"("dayRewardPool": {"1": ["x"], "2": ["x"], "3": ["x"], "4": ["x"], "5": ["x"], "6": ["x"],
                  "7": ["#AddCurrency(currency: \"gold\", amount: 1) #AddCurrency(amount: 2"]})",
    };
    for (const std::string& body : cases) {
        try {
            ConfigManager::LoadJsonData(R"({"daily": {"DailyRewardConfig": {)" + body + "}}}");
            // Reached when the load did not throw. It records the failure and goes on, so one run
            // reports every accepted bad case.
            ADD_FAILURE() << body;
        } catch (const ConfigLoadException& e) {
            EXPECT_EQ(e.Entry(), "daily.DailyRewardConfig") << body;
        }
    }
}

// The feature reads one DailyRewardConfig: the entry of that name must hold it, and no second
// entry may hold another.
class DailyRewardEntryTest : public MetaGameFixture {
protected:
    // No configuration is loaded here, since the first check needs a context without daily
    // rewards.
    void SetUp() override {
        MetaGameFixture::SetUp();
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ProgressionParseSteps::Register();
    }
    // The error of the check, "" when it passes.
    static std::string Refused() {
        try {
            DailyRewardExtensions::CheckConfigEntry();
        } catch (const ConfigLoadException& e) {
            return e.Entry();
        }
        return "";
    }
};

TEST_F(DailyRewardEntryTest, TheEntryWithoutItsComponentOrASecondHolderIsRefused) {
    EXPECT_EQ(Refused(), "") << "a configuration without daily rewards";
    ConfigManager::LoadJsonData(Config);
    EXPECT_EQ(Refused(), "");
    // The same component under a second id.
    ConfigManager::LoadJsonData(std::string(R"({"more_daily": )") + (std::strchr(Config, ':') + 1));
    // The text before the first colon of Config is its entry id; cutting there and putting
    // "more_daily" in front yields the same content under another id. The first entry is still
    // loaded, so two now hold the component and the check names the second.
    EXPECT_EQ(Refused(), "more_daily.DailyRewardConfig");

    // Without the reset the two earlier entries would remain and the check would not be looking at
    // the lone entry that lacks its component.
    Contexts::sharedInstance().Reset();
    ConfigManager::LoadJsonData(R"({"DailyRewardConfig": {"Info": {"name": "daily"}}})");
    EXPECT_EQ(Refused(), "DailyRewardConfig.DailyRewardConfig");
}

}  // namespace
