#include "board/moves/MoveExtensions.h"

#include <algorithm>

#include "world/game/GameEntity.h"

float MoveExtensions::DurationFor(float distance, float speed, float maxDuration) {
    const float duration = distance / (speed == 0.f ? 1.f : speed);
    return maxDuration >= 0.f ? std::min(duration, maxDuration) : duration;
}

void MoveExtensions::AddMove(GameEntity& entity, Platform::float3 target, float duration, Easing::EaseType easeType,
                             bool bezier) {
    if (!entity.hasPosition()) return;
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
    const float distance = (targetEntity.position()->value - start).magnitude();
    entity.ReplaceMove(start, offset, &targetEntity, DurationFor(distance, speed, maxDuration), 0.f, easeType, bezier);
}
