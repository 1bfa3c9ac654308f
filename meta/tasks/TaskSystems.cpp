/*
 * Runs the life of task sets and tasks through components that act as requests. A level change
 * creates the sets now unlocked; a timer flags expired sets, and the refresh system replaces them.
 * Claim and completion requests run reward functions, fold each context into a summary for the
 * batch, report to analytics and end in one popup call. Requests are removed as they are handled,
 * so that the same component can be added again later.
 */
#include "meta/tasks/TaskSystems.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/rewards/RewardPass.h"
#include "meta/services/MetaServices.h"
#include "meta/tasks/TaskSetExtensions.h"
#include "meta/tasks/TaskTrackerSystems.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/config/ConfigManager.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "ui/views/UIHelper.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaMatcher.h"
#include "world/quest/QuestMatcher.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

UnlockTaskSetsSystem::UnlockTaskSetsSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::PlayerLevel().Added()), contexts_(contexts) {}

// The changed entities are ignored, because the level is read from the context and every
// configured set is compared with it. A jump from level 3 to 6 therefore unlocks the sets of
// levels 4, 5 and 6 in one run.
void UnlockTaskSetsSystem::Execute(std::vector<MetaEntity*>&) {
    MetaContext& meta = *contexts_.meta;
    if (!meta.hasPlayerLevel()) return;
    const int level = meta.playerLevel()->currentLevel;
    for (ConfigEntity* config : ConfigManager::GetConfig(ConfigMatcher::TasksConfig())) {
        const std::string& id = config->uniqueId()->id;
        // Keeps a live set and its progress; without this check each level change would create it
        // again.
        if (ContextsExtensions::GetEntityWithUniqueId(meta, id)) continue;
        if (level >= config->tasksConfig()->unlockLevel) TaskSetExtensions::CreateTaskSet(meta, id);
    }
}

TaskSetTimerSystem::TaskSetTimerSystem(Contexts& contexts) : contexts_(contexts) {}

void TaskSetTimerSystem::Initialize() { sets_ = &contexts_.meta->GetGroup(MetaMatcher::TaskSet()); }

void TaskSetTimerSystem::Execute() {
    // The group is fetched in Initialize; until then there is nothing to walk.
    if (!sets_) return;
    timer_ += Platform::Time::deltaTime();
    if (timer_ < 1.0f) return;
    // Reset to zero instead of reduced by one, so a frame of five seconds leads to one check, not
    // five. The clock comparison below does not depend on the count, so no expiry is missed.
    timer_ = 0;
    const Platform::DateTime now = Platform::DateTime::UtcNow();
    for (MetaEntity* set : sets_->GetEntities<MetaEntity>()) {
        const auto& expire = set->taskSet()->expireTime;
        // Only flags the set; destroying and creating entities is left to the refresh system,
        // outside this walk over the group.
        if (expire && now >= *expire) set->isRefreshTaskSet(true);
    }
}

RefreshTaskSetSystem::RefreshTaskSetSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::RefreshTaskSet().Added()), contexts_(contexts) {}

void RefreshTaskSetSystem::Execute(std::vector<MetaEntity*>& entities) {
    MetaContext& meta = *contexts_.meta;
    for (MetaEntity* set : entities) {
        // Lowered before any check, so a set that is skipped or not yet due can be flagged again.
        set->isRefreshTaskSet(false);
        if (!set->hasTaskSet() || !set->hasUniqueId() || !set->taskSet()->expireTime) continue;
        // Copied, because the id is still needed after the entity that holds it is destroyed.
        const std::string id = set->uniqueId()->id;
        const Platform::DateTime expire = *set->taskSet()->expireTime;
        // The flag alone does not end a set; the time is compared again here. A set that is not
        // due only has its expiry recalculated below.
        if (Platform::DateTime::UtcNow() >= expire) {
            // Destroying a task changes the index's set, so walk a copy, last first.
            const auto tasks = ContextsExtensions::GetEntitiesWithTaskSetTask(*contexts_.quest, id).ToVector();
            for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) (*it)->Destroy();
            set->Destroy();
            // Comes after the old set is destroyed, so that two entities never share the id. The
            // new set starts with fresh tasks and no points.
            TaskSetExtensions::CreateTaskSet(meta, id);
            continue;
        }
        const auto reset = TaskSetExtensions::GetTaskSetResetTime(ConfigManager::GetConfig(id));
        // Moves the expiry only to an earlier time, and only by more than a minute. With expiry at
        // 18:00, a reset at 12:00 is taken over, while 17:59:30 (30 seconds) and 20:00 (a negative
        // difference) leave it alone.
        if (reset && (expire - *reset) > Platform::TimeSpan::FromMinutes(1)) {
            set->taskSet()->expireTime = reset;  // in place: an earlier reset is not an event
        }
    }
}

ClaimTaskSetRewardSystem::ClaimTaskSetRewardSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::ClaimTaskSetReward().Added()) {}

void ClaimTaskSetRewardSystem::Execute(std::vector<MetaEntity*>& entities) {
    RewardPass summary;
    for (MetaEntity* set : entities) {
        // The request may have been removed since the change was collected, so its presence is
        // checked before it is read.
        if (!set->hasClaimTaskSetReward() || !set->hasUniqueId()) continue;
        const int index = set->claimTaskSetReward()->rewardIndex;
        const std::string id = set->uniqueId()->id;
        ConfigEntity* config = ConfigManager::GetConfig(id);
        const auto* tasksConfig = config ? config->tasksConfig() : nullptr;
        const auto rewards = tasksConfig ? tasksConfig->rewards : nullptr;
        if (!rewards || index < 0 || index >= static_cast<int>(rewards->size())) {
            // Checked before anything is written: a bad request is dropped, so it neither marks a
            // chest as claimed nor stays pending and blocks the set's later claims.
            Platform::Log::Error("Task set " + id + " has no chest " + std::to_string(index) + "; the claim is dropped");
            set->RemoveClaimTaskSetReward();
            continue;
        }
        auto* progression = set->taskProgression();
        // Writes to the shared list itself; the replace call below then stores the same list again
        // with unchanged points. The set needs a progression here, which CreateTaskSet adds when
        // chests are configured.
        progression->claimedRewards->push_back(index);

        FunctionData data;
        data.source = id;
        // Seeds the rewards from expiry and index, so the same chest of the same period gets the
        // same seed whenever it is computed. A set without an expiry leaves the seed untouched.
        if (set->hasTaskSet() && set->taskSet()->expireTime)
            data.seed = TaskSetExtensions::ChestSeed(*set->taskSet()->expireTime, index);
        if (const auto& functions = (*rewards)[static_cast<std::size_t>(index)].rewards) {
            for (const auto& function : *functions) function->Execute(data);
        }
        summary.Fold(data);

        set->ReplaceTaskProgression(progression->currentPoint, progression->claimedRewards);
        set->RemoveClaimTaskSetReward();
        if (auto* analytics = MetaServices::Analytics())
            analytics->SendBoxOpenEvent("chest_" + std::to_string(index), id, summary.Totals());
    }
    // Called once after the loop, so several claims in one run share a popup.
    UIHelper::ShowRewardPopup("", summary.Contexts());
}

CompleteTaskSystem::CompleteTaskSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.quest, QuestMatcher::CompleteTask().Added()) {}

// Rounds up, so 0.2 points still give one trophy, while zero, negative and NaN values give none.
// The cap is applied before the cast, which keeps a huge value from overflowing the int.
int CompleteTaskSystem::TrophyCount(double points) {
    const double n = std::min(points, MaxTrophies);
    return n > 0 ? static_cast<int>(std::ceil(n)) : 0;
}

void CompleteTaskSystem::FlyTrophies(const RewardPass& pass, Platform::float2 viewportPosition) {
    const auto& points = pass.Summary().taskSetPoints;
    // Null when no task-set points were granted.
    if (!points) return;
    auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    for (const auto& [set, setPoints] : *points) {
        const int count = TrophyCount(setPoints);
        for (int i = 0; i < count; ++i) {
            auto flight = std::make_shared<FlyingObjectData>();
            flight->assetPath = TrophyAsset;
            flight->targetId = TrophyTarget;
            const Platform::float2 spread = Platform::Random::insideUnitCircle();
            // The spread lies in the unit circle, so trophies start at most 0.05 from the given
            // position on the viewport's scale and do not all overlap.
            flight->startViewportPosition = {viewportPosition.x + spread.x * 0.05f,
                                             viewportPosition.y + spread.y * 0.05f, 0};
            if (module) module->CreateFlyingObject(flight, false);
        }
    }
}

void CompleteTaskSystem::Execute(std::vector<QuestEntity*>& entities) {
    RewardPass summary;
    for (QuestEntity* task : entities) {
        if (!task->hasCompleteTask()) continue;
        const Platform::float2 position = task->completeTask()->viewportPosition;
        // Removed before the checks, so a request for an unfinished task does not stay pending.
        // The position was copied first because the component goes away here.
        task->RemoveCompleteTask();
        // Progress equal to the goal is enough. The completed mark stops a second reward for a
        // task that stays alive after completion.
        if (!task->hasTask() || task->task()->current < task->task()->goal || task->isTaskCompleted()) continue;

        ConfigEntity* config = ConfigManager::GetConfig(*task);
        const TaskConfigComponent& taskConfig = *config->taskConfig();
        const std::string taskId = task->configId()->id;
        const bool inSet = task->hasTaskSetTask();
        const std::string setId = inSet ? task->taskSetTask()->setId : std::string();

        FunctionData data;
        // Rewards run with the set's id as source, which is what GetTaskChestAmount needs to find
        // the set; the task's own id travels in item.
        if (inSet) data.source = setId;
        data.item = taskId;
        if (taskConfig.rewardFunctions) {
            for (const auto& function : *taskConfig.rewardFunctions) function->Execute(data);
        }
        summary.Fold(data);
        FlyTrophies(summary, position);

        // Tells the links of a chain apart: link 2 of task "earn" is reported as "earn_2",
        // counting from 0.
        const std::string eventId = task->hasChainedTask() && taskConfig.isChain
                                        ? taskId + "_" + std::to_string(task->chainedTask()->currentIndex)
                                        : taskId;
        if (auto* analytics = MetaServices::Analytics())
            analytics->SendTaskCompleteEvent(eventId, setId, summary.Totals());

        if (!taskConfig.isChain) {
            // The entity stays, marked as completed, and goes away when its set is refreshed, if
            // it belongs to one.
            task->isTaskCompleted(true);
            continue;
        }
        const int next = task->hasChainedTask() ? task->chainedTask()->currentIndex + 1 : 1;
        // A negative amount makes the chain endless. With an amount of 3, finishing links 0 and 1
        // creates links 1 and 2; finishing link 2 gives next = 3, so the chain ends and that last
        // task is marked.
        if (taskConfig.taskAmount < 0 || next < taskConfig.taskAmount) {
            // The copied ids are passed, so nothing here depends on the old task. An empty set id
            // makes a task without a set link.
            TaskSetExtensions::CreateTask(taskId, setId, next);
            task->Destroy();
        } else {
            task->isTaskCompleted(true);
        }
    }
    UIHelper::ShowRewardPopup("", summary.Contexts());
}

// The timer is added ahead of the refresh system, which reacts to the flag it raises.
TaskSystems::TaskSystems(Contexts& contexts) : Feature("TaskSystems") {
    Add(std::make_unique<UnlockTaskSetsSystem>(contexts));
    Add(std::make_unique<TaskSetTimerSystem>(contexts));
    Add(std::make_unique<RefreshTaskSetSystem>(contexts));
    Add(std::make_unique<ClaimTaskSetRewardSystem>(contexts));
    Add(std::make_unique<CompleteTaskSystem>(contexts));
    Add(std::make_unique<TaskTrackerSystems>(contexts));
}
