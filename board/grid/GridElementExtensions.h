// Grid elements on cell grids: adding, reading and moving them, cell helpers, and the search for
// the closest free place of a footprint. Layer 0 is the ground, layer 1 what stands on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

class GameContext;
class GameEntity;
class GridElementPositionComponent;

struct GridElementExtensions {
    static const std::array<Platform::int2, 8> Neighbours;
    static const std::array<Platform::int2, 4> DiagonalNeighbours;
    static const std::array<Platform::int2, 4> NeighboursWithoutDiagonal;

    // Size, then definition, then position: the element enters the index with the last.
    static void AddGridElement(GameEntity& entity, std::int32_t gridId, std::int32_t layer, Platform::int2 position,
                               Platform::int2 size);
    static void AddGridElementPosition(GameEntity& entity, std::int32_t layer, Platform::int2 position);
    static void ReplaceGridElementPosition(GameEntity& entity, std::int32_t layer, Platform::int2 position);
    // Keeps the entity's current layer.
    static void ReplaceGridElementPosition(GameEntity& entity, Platform::int2 position);

    // (1, 1) without GridElementSize.
    static Platform::int2 GetGridElementSize(const GameEntity& entity);
    static std::int32_t GetGridLayer(const GridElementPositionComponent& component);
    static Platform::int2 GetGridPosition(const GridElementPositionComponent& component);

    // (x + j, y + i), row by row.
    static std::vector<Platform::int2> GetGridPositions(Platform::int2 position, Platform::int2 size);
    static bool IsNeighbour(Platform::int2 a, Platform::int2 b);
    static bool IsInBounds(Platform::int2 bounds, Platform::int2 cell);
    // The anchor moved so that the footprint lies inside the grid (overhang from the unclamped anchor).
    static Platform::int2 ClampGridPosition(Platform::int2 position, Platform::int2 size, Platform::int2 gridSize);
    // Around cell inside the grid, x outer, y inner; diagonals only when asked.
    static std::vector<Platform::int2> GetAdjacentPositions(Platform::int2 gridSize, Platform::int2 cell, bool diagonal);

    // Every cell has ground, is not listed in `occupied`, and carries no layer-1 element unless
    // `empty` lists it. Either list may be null.
    static bool IsAllGridCellsEmpty(GameContext& gameContext, const std::vector<Platform::int2>& cells,
                                    const std::vector<Platform::int2>* occupied,
                                    const std::vector<Platform::int2>* empty, std::int32_t gridId);
    // Breadth-first from the clamped anchor; none when no place fits, and none with an error line
    // when the grid does not exist.
    static std::optional<Platform::int2> GetClosestEmptyGridCell(GameContext& gameContext, std::int32_t gridId,
                                                                 Platform::int2 position, Platform::int2 size,
                                                                 const std::vector<Platform::int2>* occupied = nullptr,
                                                                 const std::vector<Platform::int2>* empty = nullptr);
};
