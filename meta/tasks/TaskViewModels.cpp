/*
 * Fills the published fields of the set, task and chest views from the entities and configs, and
 * turns button presses into request components. Each Initialize finds its entity, publishes the
 * first values by hand and only then subscribes; from there on listener callbacks recompute the
 * fields and announce them by name through OnPropertyChanged. The set view hands its children
 * their arguments: boxed task entities and (set id, chest index) pairs. Sets can be destroyed and
 * created anew under the same id, so the set and chest views rely on the id rather than on a
 * lasting pointer. Destroy undoes the subscriptions and also runs from the destructors.
 */
#include "meta/tasks/TaskViewModels.h"

#include <algorithm>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/daily/DailyRewardCellViewModels.h"
#include "meta/tasks/TaskExtensions.h"
#include "meta/tasks/TaskSetExtensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "shell/config/ConfigManager.h"
#include "shell/constants/NumberExtensions.h"
#include "shell/constants/TimeHelper.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/contexts/EntityValue.h"

using State = DailyRewardExtensions::State;

namespace {

MetaContext& Meta() { return *Contexts::sharedInstance().meta; }
QuestContext& Quest() { return *Contexts::sharedInstance().quest; }

// Null covers both an unknown id and a config of another kind, so callers need only one test.
const TasksConfigComponent* SetConfig(const std::string& id) {
    ConfigEntity* config = ConfigManager::GetConfig(id);
    return config && config->hasTasksConfig() ? config->tasksConfig() : nullptr;
}

bool IsReady(const QuestEntity* task) {
    // A completed task is not ready even though its progress may still stand at the goal. A goal
    // of 0 makes an open task ready at once.
    return !task->isTaskCompleted() && task->hasTask() && task->task()->current >= task->task()->goal;
}

}  // namespace

// Task set ------------------------------------------------------------------------------------

TaskSetViewModel::~TaskSetViewModel() { Destroy(); }

void TaskSetViewModel::Initialize(const Platform::Value& arg) {
    // The argument is tried as an entity, then as a set id; only a null argument falls back to
    // `id`. When none leads to a set, the view stays as it was and nothing is subscribed.
    MetaEntity* set = UnboxEntity<MetaEntity>(arg);
    if (!set && arg.Is<std::string>()) set = ContextsExtensions::GetEntityWithUniqueId(Meta(), arg.As<std::string>());
    if (!set && arg.IsNull() && !id.empty()) set = ContextsExtensions::GetEntityWithUniqueId(Meta(), id);
    if (!set || !set->hasUniqueId()) return;
    progressionEntity = set;
    setHold.Set(set);
    // Kept apart from the entity pointer, because it is what finds the set again after it has been
    // recreated.
    currentId = set->uniqueId()->id;
    UpdateProgression();
    UpdateRewards();
    UpdateTasks();
    UpdateReady();
    UpdateRemainingTime();
    set->AddTaskProgressionListener(this);
    // The \"any\" listeners need an entity to sit on. A private one lets Destroy drop all four
    // subscriptions by destroying it.
    questListener = Quest().CreateEntity();
    listenerHold.Set(questListener);
    questListener->AddAnyTaskSetTaskListener(this);
    questListener->AddAnyTaskSetTaskRemovedListener(this);
    questListener->AddAnyTaskCompletedListener(this);
    questListener->AddAnyTaskListener(this);
}

void TaskSetViewModel::Destroy() {
    if (Tasks) {
        Tasks->clear();
        OnPropertyChanged("Tasks");
    }
    if (Rewards) {
        Rewards->clear();
        OnPropertyChanged("Rewards");
    }
    // Being enabled does not prove that this is still the shown set, so the id is compared too
    // before the listener is taken off. A set that is already gone is left alone.
    if (progressionEntity && progressionEntity->isEnabled() && progressionEntity->hasUniqueId() &&
        progressionEntity->uniqueId()->id == currentId && progressionEntity->hasTaskProgressionListener())
        progressionEntity->RemoveTaskProgressionListener(this, true);
    progressionEntity = nullptr;
    setHold.Reset();
    // Live() gives nothing when the listener entity no longer exists, which keeps it from being
    // destroyed twice.
    if (QuestEntity* listener = listenerHold.Live()) listener->Destroy();
    questListener = nullptr;
    listenerHold.Reset();
}

void TaskSetViewModel::Update() {
    if (!progressionEntity || !progressionEntity->isEnabled() || !progressionEntity->hasTaskSet() ||
        !progressionEntity->taskSet()->expireTime)
        return;
    const Platform::DateTime now = Platform::DateTime::UtcNow();
    // Refreshes when the seconds digit changes or a full second has passed. From 05.9 to 06.1 the
    // digit changes, so the text follows the clock after 0.2 s; from 12:00:05 to 12:01:05 the
    // digit is equal, and the elapsed time triggers the refresh.
    if (now.Second() == lastDate.Second() && (now - lastDate).TotalSeconds() < 1) return;
    lastDate = now;
    UpdateRemainingTime();
}

bool TaskSetViewModel::FollowSet() {
    const bool same = progressionEntity && progressionEntity->isEnabled() && progressionEntity->hasUniqueId() &&
                      progressionEntity->uniqueId()->id == currentId;
    if (same) return false;
    // The set expired and was created anew under the same id: show the new one.
    MetaEntity* renewed = ContextsExtensions::GetEntityWithUniqueId(Meta(), currentId);
    // The pointer stays stale while no new set exists; the next added task tries again.
    if (!renewed) return false;
    progressionEntity = renewed;
    setHold.Set(renewed);
    // The old entity took its listener with it, so the new one needs its own. The caller must
    // refresh points, ready flag and time when this returns true.
    renewed->AddTaskProgressionListener(this);
    UpdateRewards();
    return true;
}

void TaskSetViewModel::OnTaskProgression(MetaEntity*, std::int32_t, const std::shared_ptr<std::vector<std::int32_t>>&) {
    UpdateProgression();
    UpdateReady();
}
void TaskSetViewModel::OnAnyTaskSetTask(QuestEntity*, const std::string&) {
    // Moving to the new set comes first, because the three updates inside read progressionEntity.
    // UpdateTasks works from currentId and runs either way. The event may concern another set; the
    // list is simply rebuilt.
    if (FollowSet()) {
        UpdateProgression();
        UpdateReady();
        UpdateRemainingTime();
    }
    UpdateTasks();
}
void TaskSetViewModel::OnAnyTaskSetTaskRemoved(QuestEntity*) { UpdateTasks(); }
void TaskSetViewModel::OnAnyTaskCompleted(QuestEntity*) {
    UpdateTasks();
    UpdateReady();
}
// Progress refreshes only the ready flag; the list keeps its order until a task is added, removed
// or completed.
void TaskSetViewModel::OnAnyTask(QuestEntity*, double, double) { UpdateReady(); }

void TaskSetViewModel::UpdateProgression() {
    if (!progressionEntity || !progressionEntity->hasTaskProgression()) return;
    CurrentPoint = progressionEntity->taskProgression()->currentPoint;
    OnPropertyChanged("CurrentPoint");
    // Starts from 0 so that a higher value from an earlier config cannot remain. Chests at 20, 60
    // and 40 points give 60; a set without chests gives 0.
    MaxPoint = 0;
    if (const auto* config = SetConfig(currentId); config && config->rewards)
        for (const auto& chest : *config->rewards) MaxPoint = std::max(MaxPoint, chest.requiredPoint);
    OnPropertyChanged("MaxPoint");
}

void TaskSetViewModel::UpdateRewards() {
    // The list object is created once and then refilled, so whoever holds the shared pointer sees
    // the new content.
    if (!Rewards) Rewards = std::make_shared<Zelt::UI::BindingList>();
    Rewards->clear();
    if (const auto* config = SetConfig(currentId); config && config->rewards)
        for (std::size_t i = 0; i < config->rewards->size(); ++i)
            Rewards->push_back(Platform::Value(std::make_shared<ChestRef>(currentId, static_cast<std::int32_t>(i))));
    OnPropertyChanged("Rewards");
}

void TaskSetViewModel::UpdateTasks() {
    if (!Tasks) Tasks = std::make_shared<Zelt::UI::BindingList>();
    Tasks->clear();
    std::vector<QuestEntity*> tasks = ContextsExtensions::GetEntitiesWithTaskSetTask(Quest(), currentId).ToVector();
    auto rank = [](const QuestEntity* t) {
        return IsReady(t) ? 0 : t->isTaskCompleted() ? 2 : 1;
    };
    // The stable sort keeps the incoming order within a rank: open A, completed B, ready C, open D
    // become C, A, D, B.
    std::stable_sort(tasks.begin(), tasks.end(),
                     [&](const QuestEntity* a, const QuestEntity* b) { return rank(a) < rank(b); });
    for (QuestEntity* task : tasks) Tasks->push_back(BoxEntity(task));
    OnPropertyChanged("Tasks");
}

void TaskSetViewModel::UpdateReady() {
    HasReadyTask = TaskExtensions::HasReadyTask(progressionEntity);
    OnPropertyChanged("HasReadyTask");
}

void TaskSetViewModel::UpdateRemainingTime() {
    if (progressionEntity && progressionEntity->hasTaskSet() && progressionEntity->taskSet()->expireTime) {
        const double seconds =
            (*progressionEntity->taskSet()->expireTime - Platform::DateTime::UtcNow()).TotalSeconds();
        const std::string text = TimeHelper::FormatTimeChars(seconds, true, 2);
        // The text often stays the same from one call to the next, and an unchanged text is not
        // announced again.
        if (text == RemainingTime) return;
        RemainingTime = text;
    } else {
        RemainingTime.clear();
    }
    OnPropertyChanged("RemainingTime");
}

// Task ----------------------------------------------------------------------------------------

TaskViewModel::~TaskViewModel() { Destroy(); }

void TaskViewModel::Initialize(const Platform::Value& arg) {
    QuestEntity* task = UnboxEntity<QuestEntity>(arg);
    if (!task) return;
    questEntity = task;
    taskHold.Set(task);
    // Read once here; later task events refresh the amounts and the status, not the description.
    Description = TaskExtensions::GetTaskDescription(task);
    OnPropertyChanged("Description");
    UpdateProgression();
    UpdateRewards();
    task->AddTaskListener(this);
    task->AddTaskCompletedListener(this);
}

void TaskViewModel::Destroy() {
    if (!questEntity) return;
    // Listeners are taken off only while the entity is enabled; a destroyed task has none left to
    // remove.
    if (questEntity->isEnabled()) {
        if (questEntity->hasTaskListener()) questEntity->RemoveTaskListener(this, true);
        if (questEntity->hasTaskCompletedListener()) questEntity->RemoveTaskCompletedListener(this, true);
    }
    questEntity = nullptr;
    taskHold.Reset();
}

void TaskViewModel::OnTask(QuestEntity*, double, double) { UpdateProgression(); }
// Completion leaves the amounts alone, so only the status is recomputed.
void TaskViewModel::OnTaskCompleted(QuestEntity*) { UpdateStatus(); }

void TaskViewModel::CompleteTask() {
    // Live() also rules out a view without a task, as the hold is set and reset together with
    // questEntity. A request still waiting blocks a second press. Whether the goal is reached is
    // left to the system that processes the request.
    if (!taskHold.Live() || questEntity->hasCompleteTask()) return;
    // The middle of the viewport serves when there is no camera to convert the pointer position.
    // The trophies of the reward fly from this point.
    Platform::float3 viewport{0.5f, 0.5f, 0};
    auto* cameras = Zelt::UI::UIManager::GetModule<Zelt::UI::UICameraModule>();
    if (cameras && cameras->Camera())
        viewport = cameras->Camera()->ScreenToViewportPoint(Platform::Input::mousePosition());
    questEntity->AddCompleteTask({viewport.x, viewport.y});
}

void TaskViewModel::UpdateProgression() {
    if (!questEntity || !questEntity->hasTask()) return;
    CurrentAmount = questEntity->task()->current;
    GoalAmount = questEntity->task()->goal;
    // A goal of 0 is reached from the start; 0 / 0 would show no progress at all.
    ProgressionNormalized = GoalAmount != 0 ? CurrentAmount / GoalAmount : 1.0;
    CurrentAmountFormatted = NumberExtensions::FormatString(CurrentAmount, false);
    GoalAmountFormatted = NumberExtensions::FormatString(GoalAmount, false);
    for (const char* name :
         {"ProgressionNormalized", "CurrentAmount", "GoalAmount", "CurrentAmountFormatted", "GoalAmountFormatted"})
        OnPropertyChanged(name);
    // Has to come after the amounts are stored, since UpdateStatus compares those fields and not
    // the entity's values.
    UpdateStatus();
}

void TaskViewModel::UpdateStatus() {
    if (!questEntity) return;
    // Completed is tested first, because a completed task can also have its amount at the goal and
    // would otherwise show as Ready.
    CurrentStatus = questEntity->isTaskCompleted() ? Status::Completed
                    : CurrentAmount >= GoalAmount  ? Status::Ready
                                                   : Status::Active;
    OnPropertyChanged("CurrentStatus");
}

void TaskViewModel::UpdateRewards() {
    // A new list each time, so a task without a config or reward functions publishes an empty one
    // instead of null.
    Rewards = std::make_shared<Zelt::UI::BindingList>();
    ConfigEntity* config = questEntity && questEntity->hasConfigId() ? ConfigManager::GetConfig(*questEntity) : nullptr;
    if (config && config->hasTaskConfig() && config->taskConfig()->rewardFunctions)
        Rewards = PreviewRewards(*config->taskConfig()->rewardFunctions, std::nullopt, questEntity->configId()->id);
    OnPropertyChanged("Rewards");
}

// Task chest ----------------------------------------------------------------------------------

TaskChestViewModel::~TaskChestViewModel() { Destroy(); }

MetaEntity* TaskChestViewModel::SetEntity() const {
    // Looked up at each use, so the chest reaches a recreated set under the same id. The result is
    // null while no such set is live.
    return ContextsExtensions::GetEntityWithUniqueId(Meta(), data.first);
}

void TaskChestViewModel::Initialize(const Platform::Value& arg) {
    data = *arg.As<std::shared_ptr<TaskSetViewModel::ChestRef>>();
    MetaEntity* set = SetEntity();
    const TasksConfigComponent* config = SetConfig(data.first);
    // Checked before anything is published or subscribed. The index must lie in 0 to size - 1:
    // with three chests, 2 passes and 3 throws.
    if (!set || !config || !config->rewards || data.second < 0 ||
        data.second >= static_cast<int>(config->rewards->size()))
        throw Platform::IndexOutOfRangeException("Task set " + data.first + " has no chest " +
                                                 std::to_string(data.second));
    const auto& chest = (*config->rewards)[static_cast<std::size_t>(data.second)];
    RequiredPoint = chest.requiredPoint;
    OnPropertyChanged("RequiredPoint");
    // Needs RequiredPoint from above, as the state depends on comparing the set's points with it.
    UpdateStatus();
    set->AddTaskProgressionListener(this);
    std::optional<std::int32_t> seed;
    // The seed comes from the expiry and the chest index, so the preview stays the same for as
    // long as the set keeps its expiry. A set that does not expire is previewed without a seed.
    if (set->hasTaskSet() && set->taskSet()->expireTime)
        seed = TaskSetExtensions::ChestSeed(*set->taskSet()->expireTime, data.second);
    Rewards = PreviewRewards(chest.rewards ? *chest.rewards : Zelt::Framework::Utils::ZeltScript::FunctionList{}, seed,
                             data.first);
    OnPropertyChanged("Rewards");
}

void TaskChestViewModel::Destroy() {
    // An empty id marks a view that was never initialized or is already destroyed. Clearing data
    // at the end makes the destructor's later call return here.
    if (data.first.empty()) return;
    if (MetaEntity* set = SetEntity(); set && set->hasTaskProgressionListener())
        set->RemoveTaskProgressionListener(this, true);
    data = {};
}

void TaskChestViewModel::OnTaskProgression(MetaEntity*, std::int32_t,
                                           const std::shared_ptr<std::vector<std::int32_t>>&) {
    UpdateStatus();
}

void TaskChestViewModel::UpdateStatus() {
    MetaEntity* set = SetEntity();
    if (!set || !set->hasTaskProgression()) return;
    const auto* progression = set->taskProgression();
    const auto& claimed = progression->claimedRewards;
    // Claimed comes before the points, since a claimed chest usually has enough of them as well.
    // For a chest at 40, 39 points give NonClaimable and 40 give Claimable. A null claimed list
    // counts as nothing claimed.
    if (claimed && std::find(claimed->begin(), claimed->end(), data.second) != claimed->end())
        CurrentState = State::Claimed;
    else if (progression->currentPoint < RequiredPoint)
        CurrentState = State::NonClaimable;
    else
        CurrentState = State::Claimable;
    OnPropertyChanged("CurrentState");
}

void TaskChestViewModel::Claim() {
    if (CurrentState != State::Claimable) return;
    MetaEntity* set = SetEntity();
    // CurrentState changes only when the set's progression is reported, so between a press and its
    // processing it still reads Claimable. The pending request is what stops a second press, and
    // it blocks the set's other chests too.
    if (!set || set->hasClaimTaskSetReward()) return;
    set->AddClaimTaskSetReward(data.second);
}
