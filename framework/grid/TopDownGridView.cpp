/*
 * Maps grid cells to world positions and back. Both directions step by the pitch, tile plus
 * spacing, and measure from half the board size, so they must change together.
 */
#include "framework/grid/TopDownGridView.h"

#include <cmath>

namespace Zelt::Framework::Utils {

using Platform::float2;
using Platform::int2;

TopDownGridView::TopDownGridView(float2 origin, int2 gridSize, float2 tileSize, float2 spacing)
    : origin(origin), gridSize(gridSize), tileSize(tileSize), spacing(spacing) {}

float2 TopDownGridView::GetBoardSize() const {
    const float2 pitch = tileSize + spacing;
    // The last tile has no gap after it, so one spacing comes off.
    return pitch * float2(gridSize) - spacing;
}

float2 TopDownGridView::GetWorldPosition(int2 position, int2 size) const {
    const float2 pitch = tileSize + spacing;
    // Four tiles of 1 spaced 0.5 give a board of 5.5, so cell 0 is centred at 0.5 - 2.75 = -2.25.
    const float2 w = tileSize / 2.0f + float2(position * 2 + size - int2::one()) * pitch / 2.0f - GetBoardSize() / 2.0f;
    return {w.x + origin.x, w.y - origin.y};
}

int2 TopDownGridView::GetGridPosition(float2 worldPosition, int2 size) const {
    const float2 pitch = tileSize + spacing;
    const float2 board = GetBoardSize();
    const float x = (board.x / 2 + worldPosition.x - static_cast<float>(size.x - 1) * pitch.x / 2 - origin.x) / pitch.x;
    const float y = (board.y / 2 + worldPosition.y - static_cast<float>(size.y - 1) * pitch.y / 2 + origin.y) / pitch.y;
    // A bare cast would pull points just outside the low edge into cell 0; floor gives -1.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

}  // namespace Zelt::Framework::Utils
