// Conversions between the screen and the board's world through the game's camera entity (the
// Game entity with Camera and Position).
#pragma once

#include "platform/core/Math.h"

class GameEntity;

struct InputExtensions {
    // The world point under a screen point (pixels, y up) at the camera's depth; the z of the
    // argument is ignored. A camera entity without a camera gives the screen point unchanged.
    static Platform::float3 GetWorldPosition(const GameEntity& cameraEntity, Platform::float3 screenPosition);
};
