/*
 * Builds Move components that start at the entity's current position, for MoveSystem to play. The
 * speed variants first derive a duration through DurationFor, and each route checks its numbers
 * with Refused before replacing the Move.
 */
#include "board/moves/MoveExtensions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "framework/logging/Dbg.h"
#include "platform/core/Value.h"
#include "world/game/GameEntity.h"

namespace {
// A NaN or infinite duration would never arrive; a NaN goal would put the entity nowhere.
bool Refused(const GameEntity& entity, std::initializer_list<float> values) {
    // The first bad value is logged and ends the check.
    for (float value : values) {
        if (std::isfinite(value)) continue;
        Zelt::Framework::Utils::Dbg::LogError("Move of " + entity.ToString() + " refused: " +
                                              Platform::FormatDouble(value) + " is not a finite number");
        return true;
    }
    return false;
}
}  // namespace

float MoveExtensions::DurationFor(float distance, float speed, float maxDuration) {
    const float duration = distance / (speed == 0.f ? 1.f : speed);
    // Distance 6 at speed 3 gives 2, capped to 1.5 by a maximum of 1.5 and left at 2 by a maximum
    // of -1. A NaN duration must stay the first argument: std::min then returns it, and Refused
    // can catch it.
    return maxDuration >= 0.f ? std::min(duration, maxDuration) : duration;
}

void MoveExtensions::AddMove(GameEntity& entity, Platform::float3 target, float duration, Easing::EaseType easeType,
                             bool bezier) {
    if (!entity.hasPosition() || Refused(entity, {target.x, target.y, target.z, duration})) return;
    // Replacing a running Move restarts it from where the entity stands now, with no time elapsed.
    entity.ReplaceMove(entity.position()->value, target, nullptr, duration, 0.f, easeType, bezier);
}

void MoveExtensions::AddMoveWithSpeed(GameEntity& entity, Platform::float3 target, float speed, float maxDuration,
                                      Easing::EaseType easeType, bool bezier) {
    if (!entity.hasPosition()) return;
    const float distance = (target - entity.position()->value).magnitude();
    AddMove(entity, target, DurationFor(distance, speed, maxDuration), easeType, bezier);
}

void MoveExtensions::AddMoveWithSpeed(GameEntity& entity, GameEntity& targetEntity, Platform::float3 offset,
                                      float speed, float maxDuration, Easing::EaseType easeType, bool bezier) {
    if (!entity.hasPosition() || !targetEntity.hasPosition()) return;
    const Platform::float3 start = entity.position()->value;
    // The duration is fixed from the distance at the start, without the offset, however the target
    // moves later.
    const float distance = (targetEntity.position()->value - start).magnitude();
    const float duration = DurationFor(distance, speed, maxDuration);
    if (Refused(entity, {offset.x, offset.y, offset.z, duration})) return;
    // With a target entity the goal slot carries the offset, which MoveSystem adds to the target's
    // position.
    entity.ReplaceMove(start, offset, &targetEntity, duration, 0.f, easeType, bezier);
}
