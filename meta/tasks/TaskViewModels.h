// The task screens' view models: one set (points, chests, expiry, its tasks in display order),
// one task (description, progress, rewards, the completion button) and one chest of a set
// (required points, state, contents, the claim button). Presses become the requests the task
// systems process.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "meta/daily/DailyRewardExtensions.h"
#include "platform/core/DateTime.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaListeners.h"
#include "world/quest/QuestListeners.h"

class MetaEntity;
class QuestEntity;

class TaskSetViewModel : public Zelt::UI::ViewModelBase,
                         public ITaskProgressionListener,
                         public IAnyTaskSetTaskListener,
                         public IAnyTaskSetTaskRemovedListener,
                         public IAnyTaskCompletedListener,
                         public IAnyTaskListener {
public:
    // A chest's list item: (set id, chest index).
    using ChestRef = std::pair<std::string, std::int32_t>;

    // The set shown when no argument names one.
    std::string id;
    // Published.
    std::string RemainingTime;
    std::int32_t CurrentPoint = 0;
    std::int32_t MaxPoint = 0;
    // Boxed ChestRef per chest, in index order.
    std::shared_ptr<Zelt::UI::BindingList> Rewards;
    // Boxed Quest entities: ready, then open, then completed.
    std::shared_ptr<Zelt::UI::BindingList> Tasks;
    bool HasReadyTask = false;

    std::string currentId;

    ~TaskSetViewModel() override;
    // arg: a Meta entity, a set id, or null for `id`.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void Update() override;

    void OnTaskProgression(MetaEntity* entity, std::int32_t currentPoint,
                           const std::shared_ptr<std::vector<std::int32_t>>& claimedRewards) override;
    void OnAnyTaskSetTask(QuestEntity* entity, const std::string& setId) override;
    void OnAnyTaskSetTaskRemoved(QuestEntity* entity) override;
    void OnAnyTaskCompleted(QuestEntity* entity) override;
    void OnAnyTask(QuestEntity* entity, double current, double goal) override;

    TESSERA_REFLECT_MEMBERS(TaskSetViewModel, TESSERA_FIELD(RemainingTime), TESSERA_FIELD(CurrentPoint),
                            TESSERA_FIELD(MaxPoint), TESSERA_FIELD(Rewards), TESSERA_FIELD(Tasks),
                            TESSERA_FIELD(HasReadyTask))
    TESSERA_REFLECTED_TYPE()

private:
    // Moves to the live set of currentId when the one shown was destroyed; true when it moved.
    bool FollowSet();
    void UpdateProgression();
    void UpdateRewards();
    void UpdateTasks();
    void UpdateReady();
    void UpdateRemainingTime();

    MetaEntity* progressionEntity = nullptr;
    QuestEntity* questListener = nullptr;
    EntityHold<MetaEntity> setHold;
    EntityHold<QuestEntity> listenerHold;
    Platform::DateTime lastDate;
};

class TaskViewModel : public Zelt::UI::ViewModelBase, public ITaskListener, public ITaskCompletedListener {
public:
    enum class Status { Active = 0, Ready = 1, Completed = 2 };

    // Published.
    Status CurrentStatus = Status::Active;
    std::string Description;
    double ProgressionNormalized = 0;
    double CurrentAmount = 0;
    double GoalAmount = 0;
    std::string CurrentAmountFormatted;
    std::string GoalAmountFormatted;
    std::shared_ptr<Zelt::UI::BindingList> Rewards;

    TaskViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }
    ~TaskViewModel() override;
    // arg: the boxed Quest entity; anything else leaves the view empty.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnTask(QuestEntity* entity, double current, double goal) override;
    void OnTaskCompleted(QuestEntity* entity) override;

    // The completion button: one request at the pointer's viewport position.
    void CompleteTask();

    QuestEntity* Entity() const { return questEntity; }

    TESSERA_REFLECT_MEMBERS(TaskViewModel, TESSERA_FIELD(CurrentStatus), TESSERA_FIELD(Description),
                            TESSERA_FIELD(ProgressionNormalized), TESSERA_FIELD(CurrentAmount),
                            TESSERA_FIELD(GoalAmount), TESSERA_FIELD(CurrentAmountFormatted),
                            TESSERA_FIELD(GoalAmountFormatted), TESSERA_FIELD(Rewards))
    TESSERA_REFLECTED_TYPE()

private:
    void UpdateProgression();
    void UpdateStatus();
    void UpdateRewards();

    QuestEntity* questEntity = nullptr;
    EntityHold<QuestEntity> taskHold;
};

class TaskChestViewModel : public Zelt::UI::ViewModelBase, public ITaskProgressionListener {
public:
    // Published.
    std::int32_t RequiredPoint = 0;
    DailyRewardExtensions::State CurrentState = DailyRewardExtensions::State::NonClaimable;
    std::shared_ptr<Zelt::UI::BindingList> Rewards;

    TaskSetViewModel::ChestRef data;

    TaskChestViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }
    ~TaskChestViewModel() override;
    // arg: a boxed ChestRef of a live set; a missing set or chest throws.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnTaskProgression(MetaEntity* entity, std::int32_t currentPoint,
                           const std::shared_ptr<std::vector<std::int32_t>>& claimedRewards) override;
    // The claim button: only for a claimable chest, one request at a time.
    void Claim();

    TESSERA_REFLECT_MEMBERS(TaskChestViewModel, TESSERA_FIELD(RequiredPoint), TESSERA_FIELD(CurrentState),
                            TESSERA_FIELD(Rewards))
    TESSERA_REFLECTED_TYPE()

private:
    void UpdateStatus();
    MetaEntity* SetEntity() const;
};
