// The game's fixed names and numbers. A namespace rather than a struct so that the board adds
// its own group (Constants::Game) in its own file.
#pragma once

#include <vector>

namespace Constants {

namespace Input {
inline constexpr float DOUBLE_TAP_TIME_THRESHOLD = 0.3f;
// The engine's dots per inch, or 160 when it reports none.
float GetScreenDpi();
// Squared screen distance in pixels beyond which a touch is a drag; read on every call because
// the dpi can change with the window.
float DRAG_THRESHOLD_SQR();
}  // namespace Input

namespace Analytics {
inline constexpr const char* UI_CLICK = "ui_click";
inline constexpr const char* ECON_EARN = "econ_earn";
inline constexpr const char* ECON_SPEND = "econ_spend";
inline constexpr const char* FTUE = "ftue";
inline constexpr const char* LOAD_FUNNEL = "load_funnel";
inline constexpr const char* LEVEL_UP = "level_up";
inline constexpr const char* BOX_OPEN = "box_open";
inline constexpr const char* DAILY_REWARD = "daily_reward";
inline constexpr const char* TASK_COMPLETED = "task_completed";
inline constexpr const char* TASK_COMPLETE = "task_complete";
inline constexpr const char* GAME_START = "game_start";
inline constexpr const char* GAME_END = "game_end";
// Player levels whose completion is reported to attribution.
const std::vector<int>& LEVEL_COMPLETED_EVENT_LIST();
}  // namespace Analytics

namespace Currency {
inline constexpr const char* XP = "xp";
inline constexpr const char* ENERGY = "energy";
inline constexpr const char* GOLD = "gold";
inline constexpr const char* DIAMOND = "diamond";
inline constexpr const char* STAR = "star";
inline constexpr const char* NORMAL_KEY = "normal_key";
inline constexpr const char* GOLDEN_KEY = "golden_key";
// Every id above, in this order.
const std::vector<const char*>& All();
}  // namespace Currency

namespace Effects {
inline constexpr const char* SOUNDS_FOLDER = "Sounds/";
inline constexpr const char* UI = "UI/";
inline constexpr const char* MUSIC = "Music/";
inline constexpr const char* GAME = "Game/";
inline constexpr const char* BOARD_MUSIC = "Sounds/Music/Gameplay";
inline constexpr const char* META_MUSIC = "Sounds/Music/Home-Screen";
inline constexpr const char* TAP = "Sounds/UI/UI-Tap";
inline constexpr const char* TAP_BOOSTERS = "Sounds/UI/UI-Tap-Boosters";
inline constexpr const char* PACK_PURCHASED = "Sounds/UI/Pack-Purchased";
inline constexpr const char* COIN_PURCHASED = "Sounds/UI/Coin-Purchased";
inline constexpr const char* LEVEL_UP = "Sounds/UI/Level-Up";
inline constexpr const char* HAPTIC_LIGHT = "haptic_light";
inline constexpr const char* HAPTIC_MEDIUM = "haptic_medium";
inline constexpr const char* HAPTIC_HEAVY = "haptic_heavy";
inline constexpr const char* GAME_START = "Sounds/Game/GAME_START";
inline constexpr const char* SWIPE = "Sounds/Game/SWIPE";
inline constexpr const char* CAN_NOT_SWIPE = "Sounds/Game/CAN_NOT_SWIPE";
inline constexpr const char* MERGE = "Sounds/Game/MERGE";
inline constexpr const char* HIGHSCORE_ACHIEVED = "Sounds/Game/HIGHSCORE_ACHIEVED";
inline constexpr const char* GAME_OVER = "Sounds/Game/GAME_OVER";
}  // namespace Effects

namespace Notification {
inline constexpr const char* DAY_1 = "qm_notification_day_1";
inline constexpr const char* DAY_3 = "qm_notification_day_3";
inline constexpr const char* DAY_7 = "qm_notification_day_7";
inline constexpr const char* ENERGY_REFILL = "qm_notification_life_full";
}  // namespace Notification

namespace Level {
inline constexpr float REWARD_ANIMATION = 0.3f;
}  // namespace Level

namespace Color {
inline constexpr const char* BACKGROUND = "background";
inline constexpr const char* GRID_BLOCK = "grid_block";
inline constexpr const char* BLOCK = "block";
inline constexpr const char* GRID_BLOCK_HIGHLIGHT = "grid_block_highlight";
inline constexpr const char* CANT_PLACE_HIGHLIGHT = "cant_place_highlight";
inline constexpr const char* GRID_BORDER = "grid_border";
inline constexpr const char* GRID_BACKGROUND = "grid_background";
inline constexpr const char* GRID_PLACE_BACKGROUND = "place_highlight";
inline constexpr const char* GRID_CANT_PLACE_BACKGROUND = "cant_place_highlight";
inline constexpr const char* BLOCK_BORDER = "block_border";
}  // namespace Color

namespace Piece {
inline constexpr float selectedScale = 1.0f;
inline constexpr float unselectedScale = 0.5f;
// Seven shapes, rows of columns, 1 = filled.
const std::vector<std::vector<std::vector<int>>>& types();
}  // namespace Piece

}  // namespace Constants
