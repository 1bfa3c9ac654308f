/*
 * Moves the single DailyReward component through its life: created at the unlock level, advanced
 * by a day, and marked as claimed for days and chests. Each system reacts to a change in the meta
 * context, and the request-driven ones lower their flag before anything else. A claim copies the
 * component, writes the new claimed index and only then runs the rewards through GrantEach. The
 * day advances only after the open day is claimed, so missed dates do not pile up.
 */
#include "meta/daily/DailyRewardSystems.h"

#include <memory>
#include <string>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/daily/DailyRewardExtensions.h"
#include "meta/rewards/RewardPass.h"
#include "meta/services/MetaServices.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "ui/views/UIHelper.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaMatcher.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

namespace {

// The functions run in list order on the same data, so a later one sees what earlier ones left in
// it.
void Run(const Zelt::Framework::Utils::ZeltScript::FunctionList& functions, FunctionData& data) {
    for (const auto& function : functions) function->Execute(data);
}

// Runs the reward functions of every index from `first` to `last`, each seeded with its index;
// `sent(index, summary so far)` follows each, and what they gave together shows at the end.
template <typename Variant, typename Sent>
void GrantEach(int first, int last, const char* source, Variant variant, Sent sent) {
    // One summary spans the whole range, while each index gets fresh FunctionData, so no seed or
    // result leaks from one index into the next.
    RewardPass summary;
    for (int index = first; index <= last; ++index) {
        FunctionData data;
        // The same number that DayVariant or ChestVariant used as the seed for picking the
        // variant.
        data.seed = index;
        data.source = source;
        Run(variant(index), data);
        // Folded before the callback, so the summary it receives already includes this index.
        summary.Fold(data);
        sent(index, summary);
    }
    UIHelper::ShowRewardPopup("", summary.Contexts());
}

}  // namespace

UnlockDailyRewardSystem::UnlockDailyRewardSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::PlayerLevel().Added()),
      meta_(*contexts.meta),
      config_(*contexts.config) {}

// The entity is ignored because the question concerns the context: once DailyReward exists, level
// changes no longer matter here.
bool UnlockDailyRewardSystem::Filter(MetaEntity&) { return !meta_.hasDailyReward(); }

void UnlockDailyRewardSystem::Execute(std::vector<MetaEntity*>&) {
    // Repeats the filter's test, because setting the component again would wipe the player's
    // progress.
    if (!meta_.hasPlayerLevel() || meta_.hasDailyReward()) return;
    const auto* config = config_.dailyRewardConfig();
    if (!config) {
        Platform::Log::Error("There is no DailyRewardConfig; the daily rewards stay locked");
        return;
    }
    if (meta_.playerLevel()->currentLevel >= config->unlockLevel) {
        // Day 0 is open and -1 marks no day as claimed, so the first day can be claimed at once.
        // The two indices differ, which also keeps DailyRewardSystem from advancing before that
        // claim.
        meta_.SetDailyReward(0, -1, Platform::DateTime::MinValue(), 0);
    }
}

DailyRewardSystem::DailyRewardSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::RefreshDailyRewardDay().Added()), meta_(*contexts.meta) {}

void DailyRewardSystem::Execute(std::vector<MetaEntity*>& entities) {
    // Lowered before the early returns, so a refused request does not leave the flag up and a
    // later one can raise it again.
    for (MetaEntity* entity : entities) entity->isRefreshDailyRewardDay(false);
    if (!meta_.hasDailyReward()) return;
    const auto reward = *meta_.dailyReward();
    // An unclaimed day holds the calendar still; it has to be claimed before the next one opens.
    if (reward.dayIndex != reward.lastClaimedDayIndex) return;
    const Platform::DateTime today = Platform::DateTime::UtcNow().Date();
    // Both sides are cut to midnight, so the date counts and not 24 hours: a claim at 23:50 allows
    // the advance at 00:10. An absence of five days still opens one day, and a clock set back
    // opens none.
    if ((today - reward.lastClaimedDate.Date()).TotalDays() < 1) return;
    meta_.ReplaceDailyReward(reward.dayIndex + 1, reward.lastClaimedDayIndex, reward.lastClaimedDate,
                             reward.lastClaimedChestIndex);
}

ClaimDailyRewardSystem::ClaimDailyRewardSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::ClaimDailyReward().Added()),
      meta_(*contexts.meta),
      config_(*contexts.config) {}

void ClaimDailyRewardSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) entity->isClaimDailyReward(false);
    if (!meta_.hasDailyReward()) return;
    const auto reward = *meta_.dailyReward();
    if (reward.lastClaimedDayIndex == reward.dayIndex) return;
    // Fetched before the state changes, so a missing configuration throws while the day is still
    // unclaimed.
    const DailyRewardConfigComponent& config = DailyRewardExtensions::Config(config_);
    const int first = reward.lastClaimedDayIndex + 1;
    const int last = reward.dayIndex;
    // Recorded before the rewards run, so a repeated request during them finds nothing left, and a
    // reward that throws does not make the day claimable again.
    meta_.ReplaceDailyReward(reward.dayIndex, reward.dayIndex, Platform::DateTime::UtcNow(),
                             reward.lastClaimedChestIndex);

    // The explicit reference return type matters: a plain lambda would return the function list by
    // value and copy it.
    GrantEach(first, last, "daily_reward",
              [&](int day) -> const auto& { return DailyRewardExtensions::DayVariant(config, day); },
              [](int day, const RewardPass&) {
                  if (auto* analytics = MetaServices::Analytics()) analytics->SendDailyRewardEvent(day);
              });
}

ClaimDailyRewardChestSystem::ClaimDailyRewardChestSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::ClaimDailyRewardChest().Added()),
      meta_(*contexts.meta),
      config_(*contexts.config) {}

void ClaimDailyRewardChestSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) entity->isClaimDailyRewardChest(false);
    if (!meta_.hasDailyReward()) return;
    const auto reward = *meta_.dailyReward();
    const DailyRewardConfigComponent& config = DailyRewardExtensions::Config(config_);
    // With an interval of 7, dayIndex 20 reaches chest 3; if chest 1 was the last claimed, chests
    // 2 and 3 are granted together.
    const int reached = DailyRewardExtensions::ChestsReached(reward.dayIndex, config.chestDayInterval);
    if (reward.lastClaimedChestIndex >= reached) return;
    meta_.ReplaceDailyReward(reward.dayIndex, reward.lastClaimedDayIndex, Platform::DateTime::UtcNow(), reached);

    // The copy taken above still holds the old chest index after the replace, and the range starts
    // from it.
    GrantEach(reward.lastClaimedChestIndex + 1, reached, "daily_reward_chest",
              [&](int chest) -> const auto& { return DailyRewardExtensions::ChestVariant(config, chest); },
              [](int chest, const RewardPass& summary) {
                  if (auto* analytics = MetaServices::Analytics())
                      analytics->SendBoxOpenEvent("chest_" + std::to_string(chest), "daily_reward_chest",
                                                  summary.Totals());
              });
}

// The unlock is added first, since the other three return early until DailyReward exists.
DailyRewardSystems::DailyRewardSystems(Contexts& contexts) : Feature("DailyRewardSystems") {
    Add(std::make_unique<UnlockDailyRewardSystem>(contexts));
    Add(std::make_unique<DailyRewardSystem>(contexts));
    Add(std::make_unique<ClaimDailyRewardSystem>(contexts));
    Add(std::make_unique<ClaimDailyRewardChestSystem>(contexts));
}
