#include "meta/level/PlayerLevelUpSystem.h"

#include <algorithm>
#include <string>

#include "devtools/entries/ConsoleEntries.h"
#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/level/PlayerLevelExtensions.h"
#include "meta/rewards/RewardHelper.h"
#include "meta/services/MetaServices.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/effects/EffectHandlerService.h"
#include "ui/views/UIViews.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaMatcher.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

PlayerLevelUpSystem::PlayerLevelUpSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.meta, MetaMatcher::Currency().Added()), meta_(*contexts.meta) {}

bool PlayerLevelUpSystem::Filter(MetaEntity& entity) {
    return entity.hasUniqueId() && entity.uniqueId()->id == XpCurrency;
}

void PlayerLevelUpSystem::Execute(std::vector<MetaEntity*>&) {
    if (!meta_.hasPlayerLevel()) {
        Platform::Log::Error("PlayerLevel is missing; the level cannot rise");
        return;
    }
    const int level = meta_.playerLevel()->currentLevel;
    const int required = PlayerLevelExtensions::GetRequiredXpToLevelUp(level);
    const int total = PlayerLevelExtensions::GetTotalLevel();
    if (level >= total || !CurrencyExtensions::CanAfford(meta_, XpCurrency, required)) return;

    CurrencyExtensions::SpendCurrency(meta_, XpCurrency, required);
    meta_.ReplacePlayerLevel(level + 1);
    if (auto* analytics = MetaServices::Analytics()) analytics->SendLevelUp();

    FunctionData data;
    data.source = "player_level_up";
    if (const auto* row = PlayerLevelExtensions::GetLevelData(level); row && row->rewardFunctions) {
        for (const auto& function : *row->rewardFunctions) function->Execute(data);
    }
    auto rewards = RewardHelper::GetRewardData(&data, nullptr);
    UIViews::PopupShortcut<LevelUpPopupProperties>::Edit setRewards =
        [rewards, level](std::shared_ptr<LevelUpPopupProperties> p) {
            p->rewards = rewards;
            p->level = level + 1;
            return p;
        };
    // Queued: a second level gained while the popup shows gets a popup of its own once the first
    // has closed, rather than replacing the first one's rewards (whose coins would never fly).
    UIViews::Popup::LevelUp.Queue(setRewards);
    if (auto* effects = MetaServices::Effects()) effects->PlayAudio(LevelUpSound, 1, 1);

    // At the last level the balance is kept full, so the bar reads complete.
    if (level + 1 == total) {
        CurrencyExtensions::AddCurrency(meta_, XpCurrency, PlayerLevelExtensions::GetRequiredXpToLevelUp(total));
    }
}

int PlayerLevelUpSystem::SetPlayerLevel() {
    MetaContext& meta = *Contexts::sharedInstance().meta;
    return meta.hasPlayerLevel() ? meta.playerLevel()->currentLevel : 0;
}

void PlayerLevelUpSystem::SetPlayerLevel(int level) {
    // Thrown, so the console reports the refusal as a failed command.
    if (level < 1)
        throw Platform::ArgumentOutOfRangeException("player_level: the level must be 1 or more, got " +
                                                    std::to_string(level));
    Contexts::sharedInstance().meta->ReplacePlayerLevel(level);
}

double PlayerLevelUpSystem::RequiredXpForLevels(int level, int count) {
    if (count <= 0) return 0;
    const int total = PlayerLevelExtensions::GetTotalLevel();
    if (total <= 0) return 0;
    const int first = std::max(level, 1);
    // Rows the table still has from `first` on, then the last row for the rest: no loop over
    // a count that the console may give as large as it likes.
    const long long inTable = std::clamp<long long>(static_cast<long long>(total) - first + 1, 0, count);
    double sum = 0;
    for (long long i = 0; i < inTable; ++i)
        sum += PlayerLevelExtensions::GetRequiredXpToLevelUp(first + static_cast<int>(i));
    sum += static_cast<double>(count - inTable) * PlayerLevelExtensions::GetRequiredXpToLevelUp(total);
    return sum;
}

void PlayerLevelUpSystem::LevelUpPlayer(int count) {
    MetaContext& meta = *Contexts::sharedInstance().meta;
    if (!meta.hasPlayerLevel()) {
        Platform::Log::Error("level_up: there is no player level");
        return;
    }
    if (count <= 0) return;
    CurrencyExtensions::AddCurrency(meta, XpCurrency, RequiredXpForLevels(meta.playerLevel()->currentLevel, count));
}

ZELT_CONSOLE_ENTRIES(player_level) {
    r.Command<&PlayerLevelUpSystem::LevelUpPlayer>("level_up", "LevelUpPlayer").Param("count");
    r.Property<static_cast<int (*)()>(&PlayerLevelUpSystem::SetPlayerLevel),
               static_cast<void (*)(int)>(&PlayerLevelUpSystem::SetPlayerLevel)>("player_level");
}
