/*
 * Runs a camera shake from frame to frame and removes it when its time is up.
 */
#include "board/systems/CameraShakeSystem.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/contexts/Contexts.h"

namespace {
float FrameTime() {
    // The engine's own frame time stands in when the game's time service cannot be had.
    if (GameServices::IsInitialized()) {
        try {
            return GameServices::Time()->DeltaTime();
        } catch (const std::exception&) {
        }
    }
    return Platform::Time::deltaTime();
}
}  // namespace

void CameraShakeSystem::Execute() {
    GameEntity* camera = contexts_->game->cameraEntity();
    if (!camera || !camera->hasCameraShake()) return;
    auto* shake = camera->cameraShake();
    shake->duration -= FrameTime();
    if (shake->duration <= 0) {
        camera->RemoveCameraShake();
        return;
    }
    // At most 0.075 from the centre, as the random point lies within a unit circle.
    shake->position = Platform::Random::insideUnitCircle() * Strength;
}
