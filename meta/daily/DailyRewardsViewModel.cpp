/*
 * Mirrors the DailyReward component into bindable properties and turns button presses into request
 * flags on its entity. Initialize publishes the first values and registers a listener entity; from
 * then on OnAnyDailyReward refreshes the lists, while Update only drives the countdown.
 * UpdateLists rebuilds a list only when its week or page changes, using currentWeek and
 * currentChestSet as memory. The view model never alters the counters itself: the claim systems
 * do, and the change comes back through the listener.
 */
#include "meta/daily/DailyRewardsViewModel.h"

#include "shell/constants/TimeHelper.h"
#include "ui/views/UIViews.h"
#include "world/config/ConfigContext.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"

namespace {
MetaContext& Meta() { return *Contexts::sharedInstance().meta; }
// Gives 0 without a configuration instead of throwing, which UpdateLists takes as a sign to skip
// the chest part.
int Interval() {
    const auto* config = Contexts::sharedInstance().config->dailyRewardConfig();
    return config ? config->chestDayInterval : 0;
}
}  // namespace

// Inside a destructor the call resolves to this class's own Destroy. Running it after an earlier
// Destroy is harmless, as the hold is already reset.
DailyRewardsViewModel::~DailyRewardsViewModel() { Destroy(); }

void DailyRewardsViewModel::Initialize(const Platform::Value&) {
    // No real week or page equals INT_MIN, so the first UpdateLists after this rebuilds both
    // lists.
    currentWeek = INT_MIN;
    currentChestSet = INT_MIN;
    MetaContext& meta = Meta();
    if (meta.hasDailyReward()) {
        UpdateLists();
        UpdateRemainingTime();
        CurrentDay = meta.dailyReward()->dayIndex + 1;
        OnPropertyChanged("CurrentDay");
    }
    IsUnlocked = meta.hasDailyReward();
    OnPropertyChanged("IsUnlocked");
    // A second Initialize without Destroy keeps the existing listener, so a change is not reported
    // twice.
    if (!metaListener.Live()) {
        MetaEntity* listener = meta.CreateEntity();
        metaListener.Set(listener);
        listener->AddAnyDailyRewardListener(this);
    }
}

void DailyRewardsViewModel::Destroy() {
    // The listener entity goes with this view; the context may already have been reset.
    if (MetaEntity* listener = metaListener.Live()) listener->Destroy();
    metaListener.Reset();
}

void DailyRewardsViewModel::Update() {
    if (!Meta().hasDailyReward()) return;
    const Platform::DateTime now = Platform::DateTime::UtcNow();
    // Refreshes when the clock's second changes. The elapsed time is tested too, because the same
    // second one minute later would otherwise look unchanged.
    if (now.Second() == lastDate.Second() && (now - lastDate).TotalSeconds() < 1) return;
    lastDate = now;
    UpdateRemainingTime();
}

void DailyRewardsViewModel::OnAnyDailyReward(MetaEntity*, std::int32_t dayIndex, std::int32_t,
                                             const Platform::DateTime&, std::int32_t) {
    IsUnlocked = Meta().hasDailyReward();
    OnPropertyChanged("IsUnlocked");
    UpdateLists();
    CurrentDay = dayIndex + 1;
    OnPropertyChanged("CurrentDay");
}

void DailyRewardsViewModel::UpdateLists() {
    MetaContext& meta = Meta();
    if (!meta.hasDailyReward()) return;
    const auto& reward = *meta.dailyReward();
    const int interval = Interval();
    // Follows the next day to claim, or the last claimed one when nothing is open. With day 6
    // claimed, the page stays on week 0 while dayIndex is 6 and turns to week 1 when it becomes 7.
    const int week =
        (reward.dayIndex != reward.lastClaimedDayIndex ? reward.lastClaimedDayIndex + 1 : reward.lastClaimedDayIndex) /
        DaysPerWeek;
    if (week != currentWeek) {
        currentWeek = week;
        if (!Rewards) Rewards = std::make_shared<Zelt::UI::BindingList>();
        Rewards->clear();
        for (int day = week * DaysPerWeek; day < (week + 1) * DaysPerWeek; ++day) {
            const int listTemplate = day % DaysPerWeek == DaysPerWeek - 1 ? 1 : 0;
            Rewards->push_back(Platform::Value(
                std::make_shared<Zelt::UI::UIListBinder::ListBindingIndexData>(Platform::Value(day), listTemplate)));
        }
        OnPropertyChanged("Rewards");
    }
    // Leaves before the divisions below; the chest list and progress keep their last values.
    if (interval <= 0) return;
    const int claimed = reward.lastClaimedChestIndex;
    // The page stays on a chest just claimed until the next one is reached.
    const int page = (claimed == (reward.dayIndex + interval) / interval ? claimed - 1 : claimed) / ChestsPerPage;
    if (page != currentChestSet) {
        currentChestSet = page;
        if (!Chests) Chests = std::make_shared<Zelt::UI::BindingList>();
        Chests->clear();
        for (int chest = page * ChestsPerPage + 1; chest <= page * ChestsPerPage + ChestsPerPage; ++chest)
            Chests->push_back(Platform::Value(chest));
        OnPropertyChanged("Chests");
    }
    // Counted in chests with a fraction, relative to the page: an interval of 7 and dayIndex 13 on
    // page 0 give (14 / 7 - 0) / 5 = 0.4.
    ChestProgression = static_cast<float>(
        ((reward.dayIndex + 1) / static_cast<double>(interval) - page * ChestsPerPage) / ChestsPerPage);
    OnPropertyChanged("ChestProgression");
}

void DailyRewardsViewModel::UpdateRemainingTime() {
    const Platform::DateTime now = Platform::DateTime::UtcNow();
    const Platform::DateTime nextDay = now.Date().AddDays(1);
    const std::string text = TimeHelper::FormatTimeChars((nextDay - now).TotalSeconds(), true, 2);
    // Bindings are notified only when the visible text differs, not on every refresh.
    if (text == RemainingTime) return;
    RemainingTime = text;
    OnPropertyChanged("RemainingTime");
}

void DailyRewardsViewModel::ClaimDayRewards() {
    // Only raises the flag; ClaimDailyRewardSystem does the granting. Before the unlock there is
    // no holder and the press does nothing.
    if (MetaEntity* holder = Meta().dailyRewardEntity()) holder->isClaimDailyReward(true);
}

void DailyRewardsViewModel::ClaimChestRewards() {
    if (MetaEntity* holder = Meta().dailyRewardEntity()) holder->isClaimDailyRewardChest(true);
}

void DailyRewardsViewModel::OpenPopup() { UIViews::Popup::DailyReward.Show(); }
