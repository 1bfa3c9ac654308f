/*
 * Links the main camera to a camera entity, whose position then drives the camera's controller.
 */
#include "board/systems/CameraSystem.h"

#include "board/views/CameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "world/contexts/Contexts.h"

void CameraSystem::Initialize() {
    Platform::Camera* main = Platform::Camera::main();
    // An entity that already exists is kept, so no second controller is added.
    if (!main || contexts_->game->cameraEntity()) return;
    auto* controller = main->gameObject()->AddComponent<CameraController>();
    controller->Init();
    contexts_->game->SetCamera(controller)->AddPosition({0, 0, -10});
}

void CameraSystem::Execute() {
    GameEntity* camera = contexts_->game->cameraEntity();
    if (!camera || !camera->hasPosition() || !camera->camera()->cameraController) return;
    // A copy: the shake offset moves the camera only and does not build up in the entity's
    // position.
    Platform::float3 p = camera->position()->value;
    if (camera->hasCameraShake()) {
        const Platform::float2 offset = camera->cameraShake()->position;
        p.x += offset.x;
        p.y += offset.y;
    }
    camera->camera()->cameraController->SetPosition(p);
}
