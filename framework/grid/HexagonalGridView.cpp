/*
 * Maps between world positions and hexagon cells with two linear formulas that invert each other
 * for single-cell objects; the world-to-cell direction then rounds to a whole hexagon.
 */
#include "framework/grid/HexagonalGridView.h"

#include "framework/grid/HexagonalGridHelper.h"
#include "framework/logging/Dbg.h"

using Platform::float2;
using Platform::int2;

namespace {
constexpr float TwoThirds = 0.6666667f;
constexpr float Sqrt3Over3 = 0.57735026f;
constexpr float OneThird = 0.33333334f;
constexpr float Sqrt3Over2 = 0.8660254f;
constexpr float Sqrt3 = 1.7320508f;
}  // namespace

HexagonalGridView::HexagonalGridView(float2 origin, int2 gridSize, float tileSize, float2 spacing)
    : origin(origin), tileSize(tileSize), gridSize(gridSize), spacing(spacing) {}

int2 HexagonalGridView::GetGridPosition(float2 worldPosition, int2 size) const {
    // A larger size is only logged; the result is still computed as for one cell.
    if (size.x > 1 || size.y > 1)
        Zelt::Framework::Utils::Dbg::LogError("Different objects sizes are not implemented in hexagonal grid view!");
    const float dx = worldPosition.x - origin.x;
    const float dy = worldPosition.y - origin.y;
    // With origin (0, 0) and tileSize 2, world (3, 5.196) gives q = 1 and r = (3 - 1) / 2 = 1.
    const float q = dx * TwoThirds / tileSize;
    const float r = (dy * Sqrt3Over3 - dx * OneThird) / tileSize;
    const float2 rounded = HexagonalGridHelper::HexRound({q, r});
    return {static_cast<int>(rounded.x), static_cast<int>(rounded.y)};
}

float2 HexagonalGridView::GetWorldPosition(int2 gridPosition, int2 size) const {
    // For size (1, 1) the offset is zero and the rotation changes nothing; size (2, 1) adds (0.5,
    // 0), which the rotation turns into (0.5, -0.5).
    const float2 c = float2(gridPosition) + float2(size - int2::one()) / 2.0f;
    const float2 v = HexagonalGridHelper::Rotate60Axial(c, float2(gridPosition));
    return {origin.x + tileSize * 1.5f * v.x, origin.y + tileSize * (Sqrt3Over2 * v.x + Sqrt3 * v.y)};
}
