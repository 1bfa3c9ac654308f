/*
 * Gives each session state its name as text, which SessionData uses in its log line.
 */
#include "board/record/SessionState.h"

std::string ToString(SessionState state) {
    switch (state) {
        case SessionState::READY: return "READY";
        case SessionState::NEW_BLOCK: return "NEW_BLOCK";
        case SessionState::MOVE_CHECK: return "MOVE_CHECK";
        case SessionState::MOVING: return "MOVING";
        case SessionState::MERGE_CHECK: return "MERGE_CHECK";
        case SessionState::MERGING: return "MERGING";
        case SessionState::SESSION_CHECK: return "SESSION_CHECK";
        case SessionState::GAME_OVER: return "GAME_OVER";
        case SessionState::END: return "END";
    }
    // Reached only by a number cast from outside the enum: 12 comes back as "12".
    return std::to_string(static_cast<std::int32_t>(state));
}
