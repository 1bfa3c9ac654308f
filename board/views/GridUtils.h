// Cell geometry of the board (cell to world and back, board size and centre), the random free
// cell, integer-matrix helpers, and placing a popped-in block view.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

struct GridData;
class SessionData;

struct GridUtils {
    // [first index][second index]; rows of the outer vector must be of equal length.
    using Matrix = std::vector<std::vector<std::int32_t>>;

    // Cell (x, y) stands at world (x, y) with the board constants.
    static Platform::float2 GetWorldPosition(Platform::int2 cell, const GridData& data);
    // The cell covering a world point; points off the board give cells off the board.
    static Platform::int2 GetGridPosition(Platform::float2 worldPosition, const GridData& data);
    static Platform::float2 GetCenterPosition(const GridData& data);
    static Platform::float2 GetBoardSize(Platform::int2 gridSize, Platform::float2 tileSize, Platform::float2 spacing);
    // A uniformly chosen cell whose block is null (columns outer, rows inner), or (-1, -1).
    static Platform::int2 GetRandomAvailablePosition(const SessionData& sessionData);
    static bool IsInGrid(Platform::int2 point, Platform::int2 gridSize) {
        return point.x >= 0 && point.x < gridSize.x && point.y >= 0 && point.y < gridSize.y;
    }

    // R x C in, C x R out: result[j][R - 1 - i] = matrix[i][j]. Ragged input throws ArgumentException.
    static Matrix RotateMatrixClockwise(const Matrix& matrix);
    // Every entry becomes a scale x scale block; scale 0 gives an empty matrix, a negative one
    // throws ArgumentException.
    static Matrix ExtendGrid(const Matrix& matrix, int scale);

    // A block view of level `val` on `pos` that pops in from 0.1 to full size; it changes neither
    // the score nor the saved levels.
    static void CreateNewBlock(SessionData& sessionData, Platform::int2 pos, std::int32_t val);
};
