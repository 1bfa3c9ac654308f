#include "board/input/InputExtensions.h"

#include "board/views/ICameraController.h"
#include "platform/engine/Camera.h"
#include "world/game/GameEntity.h"

Platform::float3 InputExtensions::GetWorldPosition(const GameEntity& cameraEntity, Platform::float3 screenPosition) {
    if (!cameraEntity.hasCamera() || !cameraEntity.camera()->cameraController) return screenPosition;
    Platform::Camera* camera = cameraEntity.camera()->cameraController->Camera();
    if (!camera) return screenPosition;
    const float depth = cameraEntity.hasPosition() ? -cameraEntity.position()->value.z : 0.f;
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}
