// Picking at a screen point through the camera entity, shared by the input systems.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

class GameContext;
class GameEntity;

struct InputPicking {
    static constexpr float PickRadius = 0.01f;

    static float SqrDistance(Platform::float2 a, Platform::float2 b) { return (a - b).sqrMagnitude(); }
    // The world point of a screen point through the camera entity; false without a camera entity.
    static bool WorldPoint(GameContext& game, Platform::float2 screen, Platform::float3& world);
    // The first entity under the point for which condition holds, or null.
    static GameEntity* Pick(GameContext& game, Platform::float2 screen, const std::function<bool(GameEntity&)>& condition);
    // Null for an empty id.
    static GameEntity* ByUid(GameContext& game, const std::string& uid);
};
