// The board's input behaviour on "_Game": turns the touch library's finger events into Input
// entities, following one finger at a time; the frame loop's input cleanup destroys them.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"

class InputEntity;

namespace Platform::Touch {
class Finger;
}

class InputController : public Platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnFingerDown(Platform::Touch::Finger* finger);
    void OnFingerUpdate(Platform::Touch::Finger* finger);
    void OnFingerUp(Platform::Touch::Finger* finger);
    // Two fingers, neither over the UI: a pinch, positive when they move together.
    void OnGesture(const std::vector<Platform::Touch::Finger*>& fingers);

    static InputEntity* CreateInputEntity(const Platform::Touch::Finger& finger);

    Platform::Touch::Finger* currentFinger = nullptr;
};
