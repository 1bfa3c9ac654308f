// One day cell and one chest cell of the daily-reward screen: the cell's state and a preview of
// its reward, run in a sandbox with the same variant and seed the claim will use.
#pragma once

#include <memory>
#include <vector>

#include "meta/daily/DailyRewardExtensions.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaListeners.h"

class MetaEntity;

class DailyRewardViewModel : public Zelt::UI::ViewModelBase, public IAnyDailyRewardListener {
public:
    // Published.
    int DayInWeek = 0;
    DailyRewardExtensions::State CurrentState = DailyRewardExtensions::State::NonClaimable;
    // Boxed reward entries (id, entry).
    std::shared_ptr<Zelt::UI::BindingList> Rewards;

    DailyRewardViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }
    ~DailyRewardViewModel() override;
    // arg: the boxed day number (from 0).
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnAnyDailyReward(MetaEntity* entity, std::int32_t dayIndex, std::int32_t lastClaimedDayIndex,
                          const Platform::DateTime& lastClaimedDate, std::int32_t lastClaimedChestIndex) override;

    int day = 0;

    TESSERA_REFLECT_MEMBERS(DailyRewardViewModel, TESSERA_FIELD(DayInWeek), TESSERA_FIELD(CurrentState),
                            TESSERA_FIELD(Rewards))
    TESSERA_REFLECTED_TYPE()

private:
    EntityHold<MetaEntity> holder;
};

class DailyRewardChestViewModel : public Zelt::UI::ViewModelBase, public IAnyDailyRewardListener {
public:
    // Published: the day (from 1) on which the chest is reached.
    int Day = 0;
    DailyRewardExtensions::State CurrentState = DailyRewardExtensions::State::NonClaimable;
    std::shared_ptr<Zelt::UI::BindingList> Rewards;

    DailyRewardChestViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }
    ~DailyRewardChestViewModel() override;
    // arg: the boxed chest number (from 1).
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnAnyDailyReward(MetaEntity* entity, std::int32_t dayIndex, std::int32_t lastClaimedDayIndex,
                          const Platform::DateTime& lastClaimedDate, std::int32_t lastClaimedChestIndex) override;

    int chestIndex = 0;

    TESSERA_REFLECT_MEMBERS(DailyRewardChestViewModel, TESSERA_FIELD(Day), TESSERA_FIELD(CurrentState),
                            TESSERA_FIELD(Rewards))
    TESSERA_REFLECTED_TYPE()

private:
    EntityHold<MetaEntity> holder;
};

// The reward entries of a sandboxed run of `functions`, boxed for a list binder.
std::shared_ptr<Zelt::UI::BindingList> PreviewRewards(const Zelt::Framework::Utils::ZeltScript::FunctionList& functions,
                                                      std::optional<std::int32_t> seed, const std::string& source);
