// Look-ups of the level table, the configuration entry "player_level_data".
#pragma once

#include "world/config/ConfigComponents.h"

struct PlayerLevelExtensions {
    static constexpr const char* ConfigId = "player_level_data";

    // requiredXp of the level's row; a level above the table reads its last row, one below 1
    // its first. 0 without a table.
    static int GetRequiredXpToLevelUp(int level);
    // The level's row, clamped like GetRequiredXpToLevelUp; null without a table.
    static const PlayerLevelConfigComponent::Data* GetLevelData(int level);
    // The number of rows; 0 without a table.
    static int GetTotalLevel();
    // PlayerLevel.currentLevel >= the number of rows; false without the holder.
    static bool IsLevelMaxed();

    // The configuration's parse step: parses each row's reward and refuses an empty table.
    static void ParseConfig(PlayerLevelConfigComponent& config);
};
