/*
 * While enabled, the touch callbacks each create a fresh Input entity holding a finger's last and
 * current screen position, marked as down, update, up or pinch. currentFinger is the state they
 * share: a finger down claims it, later updates and ups are compared with it, and null means that
 * no press is open. A pinch neither reads nor changes it.
 */
#include "board/systems/InputController.h"

#include "platform/core/Math.h"
#include "platform/touch/Finger.h"
#include "platform/touch/TouchInput.h"
#include "world/contexts/Contexts.h"

using Platform::Touch::Finger;
using Platform::Touch::TouchInput;

void InputController::OnEnable() {
    TouchInput::onFingerDown().Add<&InputController::OnFingerDown>(this);
    TouchInput::onFingerUpdate().Add<&InputController::OnFingerUpdate>(this);
    TouchInput::onFingerUp().Add<&InputController::OnFingerUp>(this);
    TouchInput::onGesture().Add<&InputController::OnGesture>(this);
}

void InputController::OnDisable() {
    TouchInput::onFingerDown().Remove<&InputController::OnFingerDown>(this);
    TouchInput::onFingerUpdate().Remove<&InputController::OnFingerUpdate>(this);
    TouchInput::onFingerUp().Remove<&InputController::OnFingerUp>(this);
    TouchInput::onGesture().Remove<&InputController::OnGesture>(this);
}

InputEntity* InputController::CreateInputEntity(const Finger& finger) {
    InputEntity* entity = Contexts::sharedInstance().input->CreateEntity();
    entity->AddInputData(finger.lastScreenPosition, finger.screenPosition);
    return entity;
}

void InputController::OnFingerDown(Finger* finger) {
    if (currentFinger) return;
    currentFinger = finger;
    CreateInputEntity(*finger)->isInputDown(true);
}

void InputController::OnFingerUpdate(Finger* finger) {
    // Once a press has ended, movement is dropped until the next finger down, even from a finger
    // that is still on the screen.
    if (!currentFinger) return;
    if (finger == currentFinger) {
        CreateInputEntity(*finger)->isInputUpdate(true);
        return;
    }
    // A second finger moving ends the press.
    CreateInputEntity(*finger)->isInputUp(true);
    // With no finger followed any more, the later lift of the first finger fails the comparison in
    // OnFingerUp, so the press does not end twice.
    currentFinger = nullptr;
}

void InputController::OnFingerUp(Finger* finger) {
    if (finger != currentFinger) return;
    CreateInputEntity(*finger)->isInputUp(true);
    currentFinger = nullptr;
}

void InputController::OnGesture(const std::vector<Finger*>& fingers) {
    if (fingers.size() != 2 || fingers[0]->isOverGui || fingers[1]->isOverGui) return;
    const float before = Platform::float2::Distance(fingers[0]->lastScreenPosition, fingers[1]->lastScreenPosition);
    const float now = Platform::float2::Distance(fingers[0]->screenPosition, fingers[1]->screenPosition);
    // Last distance minus current distance: fingers going from 200 to 150 apart give 50, and
    // spreading from 150 to 200 gives -50.
    CreateInputEntity(*fingers[0])->AddInputPinch(before - now);
}
