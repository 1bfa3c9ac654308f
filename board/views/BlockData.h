// One block's record, owned by its block view: its level, its cell and, during a move, where it
// travels and what happens on arrival.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"

struct BlockData {
    static constexpr const char* MOVE = "move";
    static constexpr const char* MERGE = "merge";

    std::int32_t value = 0;  // level; 0 is a background tile
    Platform::int2 gridPosition{0, 0};
    Platform::int2 targetPosition{-1, -1};  // (-1, -1): not moving
    std::string targetAction;                // "", "move" or "merge"

    BlockData() = default;
    BlockData(std::int32_t level, Platform::int2 cell) : value(level), gridPosition(cell) {}
};
