/*
 * Bounds arithmetic on integer cells, with valid coordinates running from 0 to size - 1 on each
 * axis. The neighbour search filters through the same bounds test, so a cell at the border gets a
 * shorter list.
 */
#include "framework/grid/GridUtils.h"

#include <algorithm>
#include <cstdlib>

namespace Zelt::Framework::Utils {

using Platform::int2;

bool GridUtils::IsInBounds(int2 bounds, int2 vector) {
    return vector.x >= 0 && vector.x < bounds.x && vector.y >= 0 && vector.y < bounds.y;
}

int2 GridUtils::ClampGridPosition(int2 position, int2 objSize, int2 gridSize) {
    const auto axis = [](int p, int s, int g) {
        int result = std::max(p, 0);
        const int farEdge = p + s - 1;
        // The overshoot past the last cell is taken off: position 8, size 3 in a grid of 10 ends
        // at 10, so the result is 7.
        if (farEdge > g - 1) result -= farEdge - (g - 1);
        return result;
    };
    return {axis(position.x, objSize.x, gridSize.x), axis(position.y, objSize.y, gridSize.y)};
}

std::vector<int2> GridUtils::GetAdjacentPositions(int2 gridSize, int2 cell, bool diagonal) {
    std::vector<int2> out;
    for (int x = cell.x - 1; x <= cell.x + 1; ++x) {
        for (int y = cell.y - 1; y <= cell.y + 1; ++y) {
            if (x == cell.x && y == cell.y) continue;
            if (!diagonal && std::abs(x - cell.x) + std::abs(y - cell.y) != 1) continue;
            if (IsInBounds(gridSize, {x, y})) out.push_back({x, y});
        }
    }
    return out;
}

}  // namespace Zelt::Framework::Utils
