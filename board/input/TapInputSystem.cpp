/*
 * Follows a press from OnDown to OnUp and flags the entity under it when the release is quick and
 * close enough. OnDown stores the entity's id, OnUpdate cancels on movement and OnUp decides.
 * previousUid outlives the press so that a second tap can pair with it, until OnExecute lets it
 * expire.
 */
#include "board/input/TapInputSystem.h"

#include "board/input/InputPicking.h"
#include "platform/engine/Time.h"
#include "platform/touch/TouchInput.h"
#include "shell/constants/Constants.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/contexts/Contexts.h"

using Platform::float2;
using Platform::float3;
using P = InputPicking;

TapInputSystem::TapInputSystem(Contexts& contexts, ITimeService* time)
    : AbstractInputSystem(contexts), gameContext(*contexts.game), timeService(time ? time : GameServices::Time()) {}

void TapInputSystem::OnDown(InputEntity& input) {
    const float2 point = input.inputData()->screenPosition;
    GameEntity* picked = P::Pick(gameContext, point, [](GameEntity& e) { return e.isTappable() && !e.hasBlocked(); });
    // Tracking needs an id to find the entity again on release, and a press over the GUI is not
    // meant for the board.
    if (!picked || !picked->hasUniqueId() || Platform::Touch::TouchInput::PointOverGui(point)) return;
    currentUid = picked->uniqueId()->id;
    startScreenPosition = point;
    trackDragging = true;
    downTime = Platform::Time::unscaledTime();
}

void TapInputSystem::OnUpdate(InputEntity& input) {
    if (!trackDragging) return;
    if (P::SqrDistance(startScreenPosition, input.inputData()->screenPosition) >= Constants::Input::DRAG_THRESHOLD_SQR())
        trackDragging = false;
}

void TapInputSystem::OnUp(InputEntity& input) {
    // The release point is tested too, as it may differ from the last update's.
    if (trackDragging && Platform::Time::unscaledTime() - downTime <= TapTimeLimit &&
        P::SqrDistance(startScreenPosition, input.inputData()->screenPosition) < Constants::Input::DRAG_THRESHOLD_SQR()) {
        if (GameEntity* entity = P::ByUid(gameContext, currentUid)) {
            entity->isTapped(true);
            doubleTapTimer = 0;
            if (!previousUid.empty() && previousUid == currentUid) {
                entity->isDoubleTapped(true);
                currentUid.clear();  // a third tap starts a new pair
            }
            // After a double tap this stores the empty id, which ends the pair.
            previousUid = currentUid;
        }
    }
    currentUid.clear();
    trackDragging = false;
}

void TapInputSystem::OnExecute() {
    if (previousUid.empty()) return;
    doubleTapTimer += timeService->DeltaTime();
    // A delay of exactly the threshold still counts as a double tap.
    if (doubleTapTimer > Constants::Input::DOUBLE_TAP_TIME_THRESHOLD) {
        doubleTapTimer = 0;
        previousUid.clear();
    }
}
