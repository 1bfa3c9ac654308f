// Task sets: creation at a level, expiry on the schedule and recreation, chains, completion,
// chest claims, the chain and chest functions and the chest seed.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/tasks/TaskChainFunctions.h"
#include "meta/tasks/TaskExtensions.h"
#include "meta/tasks/TaskSetExtensions.h"
#include "meta/tasks/TaskSystems.h"
#include "shell/config/ConfigLoadException.h"
#include "shell/config/ConfigManager.h"
#include "tests/meta/tasks/TaskFixture.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using Zelt::Framework::Utils::ZeltScript::FunctionData;

// The kind is set to Utc because the expected values are compared with times the sets compute from
// a UTC clock.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// Tests write a request or a new value on an entity and then run a pass, because the effect shows
// only once the systems have run. Set and TaskOf look entities up by id, so after an expiry or a
// finished chain link the entity must be fetched again instead of using an older pointer.
class TaskSetsTest : public TaskFixture {
protected:
    MetaEntity* Set(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(meta(), id); }
    // The level is replaced before the pass, so that same pass creates the sets it unlocks. Level
    // 1 is enough for set_daily and set_forever, while set_later needs 5.
    void Unlock(int level = 1) {
        meta().ReplacePlayerLevel(level);
        Pass();
    }
    // This only files the request; whether the task completes is decided in the pass. Nothing here
    // checks the goal, so it also serves to ask too early or twice.
    void Complete(QuestEntity* task) {
        task->AddCompleteTask({0.5f, 0.5f});
        Pass();
    }
    // ReplaceTask takes the current value first and the goal second, so the task stands exactly at
    // its goal when the request is handled.
    void Finish(QuestEntity* task) {
        task->ReplaceTask(task->task()->goal, task->task()->goal);
        Complete(task);
    }
};

TEST_F(TaskSetsTest, SetsUnlockAtTheirLevelWithTheirTasksProgressionAndExpiry) {
    Unlock(1);
    MetaEntity* daily = Set("set_daily");
    ASSERT_NE(daily, nullptr);
    // The fixture's clock stands at 15:20 on 10 March, so the next midnight of the schedule is 11
    // March 00:00.
    EXPECT_EQ(daily->taskSet()->expireTime, Utc(2024, 3, 11));
    ASSERT_TRUE(daily->hasTaskProgression());
    EXPECT_EQ(daily->taskProgression()->currentPoint, 0);
    ASSERT_NE(TaskOf("set_daily", "earn_gold"), nullptr);
    ASSERT_NE(TaskOf("set_daily", "spend_gold"), nullptr);
    EXPECT_EQ(TaskOf("set_daily", "earn_gold")->task()->goal, 100);

    MetaEntity* forever = Set("set_forever");
    ASSERT_NE(forever, nullptr);
    EXPECT_FALSE(forever->taskSet()->expireTime.has_value()) << "an empty schedule never expires";
    EXPECT_FALSE(forever->hasTaskProgression()) << "no chests, no progression";
    EXPECT_FALSE(TaskSetExtensions::HasUnclaimedTaskSetChest(forever));

    // The lookup gives null for a set that does not exist yet, which is how a level that is too
    // low shows here.
    EXPECT_EQ(Set("set_later"), nullptr);
    Unlock(5);
    EXPECT_NE(Set("set_later"), nullptr);
    EXPECT_EQ(Set("set_daily"), daily) << "a live set is not created twice";
}

TEST_F(TaskSetsTest, ExpiredSetIsRecreatedWithFreshTasksAndTheNextExpiry) {
    Unlock();
    MetaEntity* daily = Set("set_daily");
    // Points and progress are moved off zero first. Otherwise the zeros expected after the renewal
    // would also hold for a set that was never renewed.
    TaskSetExtensions::AddTaskSetPoint(meta(), "set_daily", 30);
    TaskOf("set_daily", "earn_gold")->ReplaceTask(60, 100);

    PassFor(1.5f);
    EXPECT_EQ(Set("set_daily"), daily) << "not expired yet";

    // The clock goes one second past the stored expiry, and then more than a second of game time
    // is run, so the test does not depend on the expiry being looked at in every frame.
    SetNow(Utc(2024, 3, 11, 0, 0, 1));
    PassFor(1.1f);
    // The set is looked up again because the earlier pointer belongs to the expired one.
    MetaEntity* renewed = Set("set_daily");
    ASSERT_NE(renewed, nullptr);
    // Counted from 00:00:01 on 11 March, the next midnight is 12 March.
    EXPECT_EQ(renewed->taskSet()->expireTime, Utc(2024, 3, 12));
    EXPECT_EQ(renewed->taskProgression()->currentPoint, 0);
    EXPECT_EQ(TaskOf("set_daily", "earn_gold")->task()->current, 0);
    // Two is one earn_gold and one spend_gold; old tasks left beside the new ones would make it
    // four.
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithTaskSetTask(*Contexts::sharedInstance().quest, "set_daily").size(), 2u)
        << "the old tasks are gone";
}

TEST_F(TaskSetsTest, EarlierScheduleMovesTheExpiryForwardByMoreThanAMinuteOnly) {
    Unlock();
    MetaEntity* daily = Set("set_daily");
    struct Case {
        DateTime stored;
        DateTime expected;
    };
    // The schedule's own answer is 11 March 00:00 in each row. A stored expiry is replaced only
    // when it lies more than one minute after that, so 00:05 is pulled in and exactly 00:01 is
    // not. All stored times are after the clock's 15:20 on 10 March, so no row expires the set
    // during its pass.
    const Case cases[] = {
        {Utc(2024, 3, 11, 0, 5), Utc(2024, 3, 11)},          // 5 minutes later than the schedule: pulled in
        {Utc(2024, 3, 11, 0, 1), Utc(2024, 3, 11, 0, 1)},    // one minute: kept
        {Utc(2024, 3, 10, 23, 0), Utc(2024, 3, 10, 23, 0)},  // earlier: never pushed back
    };
    for (const Case& c : cases) {
        // The expiry is written in place and the refresh flag is raised afterwards, so the pass
        // compares the value of this row. Each row overwrites what the one before left.
        daily->taskSet()->expireTime = c.stored;
        daily->isRefreshTaskSet(true);
        Pass();
        EXPECT_EQ(Set("set_daily")->taskSet()->expireTime, c.expected) << c.stored.ToIsoString();
    }
}

TEST_F(TaskSetsTest, ChainsRunForTheirLengthAndGrowTheirGoal) {
    struct Case {
        const char* id;
        int completions;
        int lastIndex;
        bool completed;
    };
    // After three completions chain_3 stays on link 2, marked completed. The chain of length -1
    // has no end: six completions lead from link 0 to an open link 6. Lengths 0 and 1 behave alike
    // and end with link 0. The chain_3 row must stay first, because the event checks below read
    // its completions at positions 0 to 2.
    const Case cases[] = {
        {"chain_3", 3, 2, true}, {"chain_endless", 6, 6, false}, {"chain_0", 1, 0, true}, {"chain_1", 1, 0, true}};
    for (const Case& c : cases) {
        // The arguments are the task's id, the id of its set, here none, and the chain index to
        // start from.
        ASSERT_NE(TaskSetExtensions::CreateTask(c.id, "", 0), nullptr) << c.id;
        for (int i = 0; i < c.completions; ++i) {
            // This is checked before every completion, so a finished link that stayed beside its
            // successor fails in the next round with a count of two.
            ASSERT_EQ(ContextsExtensions::GetEntitiesWithConfigId(*Contexts::sharedInstance().quest, c.id).size(), 1u)
                << c.id << ": one live link at a time";
            // The link is fetched by id in each round, since completing one link puts the next in
            // its place.
            Finish(Task(c.id));
        }
        QuestEntity* link = Task(c.id);
        ASSERT_NE(link, nullptr) << c.id;
        EXPECT_EQ(link->chainedTask()->currentIndex, c.lastIndex) << c.id;
        EXPECT_EQ(link->isTaskCompleted(), c.completed) << c.id;
        link->Destroy();
    }
    std::vector<std::string> completed;
    for (const auto& event : Events("task_complete")) completed.push_back(event.parameters);
    // The size is asserted first because positions 0 and 2 are read next.
    ASSERT_GE(completed.size(), 3u);
    EXPECT_NE(completed[0].find("chain_3_0"), std::string::npos) << completed[0];
    EXPECT_NE(completed[2].find("chain_3_2"), std::string::npos) << completed[2];
    // Creating a task at index 2 directly gives the goal of that link without finishing the ones
    // before it: 10 + 2 * 5 = 20.
    QuestEntity* third = TaskSetExtensions::CreateTask("chain_3", "", 2);
    EXPECT_EQ(third->task()->goal, 20) << "TaskChainAdd(10, 5) at index 2";
    QuestEntity* mul = TaskSetExtensions::CreateTask("chain_endless", "", 2);
    EXPECT_EQ(mul->task()->goal, 40) << "TaskChainMul(10, 2) at index 2";
    EXPECT_EQ(third->chainedTask()->currentIndex, 2);
}

TEST_F(TaskSetsTest, CompletionGrantsOnceAndOnlyAtTheGoal) {
    Unlock();
    QuestEntity* task = TaskOf("set_daily", "earn_gold");
    // The balance is taken before any request, so the grant is checked as a difference and the
    // starting balance of the fixture does not matter.
    const double diamonds = CurrencyExtensions::GetCurrency(meta(), "diamond");
    // At 40 of 100 the request is refused but still removed. If it stayed, the task would complete
    // by itself on reaching 100, without the player asking.
    task->ReplaceTask(40, 100);
    Complete(task);
    EXPECT_FALSE(task->hasCompleteTask()) << "the request is removed";
    EXPECT_FALSE(task->isTaskCompleted());
    EXPECT_TRUE(Events("task_complete").empty());

    task->ReplaceTask(100, 100);
    Complete(task);
    EXPECT_TRUE(task->isTaskCompleted());
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), diamonds + 3);
    // One event for two requests so far shows that the refused one reported nothing. The assertion
    // also guards the reads at position 0.
    ASSERT_EQ(Events("task_complete").size(), 1u);
    EXPECT_NE(Events("task_complete")[0].parameters.find("earn_gold"), std::string::npos);
    EXPECT_NE(Events("task_complete")[0].parameters.find("set_daily"), std::string::npos);

    Complete(task);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), diamonds + 3)
        << "a completed task gives nothing more";
}

TEST_F(TaskSetsTest, ChestClaimGrantsTheChestAndRecordsIt) {
    Unlock();
    MetaEntity* daily = Set("set_daily");
    // 25 points reach chests 0 and 1 but not chest 2, which needs 40. Claiming chest 1 first shows
    // that chests need not be taken in order.
    TaskSetExtensions::AddTaskSetPoint(meta(), "set_daily", 25);
    EXPECT_TRUE(TaskSetExtensions::HasUnclaimedTaskSetChest(daily));
    // No task of the set was moved in this test, so the open chests alone make the set count as
    // ready.
    EXPECT_TRUE(TaskExtensions::HasReadyTask(daily));
    const double gold = CurrencyExtensions::GetCurrency(meta(), "gold");
    daily->AddClaimTaskSetReward(1);
    Pass();
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), gold + 25);
    // Claims are recorded by chest index, so the list holds 1 and not the number of chests taken.
    EXPECT_EQ(*daily->taskProgression()->claimedRewards, std::vector<std::int32_t>{1});
    EXPECT_FALSE(daily->hasClaimTaskSetReward());
    ASSERT_EQ(Events("box_open").size(), 1u);
    EXPECT_NE(Events("box_open")[0].parameters.find("chest_1"), std::string::npos);
    EXPECT_TRUE(TaskSetExtensions::HasUnclaimedTaskSetChest(daily)) << "chest 0 is still open";

    // This request stays on the entity, unlike one with a bad index on a set that has chests,
    // which is removed.
    Set("set_forever")->AddClaimTaskSetReward(0);
    Pass();
    EXPECT_TRUE(Set("set_forever")->hasClaimTaskSetReward()) << "a set without chests is filtered out";
}

TEST_F(TaskSetsTest, ChestClaimOutOfRangeIsDroppedAndLaterClaimsStillWork) {
    Unlock();
    MetaEntity* daily = Set("set_daily");
    TaskSetExtensions::AddTaskSetPoint(meta(), "set_daily", 25);
    const double gold = CurrencyExtensions::GetCurrency(meta(), "gold");
    // The set has three chests, so 3 is the first index past the end and -1 the nearest one below
    // the start.
    for (int bad : {3, -1}) {
        daily->AddClaimTaskSetReward(bad);
        Pass();
        EXPECT_FALSE(daily->hasClaimTaskSetReward()) << "chest " << bad << ": the request is dropped";
        EXPECT_TRUE(daily->taskProgression()->claimedRewards->empty()) << "chest " << bad << " is not recorded";
        EXPECT_TRUE(HasLog("Task set set_daily has no chest " + std::to_string(bad), Platform::LogType::Error));
    }
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), gold);
    EXPECT_TRUE(Events("box_open").empty());

    // Chest 0 grants 10 gold. The recorded list holds just this claim, so the refused ones left no
    // trace in it.
    daily->AddClaimTaskSetReward(0);
    Pass();
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), gold + 10) << "the next claim of the set goes through";
    EXPECT_EQ(*daily->taskProgression()->claimedRewards, std::vector<std::int32_t>{0});
}

TEST_F(TaskSetsTest, ChainAndChestFunctions) {
    struct Case {
        const char* script;
        // An empty index means that chain_index is not passed at all, which gives the base value,
        // as index 0 does for TaskChainAdd.
        std::optional<int> index;
        double expected;
    };
    const Case cases[] = {
        {"#TaskChainAdd(baseValue: 10, increase: 5)", 0, 10},
        {"#TaskChainAdd(baseValue: 10, increase: 5)", 2, 20},
        {"#TaskChainAdd(baseValue: 10, increase: 5)", std::nullopt, 10},
        {"#TaskChainMul(baseValue: 10, increase: 2)", 2, 40},
        {"#TaskChainMul(baseValue: 10, increase: 2)", std::nullopt, 10},
    };
    for (const Case& c : cases) {
        FunctionData data;
        if (c.index) data.args.Set("chain_index", Platform::Value(*c.index));
        auto function = Zelt::Framework::Utils::ZeltScript::ZeltScript::ParseFunction(c.script);
        EXPECT_EQ(function->Execute(data).As<double>(), c.expected) << c.script;
        // The result is also reported under the name of the base value argument, so at index 2 the
        // reported baseValue is 20 and no longer the 10 written in the script.
        EXPECT_EQ(data.returnData.Find("baseValue")->As<double>(), c.expected) << c.script;
    }
    FunctionData wrongType;
    // The index must be an integer value. 2.0 is a double and is refused with an exception, not
    // converted, even though it is a whole number.
    wrongType.args.Set("chain_index", Platform::Value(2.0));
    EXPECT_THROW(
        Zelt::Framework::Utils::ZeltScript::ZeltScript::ParseFunction("#TaskChainAdd(baseValue: 1, increase: 1)")
            ->Execute(wrongType),
        Platform::InvalidCastException);

    meta().ReplacePlayerLevel(7);
    FunctionData chest;
    // The function finds the set through the source of the call. Player level 7 is two above that
    // set's unlock level, and a base of 10 with a modifier of 2 then comes to 40.
    chest.source = "set_later";  // unlockLevel 5
    auto amount = Zelt::Framework::Utils::ZeltScript::ZeltScript::ParseFunction(
        "#GetTaskChestAmount(modifier: 2, baseValue: 10)");
    EXPECT_EQ(amount->Execute(chest).As<double>(), 40);
}

TEST_F(TaskSetsTest, TrophiesForPoints) {
    struct Case {
        double points;
        int trophies;
    };
    // The count is capped at 12, a fraction such as 2.5 goes up to 3, and zero or negative points
    // give no trophies.
    for (const Case c : {Case{20, 12}, Case{12, 12}, Case{2.5, 3}, Case{1, 1}, Case{0, 0}, Case{-3, 0}})
        EXPECT_EQ(CompleteTaskSystem::TrophyCount(c.points), c.trophies) << c.points;
}

TEST_F(TaskSetsTest, ChestSeedIsAFixedHashOfTheExpiryAndIndex) {
    // The published FNV-1a test vectors, so the seed is the same in every build.
    EXPECT_EQ(TaskSetExtensions::Fnv1a32(""), 0x811c9dc5u);
    EXPECT_EQ(TaskSetExtensions::Fnv1a32("a"), 0xe40c292cu);
    EXPECT_EQ(TaskSetExtensions::Fnv1a32("foobar"), 0xbf9cf968u);
    const DateTime expiry = Utc(2024, 3, 11);
    // A file time counts steps of 100 nanoseconds since 1601 in UTC. It is compared as decimal
    // text because the seed hashes that text.
    EXPECT_EQ(std::to_string(expiry.ToFileTimeUtc()), "133545888000000000");
    // The hashed text is the file time, an underscore and the chest index. A change to this format
    // changes the seeds, and with them what random chests hold.
    EXPECT_EQ(TaskSetExtensions::ChestSeed(expiry, 2), 1152581727) << "FNV-1a of \"133545888000000000_2\"";
    EXPECT_EQ(TaskSetExtensions::ChestSeed(expiry, 2), TaskSetExtensions::ChestSeed(expiry, 2));
    // The index is part of the text, so chests of one set that expire together still draw with
    // different seeds.
    EXPECT_NE(TaskSetExtensions::ChestSeed(expiry, 1), TaskSetExtensions::ChestSeed(expiry, 2));
}

TEST_F(TaskSetsTest, DescriptionsFillReportedKeysOnly) {
    // A key that the script does not report stays in the text with its braces, as the misspelt one
    // does here, so the mistake remains visible.
    EXPECT_EQ(TaskExtensions::GetTaskDescription(TaskSetExtensions::CreateTask("earn_big", "", 0)),
              "Earn 1.5k gold, {amout} as written");
    EXPECT_EQ(TaskExtensions::GetTaskDescription(TaskSetExtensions::CreateTask("reach_10", "", 0)), "Reach level 10");
    EXPECT_EQ(TaskExtensions::GetTaskDescription(TaskSetExtensions::CreateTask("chain_3", "", 2)), "Earn 20 gold");
}

TEST_F(TaskSetsTest, BracedKeysAreFoundAsTheKeyPatternFindsThem) {
    struct Case { const char* description; const char* expected; };
    // A key starts at the last open brace before it and runs to the last closing brace before
    // another open one. In the second row the first brace is therefore plain text, and in the
    // fourth each key is found separately, with the unreported "a" left as written.
    const Case cases[] = {
        {"{amount}", "1.5k"},
        {"{{amount}", "{1.5k"},
        {"{amount}}", "{amount}}"},  // the longest run ending in "}": the key is "amount}"
        {"{a}{amount} and {amount}", "{a}1.5k and 1.5k"},
        {"{amount", "{amount"},
        {"}{amount}{", "}1.5k{"},
        {"no keys", "no keys"},
    };
    for (const Case& c : cases) {
        nlohmann::json entry = {{"k", {{"TaskConfig", {{"description", c.description},
                                                      {"script", "#EarnCurrencyTask(currency: \"gold\", amount: 1500)"}}}}}};
        // Every row loads its entry under the same id "k", so the configuration is emptied first
        // and the task is created only after the load.
        Contexts::sharedInstance().config->Reset();
        ConfigManager::LoadJsonData(entry.dump());
        QuestEntity* task = TaskSetExtensions::CreateTask("k", "", 0);
        EXPECT_EQ(TaskExtensions::GetTaskDescription(task), c.expected) << c.description;
        task->Destroy();
    }
    // A long text of unclosed braces is scanned, not matched by a recursive matcher.
    nlohmann::json entry = {{"k", {{"TaskConfig", {{"description", std::string(200000, '{') + "{amount}"},
                                                  {"script", "#EarnCurrencyTask(currency: \"gold\", amount: 1500)"}}}}}};
    Contexts::sharedInstance().config->Reset();
    ConfigManager::LoadJsonData(entry.dump());
    // Only the brace directly before the key is replaced, so all 200000 leading ones must come out
    // again.
    EXPECT_EQ(TaskExtensions::GetTaskDescription(TaskSetExtensions::CreateTask("k", "", 0)),
              std::string(200000, '{') + "1.5k");
}

TEST_F(TaskSetsTest, UnknownTaskLogsAndCreatesNothing) {
    // The log is cleared so that the error found below can only come from this call.
    ClearLog();
    const auto before = Contexts::sharedInstance().quest->count();
    EXPECT_EQ(TaskSetExtensions::CreateTask("no_such_task", "set_daily", 0), nullptr);
    // Comparing the number of quest entities also catches one that was created and then left
    // behind half built.
    EXPECT_EQ(Contexts::sharedInstance().quest->count(), before);
    EXPECT_TRUE(HasLog("no_such_task", Platform::LogType::Error));
}

TEST_F(TaskSetsTest, MalformedScheduleIsRefusedAtLoadNamingTheEntry) {
    try {
        // The schedule has four fields instead of five, and 61 is not a minute. The load itself
        // must throw, so reaching the next line is a failure.
        ConfigManager::LoadJsonData(R"({"bad_set": {"TasksConfig": {"expireCron": "61 * * *", "tasks": []}}})");
        ADD_FAILURE() << "loaded";
    } catch (const ConfigLoadException& e) {
        EXPECT_EQ(e.Entry(), "bad_set.TasksConfig");
    }
}

// A reward call that never closes would read as no reward.
TEST_F(TaskSetsTest, AnUnclosedRewardCallIsRefusedAtLoadNamingTheEntry) {
    struct Case {
        const char* json;
        const char* entry;
    };
    // One row breaks the reward of a task, the other the reward of a chest in a set. The first
    // needs its own raw string delimiter because its text contains a closing parenthesis followed
    // by a quote, which would end a plain raw string.
    const Case cases[] = {
        {R"j({"bad_task": {"TaskConfig": {"script": "#OpenGameTask(amount: 1)", "rewardScript": "#AddCurrency(currency: \"gold\", amount: "}}})j",
         "bad_task.TaskConfig"},
        {R"({"bad_set": {"TasksConfig": {"expireCron": "", "tasks": [], "rewards": [{"requiredPoint": 1, "rewardScript": "#AddCurrency(amount: 1"}]}}})",
         "bad_set.TasksConfig"},
    };
    for (const Case& c : cases) {
        try {
            ConfigManager::LoadJsonData(c.json);
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const ConfigLoadException& e) {
            EXPECT_EQ(e.Entry(), c.entry);
            // The message is checked as well, so a refusal of the same entry for another reason
            // does not pass.
            EXPECT_NE(std::string(e.what()).find("never closed"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
