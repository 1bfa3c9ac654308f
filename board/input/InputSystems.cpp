// The tap, drag and camera-drag input systems.
#include <algorithm>
#include <cmath>

#include "board/input/CameraDraggingSystem.h"
#include "board/input/DragInputSystem.h"
#include "board/input/InputExtensions.h"
#include "board/input/TapInputSystem.h"
#include "platform/engine/Time.h"
#include "platform/touch/TouchInput.h"
#include "shell/constants/Constants.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

using Platform::float2;
using Platform::float3;

namespace {
// In world units: small enough to act almost as a point test.
constexpr float PickRadius = 0.01f;

float SqrDistance(float2 a, float2 b) { return (a - b).sqrMagnitude(); }

// The world point of a screen point through the camera entity; none without a camera entity.
bool WorldPoint(GameContext& game, float2 screen, float3& world) {
    // On a false return world stays unwritten, so callers test the result before reading it.
    GameEntity* camera = game.cameraEntity();
    if (!camera) return false;
    world = InputExtensions::GetWorldPosition(*camera, screen);
    return true;
}

GameEntity* Pick(GameContext& game, float2 screen, const std::function<bool(GameEntity&)>& condition) {
    float3 world;
    if (!WorldPoint(game, screen, world)) return nullptr;
    return InputExtensions::GetObject<GameEntity>(world, condition, PickRadius);
}

GameEntity* ByUid(GameContext& game, const std::string& uid) {
    // An empty id means no press is being tracked, and is answered without a lookup.
    return uid.empty() ? nullptr : ContextsExtensions::GetEntityWithUniqueId(game, uid);
}
}  // namespace

// --- tap ---

TapInputSystem::TapInputSystem(Contexts& contexts, ITimeService* time)
    : AbstractInputSystem(contexts), gameContext(*contexts.game), timeService(time ? time : GameServices::Time()) {}

// Arms a possible tap. The press is kept as a unique id rather than a pointer, so an entity that
// goes away before the release is simply not found. A refused press leaves the state as it was,
// with tracking off since the last release.
void TapInputSystem::OnDown(InputEntity& input) {
    const float2 point = input.inputData()->screenPosition;
    GameEntity* picked = Pick(gameContext, point, [](GameEntity& e) { return e.isTappable() && !e.hasBlocked(); });
    if (!picked || !picked->hasUniqueId() || Platform::Touch::TouchInput::PointOverGui(point)) return;
    currentUid = picked->uniqueId()->id;
    startScreenPosition = point;
    trackDragging = true;
    downTime = Platform::Time::unscaledTime();
}

void TapInputSystem::OnUpdate(InputEntity& input) {
    if (!trackDragging) return;
    // Once the finger has gone this far the press cannot become a tap, even if it comes back.
    // Exactly at the threshold the tap is already lost, while a drag starts only beyond it.
    if (SqrDistance(startScreenPosition, input.inputData()->screenPosition) >= Constants::Input::DRAG_THRESHOLD_SQR())
        trackDragging = false;
}

void TapInputSystem::OnUp(InputEntity& input) {
    // The distance is measured again because the release point may differ from the one seen by the
    // last update.
    if (trackDragging && Platform::Time::unscaledTime() - downTime <= TapTimeLimit &&
        SqrDistance(startScreenPosition, input.inputData()->screenPosition) < Constants::Input::DRAG_THRESHOLD_SQR()) {
        if (GameEntity* entity = ByUid(gameContext, currentUid)) {
            entity->isTapped(true);
            // The double-tap window is counted from the latest tap.
            doubleTapTimer = 0;
            if (!previousUid.empty() && previousUid == currentUid) {
                entity->isDoubleTapped(true);
                previousUid.clear();
                // Clearing currentUid makes the assignment below store an empty id, so a third tap
                // starts a new pair. Taps A, A, A give tapped, double tapped, tapped; taps A, B, B
                // double tap B.
                currentUid.clear();
            }
            previousUid = currentUid;
        }
    }
    currentUid.clear();
    trackDragging = false;
}

// Closes the double-tap window. It runs on the time service's delta, whereas the length of a press
// is measured in unscaled time.
void TapInputSystem::OnExecute() {
    if (previousUid.empty()) return;
    doubleTapTimer += timeService->DeltaTime();
    if (doubleTapTimer > Constants::Input::DOUBLE_TAP_TIME_THRESHOLD) {
        doubleTapTimer = 0;
        previousUid.clear();
    }
}

// --- drag ---

DragInputSystem::DragInputSystem(Contexts& contexts) : AbstractInputSystem(contexts), gameContext(*contexts.game) {}

// Only arms a drag; the entity gets no flag until OnUpdate sees the finger pass the threshold.
void DragInputSystem::OnDown(InputEntity& input) {
    const float2 point = input.inputData()->screenPosition;
    GameEntity* picked = Pick(gameContext, point, [](GameEntity& e) { return e.isDraggable() && !e.hasBlocked(); });
    if (!picked || !picked->hasUniqueId() || Platform::Touch::TouchInput::PointOverGui(point)) return;
    currentUid = picked->uniqueId()->id;
    startScreenPosition = point;
    trackDragging = true;
}

void DragInputSystem::OnUpdate(InputEntity& input) {
    if (!trackDragging) return;
    const float2 point = input.inputData()->screenPosition;
    // Both sides are squared, which spares a square root. Pickup is flagged once per press because
    // dragging then stays true until the release.
    if (!dragging && SqrDistance(startScreenPosition, point) > Constants::Input::DRAG_THRESHOLD_SQR()) {
        if (GameEntity* entity = ByUid(gameContext, currentUid)) {
            entity->isPickup(true);
            dragging = true;
        } else {
            // The entity went away before it was picked up, so the rest of this press is ignored.
            trackDragging = false;
            currentUid.clear();
            return;
        }
    }
    if (!dragging) return;
    float3 world;
    // Looked up again on each update, since the entity may disappear in mid-drag. The update that
    // flags Pickup also reaches this point and sends the first drag position.
    GameEntity* entity = ByUid(gameContext, currentUid);
    if (entity && WorldPoint(gameContext, point, world)) entity->ReplaceDragging(point, {world.x, world.y});
}

void DragInputSystem::OnUp(InputEntity& input) {
    // A press that never passed the threshold was not picked up, so it gets no PutDown.
    if (dragging) {
        const float2 point = input.inputData()->screenPosition;
        float3 world;
        GameEntity* entity = ByUid(gameContext, currentUid);
        if (entity && WorldPoint(gameContext, point, world)) {
            // PutDown is set before Dragging is removed, so handlers of the removal can already
            // find the drop position.
            entity->ReplacePutDown(point, {world.x, world.y});
            if (entity->hasDragging()) entity->RemoveDragging();
        }
        dragging = false;
    }
    currentUid.clear();
    trackDragging = false;
}

// --- camera drag ---

CameraDraggingSystem::CameraDraggingSystem(Contexts& contexts)
    : AbstractInputSystem(contexts), gameContext(*contexts.game) {}

// The camera may be steered only with bounds set, no lock and no MoveCamera in progress. OnDown
// and OnPinch ask this; a drag already begun does not ask again.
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
    if (Pick(gameContext, point, [](GameEntity& e) { return e.isDraggable(); })) return;
    if (Platform::Touch::TouchInput::PointOverGui(point)) return;
    const float3 world = InputExtensions::GetWorldPosition(*camera, point);
    // The world point grabbed by the finger stays fixed for the whole press; OnUpdate keeps
    // bringing it back under the finger.
    lastFingerWorldPosition = {world.x, world.y};
    lastFingerScreenPosition = point;
    // A new press stops a running glide, and the zero delta keeps a press without movement from
    // gliding on release.
    inertialMovement = false;
    isDragging = true;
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
    // Moving the camera by the negated difference puts the grabbed point back under the finger.
    // With x 2 grabbed and the finger now over x 3, the camera moves by -1. The delta is therefore
    // the latest correction, not the whole drag, and serves as the glide's step.
    worldDelta = float2{w.x, w.y} - lastFingerWorldPosition;
    const float3 p = camera->position()->value;
    camera->ReplacePosition({p.x - worldDelta.x, p.y - worldDelta.y, p.z});
    // Measured from the press point, which only OnDown sets, so the glide threshold tests the net
    // travel of the press.
    screenDelta = point - lastFingerScreenPosition;
}

// Hands the last worldDelta over to OnExecute, which glides on from full speed.
void CameraDraggingSystem::OnUp(InputEntity&) {
    if (!isDragging) return;
    isDragging = false;
    inertialMovement = true;
    inertiaSpeed = 1;
}

void CameraDraggingSystem::OnPinch(InputEntity& input) {
    GameEntity* camera = SteerableCamera();
    if (!camera) return;
    // A missing size counts as 0 and is then brought into the zoom bounds by the clamp.
    const float current = camera->hasOrtographicSize() ? camera->ortographicSize()->value : 0.f;
    const float size = input.inputPinch()->delta * Platform::Time::unscaledDeltaTime() + current;
    // SteerableCamera has already made sure that cameraBounds exists.
    camera->ReplaceOrtographicSize(camera->cameraBounds()->zoomBounds.Clamp(size));
}

void CameraDraggingSystem::OnExecute() {
    if (!inertialMovement) return;
    // Travel beyond the threshold on either axis is enough for a glide.
    if (!(std::fabs(screenDelta.y) > InertiaStartThreshold || std::fabs(screenDelta.x) > InertiaStartThreshold)) return;
    GameEntity* camera = gameContext.cameraEntity();
    if (!camera || !camera->hasPosition()) return;
    // Divided before use, so even the first glide step is scaled. With a divisor of 2 the steps
    // would be 1/2, 1/4, 1/8 of worldDelta, until the speed falls below InertiaStopSpeed.
    inertiaSpeed /= InertiaDivisor;
    const float3 p = camera->position()->value;
    camera->ReplacePosition({p.x - worldDelta.x * inertiaSpeed, p.y - worldDelta.y * inertiaSpeed, p.z});
    if (inertiaSpeed < InertiaStopSpeed) inertialMovement = false;
}
