/*
 * Steers the camera entity from input hooks and keeps the drag state between frames. OnDown
 * anchors the world point under the finger, OnUpdate moves the camera to keep that point there,
 * and OnUp hands over to the glide in OnExecute. OnPinch changes only the orthographic size. The
 * base runs the hooks before OnExecute, so the glide can begin in the frame of the release.
 */
#include "board/input/CameraDraggingSystem.h"

#include <cmath>

#include "board/input/InputExtensions.h"
#include "board/input/InputPicking.h"
#include "platform/engine/Time.h"
#include "platform/touch/TouchInput.h"
#include "world/contexts/Contexts.h"

using Platform::float2;
using Platform::float3;
using P = InputPicking;

CameraDraggingSystem::CameraDraggingSystem(Contexts& contexts)
    : AbstractInputSystem(contexts), gameContext(*contexts.game) {}

GameEntity* CameraDraggingSystem::SteerableCamera() const {
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera || camera->hasLockCamera() || !camera->hasCameraBounds() || camera->hasMoveCamera()) return nullptr;
    return camera;
}

void CameraDraggingSystem::OnDown(InputEntity& input) {
    GameEntity* camera = SteerableCamera();
    if (!camera || !camera->hasPosition()) return;
    const float2 point = input.inputData()->screenPosition;
    // Any draggable under the finger, blocked or not, keeps the board still.
    if (P::Pick(gameContext, point, [](GameEntity& e) { return e.isDraggable(); })) return;
    if (Platform::Touch::TouchInput::PointOverGui(point)) return;
    const float3 world = InputExtensions::GetWorldPosition(*camera, point);
    lastFingerWorldPosition = {world.x, world.y};
    lastFingerScreenPosition = point;
    inertialMovement = false;
    isDragging = true;
    // Clearing the step means a tap with no update in between has nothing to glide by.
    worldDelta = {0, 0};
    inertiaSpeed = 0;
}

void CameraDraggingSystem::OnUpdate(InputEntity& input) {
    if (!isDragging) return;
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera || !camera->hasPosition()) return;
    const float2 point = input.inputData()->screenPosition;
    const float3 w = InputExtensions::GetWorldPosition(*camera, point);
    inertialMovement = false;
    // The anchor stays the one taken at the press, since moving the camera brings it back under
    // the finger. If it was at x 2 and the finger now reads 2.5, the camera moves by -0.5.
    worldDelta = float2{w.x, w.y} - lastFingerWorldPosition;
    const float3 p = camera->position()->value;
    camera->ReplacePosition({p.x - worldDelta.x, p.y - worldDelta.y, p.z});
    // Unlike the world step, this is measured from the press, so the glide threshold tests the
    // whole drag.
    screenDelta = point - lastFingerScreenPosition;
}

void CameraDraggingSystem::OnUp(InputEntity&) {
    if (!isDragging) return;
    isDragging = false;
    inertialMovement = true;
    inertiaSpeed = 1;
}

void CameraDraggingSystem::OnPinch(InputEntity& input) {
    GameEntity* camera = SteerableCamera();
    if (!camera) return;
    const float current = camera->hasOrtographicSize() ? camera->ortographicSize()->value : 0.f;
    // Unscaled time keeps the zoom working while the game's time scale is zero. Without a size
    // component the sum starts from 0 and the clamp brings it into range.
    const float size = input.inputPinch()->delta * Platform::Time::unscaledDeltaTime() + current;
    camera->ReplaceOrtographicSize(camera->cameraBounds()->zoomBounds.Clamp(size));
}

void CameraDraggingSystem::OnExecute() {
    if (!inertialMovement) return;
    if (!(std::fabs(screenDelta.y) > InertiaStartThreshold || std::fabs(screenDelta.x) > InertiaStartThreshold)) return;
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera || !camera->hasPosition()) return;
    // The speed starts at 1 and falls below 0.001 after 73 divisions by 1.1, so the glide lasts 73
    // frames and covers about ten times the last world step.
    inertiaSpeed /= InertiaDivisor;
    const float3 p = camera->position()->value;
    camera->ReplacePosition({p.x - worldDelta.x * inertiaSpeed, p.y - worldDelta.y * inertiaSpeed, p.z});
    if (inertiaSpeed < InertiaStopSpeed) inertialMovement = false;
}
