// Cell helpers of the framework's grids (not the board game's own GridUtils).
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace Zelt::Framework::Utils {

struct GridUtils {
    static bool IsInBounds(Platform::int2 bounds, Platform::int2 vector);
    // Moves an object of `objSize` cells so that it starts at or after 0 and its far edge lies in
    // the grid; an object larger than the grid is not handled specially.
    static Platform::int2 ClampGridPosition(Platform::int2 position, Platform::int2 objSize, Platform::int2 gridSize);
    // The cells around `cell` inside the grid, by x then y; only the four orthogonal ones
    // without `diagonal`.
    static std::vector<Platform::int2> GetAdjacentPositions(Platform::int2 gridSize, Platform::int2 cell, bool diagonal);
};

}  // namespace Zelt::Framework::Utils
