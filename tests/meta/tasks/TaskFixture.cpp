/*
 * Runs the task systems against a fixed set of tasks and a clock that tests move by hand. SetUp
 * registers the script functions and parse steps, loads the configuration and then starts the
 * systems as one group. Tests drive that group with Pass or PassFor and look up the resulting
 * quest entities with TaskOf or Task. The group and the clock scope last for one test and are
 * released before the base fixture is torn down.
 */
#include "tests/meta/tasks/TaskFixture.h"

#include "framework/script/ZeltScript.h"
#include "meta/ProgressionParseSteps.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/tasks/TaskChainFunctions.h"
#include "meta/tasks/TaskSystems.h"
#include "shell/config/ConfigManager.h"
#include "world/cleanup/MetaCleanupSystems.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/events/MetaEventSystems.h"
#include "world/events/QuestEventSystems.h"

using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// Single tasks, chains and sets that refer to them by id. Some tasks, such as earn_big, reach_10
// and chain_endless, belong to no set, so starting a set does not bring them in. In set_daily each
// reward pays as much gold as the points it requires. Every combination therefore has its own
// total: the first two give 35 and all three give 75. The reward of earn_gold is paid in diamonds
// and does not blur that sum.
const char* const TaskFixture::Configuration = R"json({
  "earn_gold": {"TaskConfig": {"description": "Earn {amount} gold", "taskAmount": 1,
                 "script": "#EarnCurrencyTask(currency: \"gold\", amount: 100)",
                 "rewardScript": "#AddCurrency(currency: \"diamond\", amount: 3)"}},
  "earn_big": {"TaskConfig": {"description": "Earn {amount} gold, {amout} as written",
                "script": "#EarnCurrencyTask(currency: \"gold\", amount: 1500)"}},
  "spend_gold": {"TaskConfig": {"description": "Spend {amount} gold",
                  "script": "#SpendCurrencyTask(currency: \"gold\", amount: 50)"}},
  "level_twice": {"TaskConfig": {"description": "Level up {amount} times", "script": "#LevelUpTask(amount: 2)"}},
  "reach_10": {"TaskConfig": {"description": "Reach level {level}", "script": "#ReachLevelTask(level: 10)"}},
  "open_3": {"TaskConfig": {"description": "Play {amount} games", "script": "#OpenGameTask(amount: 3)"}},
  "login_3": {"TaskConfig": {"description": "Log in on {amount} days", "script": "#LoginTask(amount: 3)"}},
  "chain_3": {"TaskConfig": {"description": "Earn {amount} gold", "isChain": true, "taskAmount": 3,
               "script": "#EarnCurrencyTask(currency: \"gold\", amount: #TaskChainAdd(baseValue: 10, increase: 5))"}},
  "chain_endless": {"TaskConfig": {"description": "Earn {amount} gold", "isChain": true, "taskAmount": -1,
                     "script": "#EarnCurrencyTask(currency: \"gold\", amount: #TaskChainMul(baseValue: 10, increase: 2))"}},
  "chain_0": {"TaskConfig": {"isChain": true, "taskAmount": 0, "script": "#OpenGameTask(amount: 1)"}},
  "chain_1": {"TaskConfig": {"isChain": true, "taskAmount": 1, "script": "#OpenGameTask(amount: 1)"}},
  "set_daily": {"TasksConfig": {"unlockLevel": 1, "expireCron": "0 0 * * *", "tasks": ["earn_gold", "spend_gold"],
                 "rewards": [
                   {"requiredPoint": 10, "rewardScript": "#AddCurrency(currency: \"gold\", amount: 10)"},
                   {"requiredPoint": 25, "rewardScript": "#AddCurrency(currency: \"gold\", amount: 25)"},
                   {"requiredPoint": 40, "rewardScript": "#AddCurrency(currency: \"gold\", amount: 40)"}]}},
  "set_forever": {"TasksConfig": {"unlockLevel": 1, "expireCron": "", "tasks": ["chain_3", "level_twice"]}},
  "set_later": {"TasksConfig": {"unlockLevel": 5, "expireCron": "", "tasks": ["open_3"]}}
})json";

void TaskFixture::SetUp() {
    MetaGameFixture::SetUp();
    // The clock is replaced before the systems exist, so their start already sees 15:20 UTC. The
    // midnight schedule of set_daily then first fires 8 hours 40 minutes later.
    wallClock = std::make_shared<Platform::ManualWallClock>(Platform::DateTime(2024, 3, 10, 15, 20, 0).Ticks(),
                                                            Platform::TimeSpan());
    clockScope = std::make_unique<Platform::ScopedWallClock>(wallClock);
    ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
    // Script functions must be known before LoadJsonData, since the entries name them in their
    // scripts, some nested as the amount of another call.
    RegisterTaskScriptFunctions();
    ProgressionParseSteps::Register();
    ConfigManager::LoadJsonData(Configuration);
    Contexts& contexts = Contexts::sharedInstance();
    systems = std::make_unique<Platform::Ecs::Systems>();
    // The group runs its members in the order they are added: tasks first, then the event systems,
    // with the cleanup last so that the others are done before anything is removed.
    systems->Add(std::make_unique<TaskSystems>(contexts));
    systems->Add(std::make_unique<QuestEventSystems>(contexts));
    systems->Add(std::make_unique<MetaEventSystems>(contexts));
    systems->Add(std::make_unique<MetaCleanupSystems>(contexts));
    systems->Initialize();
}

void TaskFixture::TearDown() {
    // GoogleTest calls TearDown even when SetUp ended early, in which case there may be no systems
    // to stop.
    if (systems) {
        systems->TearDown();
        systems->DeactivateReactiveSystems();
    }
    systems.reset();
    // Released after the systems, so their own teardown still runs under the manual clock.
    clockScope.reset();
    MetaGameFixture::TearDown();
}

// One full frame of the group. Cleanup follows Execute, so what a system leaves for the others
// lasts until all of them have executed.
void TaskFixture::Pass() {
    systems->Execute();
    systems->Cleanup();
}

void TaskFixture::PassFor(float seconds) {
    // Counts 60 frames to the second and adds two, which covers the fraction lost in the cast and
    // a timer that ends right on the boundary. 0.5 seconds gives 32 passes, and 0 still gives 2.
    // The loop does not advance wallClock, so scheduled expiry has to be moved separately.
    for (int i = 0; i < static_cast<int>(seconds * 60) + 2; ++i) {
        StepFrames(1);
        Pass();
    }
}

// Finds the task within one set, which matters when several sets use the same task configuration.
// Returns null when the set has no such task; the entity stays owned by the quest context.
QuestEntity* TaskFixture::TaskOf(const std::string& setId, const std::string& taskId) {
    for (QuestEntity* task : ContextsExtensions::GetEntitiesWithTaskSetTask(*Contexts::sharedInstance().quest, setId))
        if (task->configId()->id == taskId) return task;
    return nullptr;
}

// Ignores which set the task belongs to. If several entities share the configuration, the first in
// the container's order is returned, so use TaskOf where the set matters.
QuestEntity* TaskFixture::Task(const std::string& taskId) {
    const auto& tasks = ContextsExtensions::GetEntitiesWithConfigId(*Contexts::sharedInstance().quest, taskId);
    return tasks.empty() ? nullptr : *tasks.begin();
}
