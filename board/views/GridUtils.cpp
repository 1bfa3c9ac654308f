/*
 * Converts between board cells and world points, picks free cells, reshapes integer matrices and
 * spawns blocks into a session. GetWorldPosition and GetGridPosition undo each other, so a change
 * of formula or sign in one needs its counterpart in the other. CreateNewBlock joins the parts: it
 * checks the cell, has ObjectUtils build the view, places it by GetWorldPosition and records it in
 * the session's blocks, the array GetRandomAvailablePosition searches.
 */
#include "board/views/GridUtils.h"

#include <cmath>
#include <string>

#include "board/record/SessionData.h"
#include "board/views/BlockView.h"
#include "board/views/GridData.h"
#include "board/views/GridView.h"
#include "board/views/ObjectUtils.h"
#include "framework/random/RandomUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
// The terms in n cancel out, which leaves pitch * cell: with tile 0.975, spacing 0.025 and n = 4,
// cell 3 gives 0.4875 + 4.5 - 1.9875 = 3.
float AxisWorld(int cell, int n, float tile, float spacing) {
    const float pitch = tile + spacing;
    return tile / 2 + pitch * static_cast<float>(2 * cell + n - 1) / 2 - (pitch * static_cast<float>(n) - spacing) / 2;
}

std::size_t Columns(const GridUtils::Matrix& matrix) {
    const std::size_t c = matrix.empty() ? 0 : matrix.front().size();
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        if (matrix[i].size() != c) {
            throw Platform::ArgumentException("matrix: entry " + std::to_string(i) + " has " +
                                              std::to_string(matrix[i].size()) + " values, entry 0 has " +
                                              std::to_string(c));
        }
    }
    return c;
}
}  // namespace

Platform::float2 GridUtils::GetWorldPosition(Platform::int2 cell, const GridData& data) {
    return {AxisWorld(cell.x, data.gridSize.x, data.tileSize.x, data.spacing.x) + data.origin.x,
            AxisWorld(cell.y, data.gridSize.y, data.tileSize.y, data.spacing.y) - data.origin.y};
}

Platform::int2 GridUtils::GetGridPosition(Platform::float2 world, const GridData& data) {
    const Platform::float2 t = data.tileSize, s = data.spacing, o = data.origin;
    // Cells are centred on their points, hence the added half tile; the gap after a tile counts as
    // part of that tile. Rounding must go down, not towards zero: x = -0.6 gives -0.1125 with the
    // default sizes, which floors to column -1, where a bare cast would report column 0.
    return {static_cast<int>(std::floor((world.x - o.x + t.x / 2) / (t.x + s.x))),
            static_cast<int>(std::floor((world.y + o.y + t.y / 2) / (t.y + s.y)))};
}

Platform::float2 GridUtils::GetCenterPosition(const GridData& data) {
    const Platform::float2 t = data.tileSize, s = data.spacing;
    const Platform::float2 size{static_cast<float>(data.gridSize.x), static_cast<float>(data.gridSize.y)};
    // With four default columns and origin 0 this is 3.975 / 2 - 0.4875 = 1.5, halfway between
    // columns 1 and 2.
    return data.origin + ((t + s) * size - s) / 2 - t / 2;
}

Platform::float2 GridUtils::GetBoardSize(Platform::int2 gridSize, Platform::float2 tileSize, Platform::float2 spacing) {
    return {(tileSize.x + spacing.x) * static_cast<float>(gridSize.x) - spacing.x,
            (tileSize.y + spacing.y) * static_cast<float>(gridSize.y) - spacing.y};
}

Platform::int2 GridUtils::GetRandomAvailablePosition(const SessionData& sessionData) {
    std::vector<Platform::int2> free;
    for (std::size_t x = 0; x < sessionData.blocks.size(); ++x)
        for (std::size_t y = 0; y < sessionData.blocks[x].size(); ++y)
            if (!sessionData.blocks[x][y]) free.emplace_back(static_cast<int>(x), static_cast<int>(y));
    // IsInGrid rejects this value, so CreateNewBlock throws if a caller passes it on without
    // checking for a full board.
    if (free.empty()) return {-1, -1};
    return Zelt::Framework::Utils::RandomUtils::RandomElement(free);
}

// For example {{1, 2}, {3, 4}} becomes {{3, 1}, {4, 2}}: the last row turns into the first column.
GridUtils::Matrix GridUtils::RotateMatrixClockwise(const Matrix& matrix) {
    const std::size_t r = matrix.size();
    const std::size_t c = Columns(matrix);
    Matrix result(c, std::vector<std::int32_t>(r));
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < c; ++j) result[j][r - 1 - i] = matrix[i][j];
    return result;
}

GridUtils::Matrix GridUtils::ExtendGrid(const Matrix& matrix, int scale) {
    if (scale < 0) throw Platform::ArgumentException("scale: must not be negative, got " + std::to_string(scale));
    const std::size_t c = Columns(matrix);
    const auto k = static_cast<std::size_t>(scale);
    if (k == 0) return {};
    Matrix result(matrix.size() * k, std::vector<std::int32_t>(c * k));
    // Integer division maps each target cell back to its source: at scale 2, {{1, 2}} becomes two
    // rows of 1, 1, 2, 2.
    for (std::size_t i = 0; i < result.size(); ++i)
        for (std::size_t j = 0; j < c * k; ++j) result[i][j] = matrix[i / k][j / k];
    return result;
}

// The bounds check uses the grid's size while the final write indexes sessionData.blocks, so that
// array must cover the whole grid. The write replaces whatever the cell held; pass a free cell.
void GridUtils::CreateNewBlock(SessionData& sessionData, Platform::int2 pos, std::int32_t val) {
    if (!sessionData.grid) throw Platform::InvalidOperationException("CreateNewBlock: the session has no board view");
    if (!IsInGrid(pos, sessionData.grid->data.gridSize)) {
        throw Platform::ArgumentOutOfRangeException("CreateNewBlock: cell (" + std::to_string(pos.x) + ", " +
                                                    std::to_string(pos.y) + ") is off the board");
    }
    BlockView* view = ObjectUtils::CreateBlock(BlockData(val, pos), sessionData.grid->data,
                                               sessionData.grid->transform(), false);
    // The cell is still null here, so it goes on counting as free.
    if (!view) return;
    const Platform::float2 world = GetWorldPosition(pos, sessionData.grid->data);
    view->transform()->position({world.x, world.y, 0});
    // Replaces the tile-sized scale set by CreateBlock and must come before the tween, which
    // starts from the current scale.
    view->transform()->localScale({0.1f, 0.1f, 0.1f});
    Platform::Tweening::Tweens::Scale(view->transform(), 1.0f, 0.2f)->SetEase(Easing::EaseType::BackOut);
    sessionData.blocks[static_cast<std::size_t>(pos.x)][static_cast<std::size_t>(pos.y)] = view;
}
