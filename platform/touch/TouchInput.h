// The touch library: fingers from SDL's mouse and touch events, raised once per frame in the
// event phase, after the UI's event system has seen the same presses (so each finger knows
// whether it is over the UI). Order within a frame: the raw presses, moves and releases as they
// came (down events, and the UI's pointer events, at each press; up events at each release);
// then an update event for every finger that is down or went up this frame; then one gesture
// event with those fingers. A finger that went up is dropped after its frame.
// With multi-touch off (Input::multiTouchEnabled) only the first touch is followed.
// Text and editing keys go to the focused input field.
#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/touch/Finger.h"

namespace Platform::Touch {

class TouchInput {
public:
    // Hooks into the engine's events; every call below does it on first use too. The program
    // calls it at start-up so the UI gets input before anyone listens for fingers.
    static void Install();

    static Event<Finger*>& onFingerDown();
    static Event<Finger*>& onFingerUpdate();
    static Event<Finger*>& onFingerUp();
    static Event<const std::vector<Finger*>&>& onGesture();

    // Fingers that are down or went up this frame, in press order.
    static std::vector<Finger*> GetFingers(bool ignoreStartedOverGui = false, bool ignoreUp = false);
    // Whether a screen point is over a UI graphic that takes raycasts.
    static bool PointOverGui(float2 screenPosition);

    // Synthetic input for tests and scripted runs: SDL events delivered in the next event
    // phase. Index MouseIndex is the mouse's left button; others are touch fingers.
    static void PushDown(int index, float2 screenPosition);
    static void PushMove(int index, float2 screenPosition);
    static void PushUp(int index, float2 screenPosition);
};

}  // namespace Platform::Touch
