// Flat-topped hexagons in axial coordinates (q = x, r = y) of `tileSize` around `origin`. Objects
// of more than one cell are not supported when mapping world positions to cells.
#pragma once

#include "framework/grid/IObjectGridView.h"

class HexagonalGridView : public Zelt::Framework::Utils::IObjectGridView {
public:
    HexagonalGridView(Platform::float2 origin, Platform::int2 gridSize, float tileSize, Platform::float2 spacing);

    Platform::int2 GetGridPosition(Platform::float2 worldPosition, Platform::int2 size) const override;
    Platform::float2 GetWorldPosition(Platform::int2 gridPosition, Platform::int2 size) const override;
    Platform::float2 GetBoardSize() const override { return Platform::float2(gridSize); }
    Platform::float2 GetTileSize() const override { return {1.0f, 1.0f}; }
    Platform::float2 GetGridOrigin() const override { return origin; }
    Platform::int2 GetGridSize() const override { return gridSize; }

private:
    Platform::float2 origin;
    float tileSize;
    Platform::int2 gridSize;
    Platform::float2 spacing;  // kept for callers; the mapping does not use it
};
