/*
 * Answers questions about the level table and prepares it at load time. Each look-up goes through
 * Levels, which fetches the table anew and gives null when there is nothing to read, and then
 * through RowOf, which clamps the level to an existing row. ParseConfig checks the rows and fills
 * the reward functions that a level-up later runs.
 */
#include "meta/level/PlayerLevelExtensions.h"

#include <algorithm>
#include <string>

#include "framework/script/ZeltScript.h"
#include "platform/core/Exceptions.h"
#include "shell/config/ConfigManager.h"
#include "world/contexts/Contexts.h"

using Zelt::Framework::Utils::ZeltScript::FunctionList;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

namespace {

// Folds a missing entry, component or list and an empty list into one null, so callers need a
// single test. The pointer is borrowed from the component and should not be stored.
const std::vector<PlayerLevelConfigComponent::Data>* Levels() {
    ConfigEntity* entry = ConfigManager::GetConfig(PlayerLevelExtensions::ConfigId);
    if (!entry || !entry->hasPlayerLevelConfig()) return nullptr;
    const auto& levels = entry->playerLevelConfig()->levels;
    return levels && !levels->empty() ? levels.get() : nullptr;
}

// Row index of a level: min(level, count) - 1, never below the first row.
std::size_t RowOf(int level, std::size_t count) {
    // With 10 rows, level 3 gives row 2, level 12 row 9 and level 0 row 0. The arithmetic is
    // signed because 0 - 1 would wrap in std::size_t; the count must be at least 1, which Levels
    // ensures.
    const long long clamped = std::min<long long>(level, static_cast<long long>(count)) - 1;
    return static_cast<std::size_t>(std::max<long long>(clamped, 0));
}

}  // namespace

int PlayerLevelExtensions::GetRequiredXpToLevelUp(int level) {
    const auto* levels = Levels();
    return levels ? (*levels)[RowOf(level, levels->size())].requiredXp : 0;
}

const PlayerLevelConfigComponent::Data* PlayerLevelExtensions::GetLevelData(int level) {
    const auto* levels = Levels();
    return levels ? &(*levels)[RowOf(level, levels->size())] : nullptr;
}

int PlayerLevelExtensions::GetTotalLevel() {
    const auto* levels = Levels();
    return levels ? static_cast<int>(levels->size()) : 0;
}

bool PlayerLevelExtensions::IsLevelMaxed() {
    MetaContext& meta = *Contexts::sharedInstance().meta;
    // Without a table the total is 0, so a player at any level from 0 up counts as maxed.
    return meta.hasPlayerLevel() && meta.playerLevel()->currentLevel >= GetTotalLevel();
}

void PlayerLevelExtensions::ParseConfig(PlayerLevelConfigComponent& config) {
    // Without a row every look-up would index an empty table.
    if (!config.levels || config.levels->empty()) throw Platform::FormatException("\"levels\" is empty");
    // A negative requirement would raise the level on any balance, one level every pass.
    for (std::size_t i = 0; i < config.levels->size(); ++i) {
        // Every row is checked before the first reward is parsed. A requirement of 0 is allowed,
        // and the message counts levels from 1.
        if (const int required = (*config.levels)[i].requiredXp; required < 0)
            throw Platform::FormatException("level " + std::to_string(i + 1) + ": \"requiredXp\" is " +
                                            std::to_string(required) + ", below 0");
    }
    for (auto& row : *config.levels) {
        // A row without reward text keeps rewardFunctions as it was, so users must test it for
        // null.
        if (!row.reward.empty())
            row.rewardFunctions = std::make_shared<FunctionList>(ZeltScript::ParseClosedFunctions(row.reward));
    }
}
