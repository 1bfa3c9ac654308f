/*
 * Fills day and chest cells with a state and a list of preview rewards. Initialize takes a boxed
 * number, publishes the fields and registers the cell on the daily-reward entity through Listen.
 * After that OnAnyDailyReward refreshes just the state, while Rewards stays as Initialize built
 * it. Destroy and the destructor both end in Unregister.
 */
#include "meta/daily/DailyRewardCellViewModels.h"

#include "framework/script/FunctionData.h"
#include "meta/rewards/RewardHelper.h"
#include "world/config/ConfigContext.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::FunctionList;

namespace {

MetaContext& Meta() { return *Contexts::sharedInstance().meta; }

const DailyRewardConfigComponent& Config() { return DailyRewardExtensions::Config(*Contexts::sharedInstance().config); }

// The holder is emptied even when there was nothing to remove, so a second call finds no entity
// and does nothing.
void Unregister(EntityHold<MetaEntity>& holder, IAnyDailyRewardListener* listener) {
    if (MetaEntity* entity = holder.Live(); entity && entity->hasAnyDailyRewardListener())
        entity->RemoveAnyDailyRewardListener(listener, true);
    holder.Reset();
}

// Moves the listener to the present daily-reward entity (none while the rewards are locked).
void Listen(EntityHold<MetaEntity>& holder, IAnyDailyRewardListener* listener) {
    // Leaving the old entity first keeps a repeated Initialize from registering the cell twice.
    Unregister(holder, listener);
    if (MetaEntity* entity = Meta().dailyRewardEntity()) {
        holder.Set(entity);
        entity->AddAnyDailyRewardListener(listener);
    }
}

}  // namespace

std::shared_ptr<Zelt::UI::BindingList> PreviewRewards(const FunctionList& functions, std::optional<std::int32_t> seed,
                                                      const std::string& source) {
    FunctionData data;
    // Functions that honour the sandbox, such as AddInfiniteCurrency, skip the grant yet still
    // record it in the run's data, and the summary below is built from that data.
    data.isSandbox = true;
    data.seed = seed;
    if (!source.empty()) data.source = source;
    for (const auto& function : functions) function->Execute(data);
    auto summary = RewardHelper::GetRewardData(&data, nullptr);
    auto list = std::make_shared<Zelt::UI::BindingList>();
    if (summary->allRewards)
        for (const auto& entry : *summary->allRewards)
            list->push_back(Platform::Value(std::make_shared<RewardViewModel::Entry>(entry)));
    return list;
}

DailyRewardViewModel::~DailyRewardViewModel() { Unregister(holder, this); }

void DailyRewardViewModel::Initialize(const Platform::Value& arg) {
    if (!arg.Is<std::int32_t>()) return;
    // Stored for later, since OnAnyDailyReward does not receive this cell's own day and reads it
    // from the field.
    day = arg.As<std::int32_t>();
    // Days 0 to 6 show as 1 to 7, and day 7 starts again at 1; day 9 gives 3.
    DayInWeek = day % 7 + 1;
    OnPropertyChanged("DayInWeek");
    CurrentState = DailyRewardExtensions::GetDailyRewardDayState(Meta(), day);
    OnPropertyChanged("CurrentState");
    // The day number picks the variant and also serves as the seed; the empty source leaves
    // data.source unset.
    Rewards = PreviewRewards(DailyRewardExtensions::DayVariant(Config(), day), day, "");
    OnPropertyChanged("Rewards");
    Listen(holder, this);
}

void DailyRewardViewModel::Destroy() { Unregister(holder, this); }

void DailyRewardViewModel::OnAnyDailyReward(MetaEntity*, std::int32_t, std::int32_t, const Platform::DateTime&,
                                            std::int32_t) {
    // The event's values are ignored; the state is worked out again from the context for this
    // cell's day.
    CurrentState = DailyRewardExtensions::GetDailyRewardDayState(Meta(), day);
    OnPropertyChanged("CurrentState");
}

DailyRewardChestViewModel::~DailyRewardChestViewModel() { Unregister(holder, this); }

void DailyRewardChestViewModel::Initialize(const Platform::Value& arg) {
    if (!arg.Is<std::int32_t>()) return;
    chestIndex = arg.As<std::int32_t>();
    const DailyRewardConfigComponent& config = Config();
    // With an interval of 7, chest 2 would stand at day 14.
    Day = chestIndex * config.chestDayInterval;
    OnPropertyChanged("Day");
    CurrentState = DailyRewardExtensions::GetDailyRewardChestState(Meta(), chestIndex);
    OnPropertyChanged("CurrentState");
    Listen(holder, this);
    // Here the chest number is the seed, and the run is given a source, unlike that of a day cell.
    Rewards = PreviewRewards(DailyRewardExtensions::ChestVariant(config, chestIndex), chestIndex, "daily_reward_chest");
    OnPropertyChanged("Rewards");
}

void DailyRewardChestViewModel::Destroy() { Unregister(holder, this); }

void DailyRewardChestViewModel::OnAnyDailyReward(MetaEntity*, std::int32_t, std::int32_t, const Platform::DateTime&,
                                                 std::int32_t) {
    CurrentState = DailyRewardExtensions::GetDailyRewardChestState(Meta(), chestIndex);
    OnPropertyChanged("CurrentState");
}
