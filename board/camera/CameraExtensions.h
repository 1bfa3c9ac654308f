// Gameplay's handles on the camera entity: a counted lock against panning and zooming, a shake
// request, and an animated move to a position and zoom. Each does nothing without a camera entity;
// a shake or move whose time, goal or zoom is not finite is refused with an error line.
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/EaseType.h"

class GameContext;

struct CameraExtensions {
    static void LockCamera(GameContext& gameContext);
    // Extra unlocks are ignored.
    static void UnlockCamera(GameContext& gameContext);
    // A shorter request during a longer shake changes nothing.
    static void ShakeCamera(GameContext& gameContext, float duration);
    static void MoveCameraWithDuration(GameContext& gameContext, Platform::float3 position, float zoom, float duration,
                                       Easing::EaseType easeType);
    // Keeps the camera's own z. Move time and zoom time at the speed (0 counts as 1), each capped
    // at maxDuration when that is >= 0; the longer one is the duration.
    static void MoveCamera(GameContext& gameContext, Platform::float3 position, float zoom, float speed,
                           float maxDuration, Easing::EaseType easeType);
};
