// Tweened moves of Game entities: a Move from the current position to a goal (or to a moving
// target entity), played by MoveSystem. A move whose duration or goal is not finite is refused
// with an error line (it would never arrive, or go nowhere).
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/EaseType.h"

class GameEntity;

struct MoveExtensions {
    // Nothing without Position.
    static void AddMove(GameEntity& entity, Platform::float3 target, float duration, Easing::EaseType easeType,
                        bool bezier = false);
    // duration = distance / speed (a speed of 0 counts as 1), capped at maxDuration when that is >= 0.
    static void AddMoveWithSpeed(GameEntity& entity, Platform::float3 target, float speed, float maxDuration,
                                 Easing::EaseType easeType, bool bezier = false);
    // Follows the target entity: the goal is its position + offset every frame. Nothing unless
    // both have Position.
    static void AddMoveWithSpeed(GameEntity& entity, GameEntity& targetEntity, Platform::float3 offset, float speed,
                                 float maxDuration, Easing::EaseType easeType, bool bezier = false);

    static float DurationFor(float distance, float speed, float maxDuration);
};
