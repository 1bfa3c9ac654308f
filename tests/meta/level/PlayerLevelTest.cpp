// The player level: the table's look-ups, one level per pass of the level-up system, and the
// console's level and level-up entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/script/ZeltScript.h"
#include "meta/ProgressionParseSteps.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/level/PlayerLevelExtensions.h"
#include "meta/level/PlayerLevelUpSystem.h"
#include "platform/core/Exceptions.h"
#include "platform/sdk/AttributionSdk.h"
#include "shell/config/ConfigLoadException.h"
#include "shell/config/ConfigManager.h"
#include "tests/meta/MetaGameFixture.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// Puts the player at level 1 with the table from PlayerLevels.json, whose three rows require 100,
// 200 and 300 experience. The level and balances live in the shared context, so the static console
// entries and the system under test see the same state.
class PlayerLevelTest : public MetaGameFixture {
protected:
    void SetUp() override {
        MetaGameFixture::SetUp();
        // The reward function and the parse steps are registered before the table is loaded, since
        // the load itself checks the rows and their reward calls.
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ProgressionParseSteps::Register();
        ConfigManager::LoadJsonData(ConfigText("PlayerLevels.json"));
        meta().SetPlayerLevel(1);
        system = std::make_unique<PlayerLevelUpSystem>(Contexts::sharedInstance());
        // The SDK's event list is static and may already hold events from earlier tests, so its
        // present size marks where this test's events begin.
        sdkEventsFrom = Platform::Sdk::AttributionSdk::Events().size();
    }
    double Xp() { return CurrencyExtensions::GetCurrency(meta(), "xp"); }
    // The level milestones handed to attribution since the test started.
    std::vector<std::string> Milestones() const {
        std::vector<std::string> names;
        const auto& events = Platform::Sdk::AttributionSdk::Events();
        // Starts at the remembered index rather than at 0, and keeps the names that begin with the
        // milestone prefix.
        for (std::size_t i = sdkEventsFrom; i < events.size(); ++i)
            if (events[i].name.rfind("level_completed_", 0) == 0) names.push_back(events[i].name);
        return names;
    }
    int Level() { return meta().playerLevel()->currentLevel; }

    std::unique_ptr<PlayerLevelUpSystem> system;
    std::size_t sdkEventsFrom = 0;
};

TEST_F(PlayerLevelTest, LookUpsClampToTheTable) {
    struct Case {
        int level;
        int required;
    };
    // Levels count from 1 and clamp at both ends: -3 and 0 read the first row's 100, and 9 reads
    // the third row's 300.
    for (const Case c : {Case{-3, 100}, Case{0, 100}, Case{1, 100}, Case{2, 200}, Case{3, 300}, Case{9, 300}}) {
        EXPECT_EQ(PlayerLevelExtensions::GetRequiredXpToLevelUp(c.level), c.required) << "level " << c.level;
        EXPECT_EQ(PlayerLevelExtensions::GetLevelData(c.level)->requiredXp, c.required) << "level " << c.level;
    }
    EXPECT_EQ(PlayerLevelExtensions::GetTotalLevel(), 3);
    EXPECT_FALSE(PlayerLevelExtensions::IsLevelMaxed());
    // IsLevelMaxed takes no argument and reads the level from the context, so the level is
    // replaced there: 3 equals the table's total of 3.
    meta().ReplacePlayerLevel(3);
    EXPECT_TRUE(PlayerLevelExtensions::IsLevelMaxed());
}

TEST_F(PlayerLevelTest, OneLevelPerPassThenTheLastRequirementKeepsTheBalanceFull) {
    // 350 covers level 1's 100 and level 2's 200 together, which shows that a pass stops after one
    // level even when the rest would pay for another.
    CurrencyExtensions::SetCurrency(meta(), "xp", 350);
    const double gold = CurrencyExtensions::GetCurrency(meta(), "gold");
    system->Execute();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Xp(), 250);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), gold + 50) << "level 1's reward";
    EXPECT_EQ(Events("level_up").size(), 1u);
    EXPECT_TRUE(Milestones().empty()) << "level 1 completed is no milestone";

    system->Execute();
    EXPECT_EQ(Level(), 3);
    // Sent after the level was written: the milestone of the level just completed.
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"level_completed_2"}));
    // 250 less level 2's 200 leaves 50. On reaching the last level its own 300 is added, so the
    // balance does not fall below that requirement.
    EXPECT_EQ(Xp(), 350) << "50 left, then the last level's 300 added";
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), gold + 150);

    // Two more passes, with at least 300 in the balance both times, must neither raise the level
    // nor send another event or milestone.
    system->Execute();
    CurrencyExtensions::AddCurrency(meta(), "xp", 1000);
    system->Execute();
    EXPECT_EQ(Level(), 3) << "the last level takes no more";
    EXPECT_EQ(Events("level_up").size(), 2u);
    EXPECT_EQ(Milestones().size(), 1u);
}

TEST_F(PlayerLevelTest, TooLittleExperienceChangesNothing) {
    // One below the 100 that level 1 requires, so the comparison is tested right at its edge.
    CurrencyExtensions::SetCurrency(meta(), "xp", 99);
    system->Execute();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Xp(), 99);
    EXPECT_TRUE(Events("level_up").empty());
}

TEST_F(PlayerLevelTest, ConsoleLevelUpAddsWhatTheNextLevelsRequire) {
    struct Case {
        int level;
        int count;
        double added;
    };
    // The amount is the sum of the rows from the current level on, with the last row repeated past
    // the end. From level 1 with count 5 that is 100 + 200 + 300, then 300 twice, 1200 in all. A
    // count of zero or less adds nothing.
    const Case cases[] = {
        {1, 2, 300},  // levels 1 and 2
        {1, 5, 100 + 200 + 300 + 2 * 300.0},
        {3, 4, 4 * 300.0},  // past the table: the last row each time
        {2, 0, 0},
        {2, -4, 0},
        {1, 2'000'000'000, 300 + 300.0 * (2'000'000'000.0 - 2)},  // no loop over the count
    };
    for (const Case& c : cases) {
        meta().ReplacePlayerLevel(c.level);
        CurrencyExtensions::SetCurrency(meta(), "xp", 0);
        // The entry adds experience and leaves the levels to the system. No pass runs here, so the
        // balance still holds the whole amount. The largest case gives 599,999,999,700, beyond a
        // 32-bit int.
        PlayerLevelUpSystem::LevelUpPlayer(c.count);
        EXPECT_DOUBLE_EQ(Xp(), c.added) << "level " << c.level << " count " << c.count;
    }
}

TEST_F(PlayerLevelTest, ConsoleLevelIsReadAndWrittenAndBelowOneRefused) {
    // Called without an argument the entry changes nothing and returns the current level.
    EXPECT_EQ(PlayerLevelUpSystem::SetPlayerLevel(), 1);
    PlayerLevelUpSystem::SetPlayerLevel(3);
    EXPECT_EQ(Level(), 3);
    // Thrown, so that the console reports "Execution failed".
    for (int bad : {0, -2}) EXPECT_THROW(PlayerLevelUpSystem::SetPlayerLevel(bad), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(Level(), 3);
}

TEST_F(PlayerLevelTest, EmptyTableOrNegativeRequirementIsRefusedAtLoadNamingTheEntry) {
    struct Case {
        const char* text;
        const char* reason;  // part of the message; "" for any
    };
    const Case cases[] = {
        {R"({"lv": {"PlayerLevelConfig": {"levels": []}}})", "empty"},
        {R"({"lv": {"PlayerLevelConfig": {}}})", "empty"},
        {R"({"lv": {"PlayerLevelConfig": {"levels": [{"requiredXp": 100}, {"requiredXp": -1}]}}})",
         "level 2: \"requiredXp\" is -1, below 0"},
        // a reward call that never closes would grant nothing at the level-up
        {R"({"lv": {"PlayerLevelConfig": {"levels": [{"requiredXp": 10, "reward": "#AddCurrency(currency: \"gold\", amount: "}]}}})",
         ""},
    };
    for (const Case& c : cases) {
        try {
            ConfigManager::LoadJsonData(c.text);
            // Marks a text that loaded without an exception as a failure but lets the loop go on
            // to the remaining cases.
            ADD_FAILURE() << c.text;
        } catch (const ConfigLoadException& e) {
            // The entry's name joins the config's id and the component's name. The row in the
            // message counts from 1, so the second row is "level 2".
            EXPECT_EQ(e.Entry(), "lv.PlayerLevelConfig");
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // A level that costs nothing is allowed.
    EXPECT_NO_THROW(ConfigManager::LoadJsonData(R"({"lv": {"PlayerLevelConfig": {"levels": [{"requiredXp": 0}]}}})"));
}

}  // namespace
