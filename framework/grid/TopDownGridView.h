// Rectangular cells of `tileSize` with `spacing` between them, centred on `origin`. The y axis
// takes the origin with the opposite sign, in both directions.
#pragma once

#include "framework/grid/IObjectGridView.h"

namespace Zelt::Framework::Utils {

class TopDownGridView : public IObjectGridView {
public:
    TopDownGridView(Platform::float2 origin, Platform::int2 gridSize, Platform::float2 tileSize, Platform::float2 spacing);

    Platform::int2 GetGridPosition(Platform::float2 worldPosition, Platform::int2 size) const override;
    Platform::float2 GetWorldPosition(Platform::int2 gridPosition, Platform::int2 size) const override;
    Platform::float2 GetBoardSize() const override;
    Platform::float2 GetTileSize() const override { return tileSize; }
    Platform::float2 GetGridOrigin() const override { return origin; }
    Platform::int2 GetGridSize() const override { return gridSize; }

private:
    Platform::float2 origin;
    Platform::int2 gridSize;
    Platform::float2 tileSize;
    Platform::float2 spacing;
};

}  // namespace Zelt::Framework::Utils
