// The mapping between grid cells and world positions of an object grid.
#pragma once

#include "platform/core/Math.h"

namespace Zelt::Framework::Utils {

class IObjectGridView {
public:
    virtual ~IObjectGridView() = default;
    // The cell of an object of `size` cells whose centre is at `worldPosition`.
    virtual Platform::int2 GetGridPosition(Platform::float2 worldPosition, Platform::int2 size) const = 0;
    // The centre of an object of `size` cells placed at `gridPosition`.
    virtual Platform::float2 GetWorldPosition(Platform::int2 gridPosition, Platform::int2 size) const = 0;
    virtual Platform::float2 GetBoardSize() const = 0;
    virtual Platform::float2 GetTileSize() const = 0;
    virtual Platform::float2 GetGridOrigin() const = 0;
    virtual Platform::int2 GetGridSize() const = 0;
};

}  // namespace Zelt::Framework::Utils
