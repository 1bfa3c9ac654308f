/*
 * Converts a pointer position to a viewport point by way of the board's world, so the offset can
 * be given in world units.
 */
#include "board/input/BoardPointer.h"

#include "board/entityview/ICameraController.h"
#include "board/input/InputExtensions.h"
#include "platform/engine/Camera.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameContext.h"
#include "world/game/GameEntity.h"

std::optional<Platform::float3> BoardPointer::ViewportPoint(Platform::float3 pointer, Platform::float3 offset) {
    GameEntity* cameraEntity = Contexts::sharedInstance().game->cameraEntity();
    // The entity, its component and its controller can each be missing, so all are tested before
    // Camera is called.
    Platform::Camera* camera = cameraEntity && cameraEntity->hasCamera() && cameraEntity->camera()->cameraController
                                   ? cameraEntity->camera()->cameraController->Camera()
                                   : nullptr;
    if (!camera) return std::nullopt;
    Platform::float3 world = InputExtensions::GetWorldPosition(*cameraEntity, pointer);
    world = {world.x + offset.x, world.y + offset.y, world.z + offset.z};
    // The UI canvases draw over the board's camera, so its viewport is the screen's.
    Platform::float3 viewport = camera->WorldToViewportPoint(world);
    // Depth is dropped because only the place on the screen matters to a canvas.
    viewport.z = 0;
    return viewport;
}
