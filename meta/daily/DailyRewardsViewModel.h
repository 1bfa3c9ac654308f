// The daily-reward screen: the week of day cells, the page of five chests with its progress,
// and the time left until the next UTC midnight; its buttons raise the claim requests.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaListeners.h"

class MetaEntity;

class DailyRewardsViewModel : public Zelt::UI::ViewModelBase, public IAnyDailyRewardListener {
public:
    static constexpr int DaysPerWeek = 7;
    static constexpr int ChestsPerPage = 5;

    // Published.
    bool IsUnlocked = false;
    int CurrentDay = 0;
    // Seven ListBindingIndexData of boxed day numbers: template 1 for a week's seventh day.
    std::shared_ptr<Zelt::UI::BindingList> Rewards;
    // Five boxed chest numbers (from 1).
    std::shared_ptr<Zelt::UI::BindingList> Chests;
    std::string RemainingTime;
    float ChestProgression = 0;

    ~DailyRewardsViewModel() override;

    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void Update() override;
    void OnAnyDailyReward(MetaEntity* entity, std::int32_t dayIndex, std::int32_t lastClaimedDayIndex,
                          const Platform::DateTime& lastClaimedDate, std::int32_t lastClaimedChestIndex) override;

    void ClaimDayRewards();
    void ClaimChestRewards();
    void OpenPopup();

    TESSERA_REFLECT_MEMBERS(DailyRewardsViewModel, TESSERA_FIELD(IsUnlocked), TESSERA_FIELD(CurrentDay),
                            TESSERA_FIELD(Rewards), TESSERA_FIELD(Chests), TESSERA_FIELD(RemainingTime),
                            TESSERA_FIELD(ChestProgression))
    TESSERA_REFLECTED_TYPE()

private:
    void UpdateLists();
    void UpdateRemainingTime();

    int currentWeek = INT_MIN;
    int currentChestSet = INT_MIN;
    Platform::DateTime lastDate;
    EntityHold<MetaEntity> metaListener;
};
