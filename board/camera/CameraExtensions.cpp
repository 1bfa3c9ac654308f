/*
 * Writes requests as components on the game's single camera entity and moves nothing itself. Locks
 * are a counter held in one component, a shake is a component whose duration can only be raised
 * here, and a move is a component holding start, goal and duration. MoveCamera works out a
 * duration from a speed and hands over to MoveCameraWithDuration, which checks the numbers and
 * stores the move.
 */
#include "board/camera/CameraExtensions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "board/moves/MoveExtensions.h"
#include "framework/logging/Dbg.h"
#include "platform/core/Value.h"
#include "world/game/GameContext.h"

namespace {
// A camera without a size reads as 0, so a zoom from it starts at 0.
float Size(GameEntity& camera) { return camera.hasOrtographicSize() ? camera.ortographicSize()->value : 0.f; }
Platform::float3 Position(GameEntity& camera) { return camera.hasPosition() ? camera.position()->value : Platform::float3{}; }

// A NaN or infinite time would never end; a NaN goal would put the camera nowhere.
bool Refused(const char* what, std::initializer_list<float> values) {
    // Stops at the first bad value, so a refused request logs one line even when several values
    // are bad.
    for (float value : values) {
        if (std::isfinite(value)) continue;
        Zelt::Framework::Utils::Dbg::LogError(std::string(what) + " refused: " + Platform::FormatDouble(value) +
                                              " is not a finite number");
        return true;
    }
    return false;
}
}  // namespace

void CameraExtensions::LockCamera(GameContext& gameContext) {
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera) return;
    if (camera->hasLockCamera()) {
        ++camera->lockCamera()->counter;
    } else {
        // The first lock creates the component with a count of 1; later ones raise the count, and
        // each needs its own unlock.
        camera->AddLockCamera(1);
    }
}

void CameraExtensions::UnlockCamera(GameContext& gameContext) {
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera || !camera->hasLockCamera()) return;
    // Two locks give 2: the first unlock leaves 1 and the camera stays locked, the second reaches
    // 0 and removes the component.
    if (--camera->lockCamera()->counter <= 0) camera->RemoveLockCamera();
}

void CameraExtensions::ShakeCamera(GameContext& gameContext, float duration) {
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera || Refused("ShakeCamera", {duration})) return;
    if (!camera->hasCameraShake()) {
        camera->AddCameraShake({0, 0}, duration);
    } else if (duration > camera->cameraShake()->duration) {
        camera->cameraShake()->duration = duration;
    }
}

void CameraExtensions::MoveCameraWithDuration(GameContext& gameContext, Platform::float3 position, float zoom,
                                              float duration, Easing::EaseType easeType) {
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera || Refused("MoveCamera", {position.x, position.y, position.z, zoom, duration})) return;
    // Start position and size are read at the moment of the call, so a move that replaces another
    // one sets out from where the camera stands now.
    camera->ReplaceMoveCamera(Position(*camera), position, Size(*camera), zoom, duration, 0.f, easeType);
}

void CameraExtensions::MoveCamera(GameContext& gameContext, Platform::float3 position, float zoom, float speed,
                                  float maxDuration, Easing::EaseType easeType) {
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera) return;
    const Platform::float3 from = Position(*camera);
    const Platform::float3 target{position.x, position.y, from.z};
    // At speed 3 a distance of 6 takes 2 seconds and a zoom change of 3 takes 1, so both run over
    // 2 seconds; with a maxDuration of 1.5 the move time is cut to 1.5.
    const float moveTime = MoveExtensions::DurationFor((target - from).magnitude(), speed, maxDuration);
    const float zoomTime = MoveExtensions::DurationFor(std::fabs(zoom - Size(*camera)), speed, maxDuration);
    // The finite check happens in this call. It sees the camera's z in place of the caller's, so a
    // bad position.z does not refuse the move.
    MoveCameraWithDuration(gameContext, target, zoom, std::max(moveTime, zoomTime), easeType);
}
