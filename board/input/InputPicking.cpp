/*
 * Turns a screen point into a world point and searches for an entity within PickRadius of it, so
 * without a camera entity nothing is picked.
 */
#include "board/input/InputPicking.h"

#include "board/input/InputExtensions.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/game/GameContext.h"

// On false, world is left unwritten and must not be read.
bool InputPicking::WorldPoint(GameContext& game, Platform::float2 screen, Platform::float3& world) {
    GameEntity* camera = game.cameraEntity();
    if (!camera) return false;
    world = InputExtensions::GetWorldPosition(*camera, screen);
    return true;
}

GameEntity* InputPicking::Pick(GameContext& game, Platform::float2 screen,
                               const std::function<bool(GameEntity&)>& condition) {
    Platform::float3 world;
    if (!WorldPoint(game, screen, world)) return nullptr;
    return InputExtensions::GetObject<GameEntity>(world, condition, PickRadius);
}

// A cleared id is answered here, without a lookup.
GameEntity* InputPicking::ByUid(GameContext& game, const std::string& uid) {
    return uid.empty() ? nullptr : ContextsExtensions::GetEntityWithUniqueId(game, uid);
}
