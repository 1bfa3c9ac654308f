// The record of one game on the board: run-time references to its views and input, and the
// fields saved as the row "session_data".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/record/MoveDirection.h"
#include "board/record/SessionState.h"
#include "platform/core/Math.h"
#include "platform/json/JsonObject.h"

class GridView;
class BlockView;
namespace Platform {
class Camera;
}
namespace Platform::Touch {
class Finger;
}

class SessionData {
public:
    // Run-time only, never saved.
    GridView* grid = nullptr;
    // [column][row]; null is an empty cell.
    std::vector<std::vector<BlockView*>> blocks;
    Platform::Camera* camera = nullptr;
    Platform::float2 inputStartPos{};
    Platform::float2 inputLastPos{};
    float inputStartTime = 0.0f;  // frame numbers
    float inputEndTime = 0.0f;
    Platform::Touch::Finger* currentFinger = nullptr;
    MoveDirection lastMoveDirection{};

    // Saved, in this order. [column][row] block levels, 0 = empty.
    std::vector<std::vector<std::int32_t>> simplifiedGridBlocks;
    SessionState state = SessionState::READY;
    std::int32_t sessionGameIndex = 1;
    bool isHighScoreAchieved = false;
    float duration = 0.0f;  // seconds of frame time played
    std::int32_t moves = 0;
    std::int32_t lastScore = 0;
    bool hasActiveGame = false;
    bool hasMerge = false;

    // Publishes SESSION_STATE_CHANGED and logs when the state changes; nothing when equal. The
    // publishing hook is set by the session code (the bus belongs to the board).
    void SetState(SessionState value);
    SessionState GetState() const { return state; }

    // Called by SetState after the state changed, before the log line. Empty by default.
    static void (*onStateChanged)(SessionData& data, SessionState state);
    // The level shown by a block view, for rebuilding simplifiedGridBlocks at a save; set by
    // the board's views. While unset, saves keep simplifiedGridBlocks as it is.
    static std::int32_t (*blockLevel)(const BlockView& view);
};

// The row form: the saved fields by name, in order. Reading checks every field's type and names
// the field that is wrong.
void to_json(Platform::Json::Json& json, const SessionData& data);
void from_json(const Platform::Json::Json& json, SessionData& data);
