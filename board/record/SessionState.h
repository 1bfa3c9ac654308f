// The steps of one game on the board; stored in the saved row as its number.
#pragma once

#include <cstdint>
#include <string>

enum class SessionState : std::int32_t {
    READY = 0,
    NEW_BLOCK = 1,
    MOVE_CHECK = 2,
    MOVING = 3,
    MERGE_CHECK = 4,
    MERGING = 5,
    SESSION_CHECK = 6,
    GAME_OVER = 7,
    END = 8,
};

// "READY", "GAME_OVER", ...; the number for a value outside the list.
std::string ToString(SessionState state);
// GAME_OVER and END both count as a finished game.
inline bool IsFinished(SessionState state) {
    return state == SessionState::GAME_OVER || state == SessionState::END;
}
