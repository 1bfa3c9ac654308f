/*
 * Turns a press on an unblocked draggable into pickup, dragging and put-down components on that
 * entity. OnDown only remembers a candidate, OnUpdate starts the drag past the threshold, and OnUp
 * ends it. The entity is held by id and looked up again at each use, since it may vanish between
 * frames.
 */
#include "board/input/DragInputSystem.h"

#include "board/input/InputPicking.h"
#include "platform/touch/TouchInput.h"
#include "shell/constants/Constants.h"
#include "world/contexts/Contexts.h"

using Platform::float2;
using Platform::float3;
using P = InputPicking;

DragInputSystem::DragInputSystem(Contexts& contexts) : AbstractInputSystem(contexts), gameContext(*contexts.game) {}

void DragInputSystem::OnDown(InputEntity& input) {
    const float2 point = input.inputData()->screenPosition;
    GameEntity* picked = P::Pick(gameContext, point, [](GameEntity& e) { return e.isDraggable() && !e.hasBlocked(); });
    if (!picked || !picked->hasUniqueId() || Platform::Touch::TouchInput::PointOverGui(point)) return;
    currentUid = picked->uniqueId()->id;
    startScreenPosition = point;
    trackDragging = true;
}

void DragInputSystem::OnUpdate(InputEntity& input) {
    if (!trackDragging) return;
    const float2 point = input.inputData()->screenPosition;
    // Squared distances avoid a square root. The test applies only until the drag starts, so
    // returning to the start point does not cancel it.
    if (!dragging && P::SqrDistance(startScreenPosition, point) > Constants::Input::DRAG_THRESHOLD_SQR()) {
        if (GameEntity* entity = P::ByUid(gameContext, currentUid)) {
            entity->isPickup(true);
            dragging = true;
        } else {
            // The candidate is gone, so tracking ends here and later updates are ignored until the
            // next press.
            trackDragging = false;
            currentUid.clear();
            return;
        }
    }
    if (!dragging) return;
    float3 world;
    GameEntity* entity = P::ByUid(gameContext, currentUid);
    if (entity && P::WorldPoint(gameContext, point, world)) entity->ReplaceDragging(point, {world.x, world.y});
}

void DragInputSystem::OnUp(InputEntity& input) {
    // A release before the threshold leaves the entity untouched, so a tap produces no put-down.
    if (dragging) {
        const float2 point = input.inputData()->screenPosition;
        float3 world;
        GameEntity* entity = P::ByUid(gameContext, currentUid);
        if (entity && P::WorldPoint(gameContext, point, world)) {
            entity->ReplacePutDown(point, {world.x, world.y});
            if (entity->hasDragging()) entity->RemoveDragging();
        }
        dragging = false;
    }
    currentUid.clear();
    trackDragging = false;
}
