/*
 * Advances the camera entity's running move by one frame and replaces its position and size, until
 * the move's time is used up and the component is removed.
 */
#include "board/systems/CameraMoveSystem.h"

#include "platform/tween/Ease.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/contexts/Contexts.h"

CameraMoveSystem::CameraMoveSystem(Contexts& contexts, ITimeService* timeService)
    : game_(*contexts.game), timeService_(timeService ? timeService : GameServices::Time()) {}

void CameraMoveSystem::Execute() {
    GameEntity* camera = game_.cameraEntity();
    if (!camera || !camera->hasMoveCamera()) return;
    const float delta = timeService_->DeltaTime();
    // No time passed: no step, rather than 0 / 0 for a move of no length.
    if (delta == 0.f) return;
    auto* move = camera->moveCamera();
    const float t = move->currentDuration;
    const float d = move->duration;
    // Eases on the time before this frame: with a duration of 1, 0.5 elapsed and a delta of 0.25,
    // the progress is 0.5 and 0.75 is stored for the next frame.
    const float e = Easing::Interpolate(move->easeType, 0.f, 1.f, d > 0.f ? t / d : 1.f);
    move->currentDuration += delta;
    Platform::float3 position;
    float size;
    if (d <= 0.f || move->currentDuration / d >= 1.f) {
        // The last step takes the target itself, copied before the component is removed.
        position = move->targetPosition;
        size = move->targetZoom;
        camera->RemoveMoveCamera();
    } else {
        position = move->startPosition + (move->targetPosition - move->startPosition) * e;
        size = move->startZoom + e * (move->targetZoom - move->startZoom);
    }
    camera->ReplacePosition(position);
    camera->ReplaceOrtographicSize(size);
}
