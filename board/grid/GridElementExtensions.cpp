/*
 * Places elements on cell grids and finds room for new ones. Positions are stored as three
 * integers, x and y for the cell and z for the layer, and the small readers and writers here
 * convert between that form and a cell plus a layer. The search in GetClosestEmptyGridCell joins
 * the other helpers: it clamps the wanted anchor, expands over adjacent cells, and tests the
 * footprint from GetGridPositions with IsAllGridCellsEmpty. Bounds, clamping and adjacency are
 * delegated to GridUtils.
 */
#include "board/grid/GridElementExtensions.h"

#include <algorithm>
#include <deque>

#include "framework/grid/GridUtils.h"
#include "framework/logging/Dbg.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/game/GameContext.h"
#include "world/game/GameEntity.h"

using Platform::int2;
using Zelt::Framework::Utils::Dbg;

// Offsets run around the centre starting at (1, 0), and the centre itself is absent, which
// IsNeighbour relies on.
const std::array<int2, 8> GridElementExtensions::Neighbours = {
    int2{1, 0}, int2{1, 1}, int2{0, 1}, int2{-1, 1}, int2{-1, 0}, int2{-1, -1}, int2{0, -1}, int2{1, -1}};
const std::array<int2, 4> GridElementExtensions::DiagonalNeighbours = {int2{1, 1}, int2{1, -1}, int2{-1, -1},
                                                                       int2{-1, 1}};
const std::array<int2, 4> GridElementExtensions::NeighboursWithoutDiagonal = {int2{0, 1}, int2{1, 0}, int2{0, -1},
                                                                              int2{-1, 0}};

namespace {
bool Lists(const std::vector<int2>& cells, int2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}
}  // namespace

void GridElementExtensions::AddGridElement(GameEntity& entity, std::int32_t gridId, std::int32_t layer, int2 position,
                                           int2 size) {
    entity.AddGridElementSize(size);
    entity.AddGridElementDefinition(gridId);
    entity.AddGridElementPosition({position.x, position.y, layer});
}

void GridElementExtensions::AddGridElementPosition(GameEntity& entity, std::int32_t layer, int2 position) {
    entity.AddGridElementPosition({position.x, position.y, layer});
}

void GridElementExtensions::ReplaceGridElementPosition(GameEntity& entity, std::int32_t layer, int2 position) {
    entity.ReplaceGridElementPosition({position.x, position.y, layer});
}

void GridElementExtensions::ReplaceGridElementPosition(GameEntity& entity, int2 position) {
    // The entity must already have a grid position, because the layer is read from it without a
    // check.
    ReplaceGridElementPosition(entity, entity.gridElementPosition()->position.z, position);
}

int2 GridElementExtensions::GetGridElementSize(const GameEntity& entity) {
    return entity.hasGridElementSize() ? entity.gridElementSize()->size : int2{1, 1};
}

std::int32_t GridElementExtensions::GetGridLayer(const GridElementPositionComponent& component) {
    return component.position.z;
}

int2 GridElementExtensions::GetGridPosition(const GridElementPositionComponent& component) {
    return {component.position.x, component.position.y};
}

// Position is the corner with the smallest x and y. For (3, 5) and size (2, 2) the result is (3,
// 5), (4, 5), (3, 6), (4, 6). A zero or negative side gives an empty list.
std::vector<int2> GridElementExtensions::GetGridPositions(int2 position, int2 size) {
    std::vector<int2> cells;
    for (int i = 0; i < size.y; ++i)
        for (int j = 0; j < size.x; ++j) cells.push_back({position.x + j, position.y + i});
    return cells;
}

// Diagonal contact counts, but a cell is not its own neighbour. From (2, 3), the cell (3, 4)
// differs by (1, 1) and matches, while (4, 3) differs by (2, 0) and does not.
bool GridElementExtensions::IsNeighbour(int2 a, int2 b) {
    const int2 d{b.x - a.x, b.y - a.y};
    return std::find(Neighbours.begin(), Neighbours.end(), d) != Neighbours.end();
}

// The grid's own helpers; the element helpers keep their names for the callers of either.
bool GridElementExtensions::IsInBounds(int2 bounds, int2 cell) { return Zelt::Framework::Utils::GridUtils::IsInBounds(bounds, cell); }

int2 GridElementExtensions::ClampGridPosition(int2 position, int2 size, int2 gridSize) {
    return Zelt::Framework::Utils::GridUtils::ClampGridPosition(position, size, gridSize);
}

std::vector<int2> GridElementExtensions::GetAdjacentPositions(int2 gridSize, int2 cell, bool diagonal) {
    return Zelt::Framework::Utils::GridUtils::GetAdjacentPositions(gridSize, cell, diagonal);
}

bool GridElementExtensions::IsAllGridCellsEmpty(GameContext& gameContext, const std::vector<int2>& cells,
                                                const std::vector<int2>* occupied, const std::vector<int2>* empty,
                                                std::int32_t gridId) {
    // One failing cell rejects the whole footprint, and an empty list of cells passes.
    for (const int2 cell : cells) {
        // Ground is required first, so neither list can make up for a cell that has no layer 0
        // entity.
        if (ContextsExtensions::GetEntityAtGridCell(gameContext, gridId, 0, cell) == nullptr) return false;
        // This test comes before the layer 1 test, so a cell named in both lists is rejected.
        // Callers can use the first list to reserve cells that no entity stands on yet.
        if (occupied && Lists(*occupied, cell)) return false;
        // The second list only excuses an element standing on the cell, for example one that is
        // about to move away.
        if (ContextsExtensions::GetEntityAtGridCell(gameContext, gridId, 1, cell) != nullptr &&
            !(empty && Lists(*empty, cell)))
            return false;
    }
    return true;
}

std::optional<int2> GridElementExtensions::GetClosestEmptyGridCell(GameContext& gameContext, std::int32_t gridId,
                                                                   int2 position, int2 size,
                                                                   const std::vector<int2>* occupied,
                                                                   const std::vector<int2>* empty) {
    GameEntity* grid = ContextsExtensions::GetEntityWithGrid(gameContext, gridId);
    if (grid == nullptr) {
        Dbg::LogError("No grid with id " + std::to_string(gridId));
        return std::nullopt;
    }
    const int2 gridSize = grid->grid()->size;
    // Clamping gives the search a start inside the grid even when the wanted position lies outside
    // it.
    std::deque<int2> queue{ClampGridPosition(position, size, gridSize)};
    std::vector<int2> visited;
    // Cells leave the queue in order of their step count from the start, and a diagonal counts as
    // one step. From (4, 4), the cell (5, 5) is therefore tried before (6, 4). Among cells at the
    // same distance, the order of GetAdjacentPositions decides.
    while (!queue.empty()) {
        const int2 cell = queue.front();
        queue.pop_front();
        visited.push_back(cell);
        // Only the starting anchor was clamped for the footprint. A later anchor near the edge may
        // overhang the grid, and the ground test on the overhanging cells is what turns it down.
        if (IsAllGridCellsEmpty(gameContext, GetGridPositions(cell, size), occupied, empty, gridId)) return cell;
        for (const int2 next : GetAdjacentPositions(gridSize, cell, true)) {
            // Skipping cells already visited or waiting means each anchor is tested once, so the
            // search ends when the grid is exhausted. Both scans are linear, so the cost grows
            // quickly on large grids.
            if (Lists(visited, next) || std::find(queue.begin(), queue.end(), next) != queue.end()) continue;
            queue.push_back(next);
        }
    }
    return std::nullopt;
}
