// The task screens' view models: a task's progress and status, the completion button, a set's
// points, chests and task order, and a chest preview that equals its claim.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/WeightedRandomZeltScriptFunction.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/rewards/RewardViewModel.h"
#include "meta/tasks/TaskSetExtensions.h"
#include "meta/tasks/TaskViewModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "shell/config/ConfigManager.h"
#include "tests/meta/tasks/TaskFixture.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/contexts/EntityValue.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// An amount from 1 to 50 drawn with the run's seed, as the game's random functions draw.
class TestAmount : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    // The global generator is seeded only for this draw and its state is put back afterwards, so
    // other random calls go on as if nothing was drawn. The same seed gives the same amount, which
    // the comparison of preview and claim relies on. The upper bound is exclusive, hence 51.
    Platform::Value Execute(FunctionData& data) override {
        const auto saved = Platform::Random::state();
        if (data.seed) Platform::Random::InitState(*data.seed);
        const int amount = Platform::Random::Range(1, 51);
        Platform::Random::state(saved);
        return Platform::Value(amount);
    }
};

using State = DailyRewardExtensions::State;
using Status = TaskViewModel::Status;

// The views are fed a boxed entity, a set id or a chest reference and then follow the entities
// through listeners, so most tests change an entity, run a pass and read the view again. Views
// that are destroyed must take their listeners off the entities, which live on.
class TaskViewModelsTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        // Level 1 and one pass create set_daily before each test, so its tasks and chests are
        // there when a view is initialized.
        meta().SetPlayerLevel(1);
        Pass();
        set = ContextsExtensions::GetEntityWithUniqueId(meta(), "set_daily");
    }
    template <typename T>
    T* Make() {
        // The view is a component on a new game object. It shows nothing until the test calls
        // Initialize.
        return Platform::GameObject::Create("View")->AddComponent<T>();
    }
    std::vector<std::string> TaskOrder(TaskSetViewModel* view) {
        std::vector<std::string> ids;
        for (const auto& v : *view->Tasks) ids.push_back(UnboxEntity<QuestEntity>(v)->configId()->id);
        return ids;
    }
    TaskChestViewModel* Chest(int index) {
        auto* chest = Make<TaskChestViewModel>();
        // A chest is named by its set's id and its index, not by a pointer to the set.
        chest->Initialize(Platform::Value(std::make_shared<TaskSetViewModel::ChestRef>("set_daily", index)));
        return chest;
    }

    // Looked up once during set-up. It must not be used after the set has expired, when the id
    // belongs to another entity.
    MetaEntity* set = nullptr;
};

TEST_F(TaskViewModelsTest, TaskShowsProgressStatusAndOneCompletionRequest) {
    QuestEntity* task = TaskOf("set_daily", "earn_gold");
    auto* view = Make<TaskViewModel>();
    view->Initialize(BoxEntity(task));
    EXPECT_EQ(view->Description, "Earn 100 gold");
    EXPECT_EQ(view->CurrentStatus, Status::Active);
    EXPECT_EQ(view->ProgressionNormalized, 0.0);
    ASSERT_EQ(view->Rewards->size(), 1u);
    EXPECT_EQ(view->Rewards->front().As<std::shared_ptr<RewardViewModel::Entry>>()->first, "diamond");

    // The gold reaches the task through its tracker, and the view changes in the same pass without
    // being initialized again.
    CurrencyExtensions::AddCurrency(meta(), "gold", 100);
    Pass();
    EXPECT_EQ(view->CurrentStatus, Status::Ready);
    EXPECT_EQ(view->CurrentAmountFormatted, "100");
    // Both presses come before the pass, while the first request is still waiting on the task.
    view->CompleteTask();
    view->CompleteTask();
    EXPECT_TRUE(task->hasCompleteTask()) << "one request, the second press is ignored";
    Pass();
    EXPECT_EQ(view->CurrentStatus, Status::Completed);
    // The task outlives the view, so a listener left on it would go on pointing at a destroyed
    // one.
    view->Destroy();
    EXPECT_FALSE(task->hasTaskListener());
    EXPECT_FALSE(task->hasTaskCompletedListener());
}

TEST_F(TaskViewModelsTest, GoalOfZeroShowsFullProgress) {
    QuestEntity* task = TaskSetExtensions::CreateTask("open_3", "", 0);
    // Dividing 0 by 0 would give NaN, so a goal of zero has to be shown as full progress, and the
    // task counts as ready.
    task->ReplaceTask(0, 0);
    auto* view = Make<TaskViewModel>();
    view->Initialize(BoxEntity(task));
    EXPECT_EQ(view->ProgressionNormalized, 1.0);
    EXPECT_EQ(view->CurrentStatus, Status::Ready);
}

TEST_F(TaskViewModelsTest, AnythingButATaskLeavesTheViewEmpty) {
    auto* view = Make<TaskViewModel>();
    // A task view needs a boxed entity. An id string, which the set view accepts, leaves it
    // without an entity.
    view->Initialize(Platform::Value("earn_gold"));
    EXPECT_EQ(view->Entity(), nullptr);
    EXPECT_TRUE(view->Description.empty());
}

TEST_F(TaskViewModelsTest, SetShowsPointsChestsExpiryAndReadiness) {
    auto* view = Make<TaskSetViewModel>();
    view->Initialize(Platform::Value("set_daily"));
    // The maximum equals the points the last chest needs, 40.
    EXPECT_EQ(view->MaxPoint, 40);
    EXPECT_EQ(view->Rewards->size(), 3u);
    EXPECT_EQ(view->RemainingTime, "8h 40m") << "15:20 to midnight";
    EXPECT_EQ(TaskOrder(view), (std::vector<std::string>{"earn_gold", "spend_gold"}));

    // 50 gold is the whole goal of spend_gold, so sorting now would move it to the front. The list
    // keeps its order, yet the ready flag is updated.
    CurrencyExtensions::SpendCurrency(meta(), "gold", 50);
    Pass();
    EXPECT_EQ(TaskOrder(view), (std::vector<std::string>{"earn_gold", "spend_gold"}))
        << "a task event alone does not reorder";
    EXPECT_TRUE(view->HasReadyTask);
    view->Destroy();
    EXPECT_FALSE(set->hasTaskProgressionListener());
    EXPECT_TRUE(view->Tasks->empty());
}

TEST_F(TaskViewModelsTest, SetViewFollowsItsSetWhenTheSetIsCreatedAnew) {
    auto* view = Make<TaskSetViewModel>();
    view->Initialize(Platform::Value("set_daily"));
    // The points are raised first, so the fall back to 0 shows that the view reads the new set.
    TaskSetExtensions::AddTaskSetPoint(meta(), "set_daily", 30);
    Pass();
    EXPECT_EQ(view->CurrentPoint, 30);
    SetNow(Platform::DateTime(2024, 3, 11, 0, 0, 5, Platform::DateTimeKind::Utc));
    PassFor(1.1f);
    MetaEntity* renewed = ContextsExtensions::GetEntityWithUniqueId(meta(), "set_daily");
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(view->CurrentPoint, 0);
    // At 00:00:05 the next midnight is 23 hours, 59 minutes and 55 seconds away; the seconds are
    // cut off, not rounded.
    EXPECT_EQ(view->RemainingTime, "23h 59m");
    EXPECT_EQ(view->Tasks->size(), 2u);
    // The listener has to move to the new entity, or the 5 points added next would not reach the
    // view.
    EXPECT_TRUE(renewed->hasTaskProgressionListener());
    TaskSetExtensions::AddTaskSetPoint(meta(), "set_daily", 5);
    Pass();
    EXPECT_EQ(view->CurrentPoint, 5);
    view->Destroy();
    EXPECT_FALSE(renewed->hasTaskProgressionListener());
}

TEST_F(TaskViewModelsTest, ReadyTasksComeBeforeOpenOnesAndCompletedLast) {
    QuestEntity* earn = TaskOf("set_daily", "earn_gold");
    QuestEntity* spend = TaskOf("set_daily", "spend_gold");
    // Ready at 50 of 50 before the view exists, so the order already holds on the first fill.
    spend->ReplaceTask(50, 50);
    auto* view = Make<TaskSetViewModel>();
    view->Initialize(BoxEntity(set));
    EXPECT_EQ(TaskOrder(view), (std::vector<std::string>{"spend_gold", "earn_gold"}));
    // Now spend_gold is completed and earn_gold is ready. The completion makes the view sort
    // again, which a change of progress alone does not.
    spend->isTaskCompleted(true);
    earn->ReplaceTask(100, 100);
    Pass();
    EXPECT_EQ(TaskOrder(view), (std::vector<std::string>{"earn_gold", "spend_gold"}));
}

TEST_F(TaskViewModelsTest, ChestStatesFollowThePointsAndClaims) {
    TaskSetExtensions::AddTaskSetPoint(meta(), "set_daily", 25);
    TaskChestViewModel* chests[] = {Chest(0), Chest(1), Chest(2)};
    EXPECT_EQ(chests[0]->CurrentState, State::Claimable);
    EXPECT_EQ(chests[1]->CurrentState, State::Claimable);
    EXPECT_EQ(chests[2]->CurrentState, State::NonClaimable);
    EXPECT_EQ(chests[2]->RequiredPoint, 40);

    // The view refuses a locked chest itself, so no request appears on the set and no pass is
    // needed to see it.
    chests[2]->Claim();
    EXPECT_FALSE(set->hasClaimTaskSetReward()) << "a locked chest cannot be claimed";
    const double gold = CurrencyExtensions::GetCurrency(meta(), "gold");
    // The shown amount is read before the claim and is the expected grant, so the test does not
    // repeat the chest's configured amount.
    const double shown = chests[1]->Rewards->front().As<std::shared_ptr<RewardViewModel::Entry>>()->second->amount;
    chests[1]->Claim();
    Pass();
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), gold + shown) << "the preview is what the claim grants";
    EXPECT_EQ(chests[1]->CurrentState, State::Claimed);
    EXPECT_EQ(chests[0]->CurrentState, State::Claimable);
    // All three views listen to the same set, so the listener component is gone only after the
    // last of them is destroyed.
    for (auto* chest : chests) chest->Destroy();
    EXPECT_FALSE(set->hasTaskProgressionListener());
}

TEST_F(TaskViewModelsTest, ChestOutsideTheSetThrows) {
    auto* chest = Make<TaskChestViewModel>();
    // The last valid index is 2. An unknown set has no chests at all, so there even index 0 is out
    // of range.
    EXPECT_THROW(chest->Initialize(Platform::Value(std::make_shared<TaskSetViewModel::ChestRef>("set_daily", 3))),
                 Platform::IndexOutOfRangeException);
    EXPECT_THROW(chest->Initialize(Platform::Value(std::make_shared<TaskSetViewModel::ChestRef>("no_set", 0))),
                 Platform::IndexOutOfRangeException);
}

TEST_F(TaskViewModelsTest, RemainingTimeIsAnnouncedOnlyWhenItsTextChanges) {
    auto* view = Make<TaskSetViewModel>();
    view->Initialize(Platform::Value("set_daily"));
    int announced = 0;
    // The handler is added after Initialize, so the first text, "8h 40m", is not counted.
    view->AddPropertyChanged([&](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
        if (e.PropertyName == "RemainingTime") ++announced;
    });
    for (int i = 0; i < 5; ++i) {
        // After one second 8:39:59 remain, which reads "8h 39m"; after five it is 8:39:55 with the
        // same text. The three frames per second give the view many chances to announce it again.
        wallClock->Advance(Platform::TimeSpan::FromSeconds(1));
        StepFrames(3);
    }
    EXPECT_EQ(announced, 1) << "8h 39m from the first second on";
    EXPECT_EQ(view->RemainingTime, "8h 39m");
    wallClock->Advance(Platform::TimeSpan::FromMinutes(1));
    StepFrames(1);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(view->RemainingTime, "8h 38m");
}

TEST_F(TaskViewModelsTest, EveryChestPreviewOfARandomPoolIsWhatItsClaimGrants) {
    // Both functions used by the chest scripts are registered before the configuration that names
    // them is loaded.
    ZeltScript::AddFunction<WeightedRandomZeltScriptFunction>("WeightedRandom");
    // Six chests, each drawing one of four currencies and an amount from the chest's seed.
    std::string chests;
    // The chests need 0 points, so each can be claimed at once. The raw strings use the delimiter
    // x because the script ends in a parenthesis followed by a quote.
    for (int i = 0; i < 6; ++i)
        chests += std::string(i ? ", " : "") +
                  R"x({"requiredPoint": 0, "rewardScript": "#AddCurrency(currency: #WeightedRandom(elements: )x"
                  R"x({gold: 1, diamond: 1, star: 1, energy: 1}), amount: #TestAmount())"})x";
    ZeltScript::AddFunction<TestAmount>("TestAmount");
    ConfigManager::LoadJsonData(R"({"set_lucky": {"TasksConfig": {"unlockLevel": 1, "expireCron": "0 0 * * *",
        "tasks": [], "rewards": [)" + chests + "]}}}");
    // The level is still 1, but it is written again because the pass in the set-up ran before this
    // set was loaded.
    meta().ReplacePlayerLevel(1);
    Pass();
    MetaEntity* lucky = ContextsExtensions::GetEntityWithUniqueId(meta(), "set_lucky");
    ASSERT_NE(lucky, nullptr);
    std::set<std::string> drawn;
    for (int i = 0; i < 6; ++i) {
        auto* chest = Make<TaskChestViewModel>();
        chest->Initialize(Platform::Value(std::make_shared<TaskSetViewModel::ChestRef>("set_lucky", i)));
        ASSERT_EQ(chest->Rewards->size(), 1u) << "chest " << i;
        const auto entry = chest->Rewards->front().As<std::shared_ptr<RewardViewModel::Entry>>();
        drawn.insert(entry->first + " " + std::to_string(entry->second->amount));
        // The balance is read for the currency this chest drew, right before its claim, so grants
        // from earlier chests are already included.
        const double before = CurrencyExtensions::GetCurrency(meta(), entry->first);
        chest->Claim();
        Pass();
        EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), entry->first), before + entry->second->amount)
            << "chest " << i << " shows " << entry->first;
        chest->Destroy();
    }
    // If the seed ignored the index, all six could draw the same and the comparisons above would
    // still hold, so the variety is checked separately.
    EXPECT_GT(drawn.size(), 2u) << "the chests draw different variants";
}

}  // namespace
