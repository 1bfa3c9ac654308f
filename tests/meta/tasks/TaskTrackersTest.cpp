// The task trackers: each kind moves toward its goal on its own event, never past it.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/tasks/TaskSetExtensions.h"
#include "tests/meta/tasks/TaskFixture.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// Each test creates single tasks outside any set, raises the event a tracker listens for, runs a
// pass and reads the current value. Tasks are made before their event, since a tracker moves only
// the tasks that exist when the pass runs.
class TaskTrackersTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        // Level 4 is set and passed before any test creates its tasks, so the starting level is
        // not counted as a level-up.
        meta().SetPlayerLevel(4);
        Pass();
    }
    QuestEntity* Make(const char* id) { return TaskSetExtensions::CreateTask(id, "", 0); }
    static double Current(QuestEntity* task) { return task->task()->current; }
    // An open-game step needs both flags on the state, that of a level game and that of having
    // been entered. Each call creates another entity, so two calls stand for two entries.
    void EnterLevelGame() {
        GameEntity* state = Contexts::sharedInstance().game->CreateEntity();
        state->isLevelGameState(true);
        state->isOnEnteredGameState(true);
    }
};

TEST_F(TaskTrackersTest, CurrencyTasksCountTheirOwnCurrencyOnceAndStopAtTheGoal) {
    QuestEntity* earn = Make("earn_gold");
    QuestEntity* spend = Make("spend_gold");
    CurrencyExtensions::AddCurrency(meta(), "gold", 90);
    Pass();
    EXPECT_EQ(Current(earn), 90);
    Pass();
    EXPECT_EQ(Current(earn), 90) << "the cleanup lets a grant count once";
    CurrencyExtensions::AddCurrency(meta(), "diamond", 50);
    Pass();
    EXPECT_EQ(Current(earn), 90) << "another currency";
    // 90 + 25 would be 115, so the tracker stops at the goal of 100.
    CurrencyExtensions::AddCurrency(meta(), "gold", 25);
    Pass();
    EXPECT_EQ(Current(earn), 100) << "clamped at the goal";

    // Spending moves only the spend task; the earned total is not lowered by it.
    CurrencyExtensions::SpendCurrency(meta(), "gold", 30);
    Pass();
    EXPECT_EQ(Current(spend), 30);
    EXPECT_EQ(Current(earn), 100);
}

// A total that reached the tracker as NaN once made the task "NaN / 100" for good.
TEST_F(TaskTrackersTest, AStepThatIsNotFiniteIsIgnored) {
    QuestEntity* earn = Make("earn_gold");
    CurrencyExtensions::AddCurrency(meta(), "gold", 20);
    Pass();
    ASSERT_EQ(Current(earn), 20);
    // The value is written straight onto the currency entity to get NaN to the tracker. Any sum
    // with NaN is NaN again, so one such step would spoil the count for good.
    Currency("gold")->ReplaceCurrencyAdded(std::nan(""));
    Pass();
    EXPECT_EQ(Current(earn), 20);
    EXPECT_TRUE(HasLog("ignores a step", Platform::LogType::Error));
    CurrencyExtensions::AddCurrency(meta(), "gold", 5);
    Pass();
    EXPECT_EQ(Current(earn), 25) << "it still counts what comes after";
}

TEST_F(TaskTrackersTest, LevelTasks) {
    QuestEntity* levelUps = Make("level_twice");
    QuestEntity* reach = Make("reach_10");
    Pass();
    EXPECT_EQ(Current(reach), 4) << "a new reach-level task shows the present level";
    // Both changes fall before one pass, so the counter moves by one while the reach-level task
    // takes the last level, 6.
    meta().ReplacePlayerLevel(5);
    meta().ReplacePlayerLevel(6);
    Pass();
    EXPECT_EQ(Current(levelUps), 1) << "two level-ups in one pass count once";
    EXPECT_EQ(Current(reach), 6);
    // A jump from 6 to 12 is still one level-up, and the reach-level task is held at its goal of
    // 10.
    meta().ReplacePlayerLevel(12);
    Pass();
    EXPECT_EQ(Current(levelUps), 2);
    EXPECT_EQ(Current(reach), 10);
    meta().ReplacePlayerLevel(3);
    Pass();
    EXPECT_EQ(Current(reach), 3) << "a lower level moves it back";
    EXPECT_EQ(Current(levelUps), 2);
}

TEST_F(TaskTrackersTest, OpenGameCountsOncePerPass) {
    QuestEntity* open = Make("open_3");
    EnterLevelGame();
    EnterLevelGame();
    Pass();
    EXPECT_EQ(Current(open), 1);
    GameEntity* other = Contexts::sharedInstance().game->CreateEntity();
    other->isOnEnteredGameState(true);  // not a level game state
    Pass();
    EXPECT_EQ(Current(open), 1);
}

TEST_F(TaskTrackersTest, LoginCountsEachNewUtcDayOnce) {
    // The clock is set before the task is created, because creation already counts the current day
    // as the first login.
    SetNow(DateTime(2024, 3, 10, 23, 59, 0, DateTimeKind::Utc));
    QuestEntity* login = Make("login_3");
    EXPECT_EQ(Current(login), 1) << "the first day counts";
    login->isUpdateLoginTaskTracker(true);
    Pass();
    EXPECT_EQ(Current(login), 1) << "same day";
    EXPECT_FALSE(login->isUpdateLoginTaskTracker());

    // This is 90 seconds after the first login. The dates are compared, not the time between them,
    // although the full time is stored.
    SetNow(DateTime(2024, 3, 11, 0, 0, 30, DateTimeKind::Utc));
    login->isUpdateLoginTaskTracker(true);
    Pass();
    EXPECT_EQ(Current(login), 2) << "a minute later, but a new date";
    EXPECT_EQ(login->loginTask()->lastLoginDate, DateTime(2024, 3, 11, 0, 0, 30, DateTimeKind::Utc));

    SetNow(DateTime(2024, 3, 20, 8, 0, 0, DateTimeKind::Utc));
    // Entering a level game also counts as a login, without the update flag being set. The first
    // visit brings the count to 3, and the second, on yet another day, leaves it there.
    EnterLevelGame();
    Pass();
    SetNow(DateTime(2024, 3, 25, 8, 0, 0, DateTimeKind::Utc));
    EnterLevelGame();
    Pass();
    EXPECT_EQ(Current(login), 3) << "clamped at the goal";
}

TEST_F(TaskTrackersTest, SandboxRunsReportTheGoalAndCreateNothing) {
    const char* scripts[] = {"#EarnCurrencyTask(currency: \"gold\", amount: 7)",
                             "#SpendCurrencyTask(currency: \"gold\", amount: 7)", "#LevelUpTask(amount: 7)",
                             "#OpenGameTask(amount: 7)", "#LoginTask(amount: 7)"};
    const int before = Contexts::sharedInstance().quest->count();
    for (const char* script : scripts) {
        FunctionData data;
        // In a sandbox run the function returns null and only reports its arguments, so a goal can
        // be read without a task being created.
        data.isSandbox = true;
        EXPECT_TRUE(ZeltScript::ParseFunction(script)->Execute(data).IsNull()) << script;
        EXPECT_EQ(data.returnData.Find("amount")->As<double>(), 7) << script;
    }
    // This one is run apart from the list because it reports its goal as "level", not "amount".
    FunctionData reach;
    reach.isSandbox = true;
    ZeltScript::ParseFunction("#ReachLevelTask(level: 9)")->Execute(reach);
    EXPECT_EQ(reach.returnData.Find("level")->As<double>(), 9);
    EXPECT_EQ(Contexts::sharedInstance().quest->count(), before);
}

}  // namespace
