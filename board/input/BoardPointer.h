// The pointer over the board, for the UI's texts that start at it: the scene assembly hands this
// to FlyingObjectHelper, which sits below the board.
#pragma once

#include <optional>

#include "platform/core/Math.h"

struct BoardPointer {
    // The viewport point of the pointer's world point moved by `offset` in the board's world;
    // none while the camera entity has no camera.
    static std::optional<Platform::float3> ViewportPoint(Platform::float3 pointer, Platform::float3 offset);
};
