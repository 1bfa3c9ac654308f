// The board's geometry, built by the session, and its 16 background tiles.
#pragma once

#include <vector>

#include "platform/core/Math.h"

class BlockView;

struct GridData {
    Platform::int2 gridSize{4, 4};  // columns, rows
    Platform::float2 tileSize{0.975f, 0.975f};
    Platform::float2 spacing{0.025f, 0.025f};
    Platform::float2 origin{0.0f, 0.0f};
    // [column][row]: the background tiles, not the playing blocks.
    std::vector<std::vector<BlockView*>> blocks;
};
