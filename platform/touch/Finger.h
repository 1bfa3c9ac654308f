// One finger (or the mouse) on the screen, from press to release. Positions are screen pixels
// with y up (0 at the bottom).
#pragma once

#include "platform/core/Math.h"

namespace Platform::Touch {

class Finger {
public:
    static constexpr int MouseIndex = -1;

    int index = 0;                 // touch order, or MouseIndex
    bool set = false;              // down now
    bool down = false;             // went down this frame
    bool up = false;               // went up this frame
    float age = 0;                 // unscaled seconds since it went down
    int startFrame = 0;            // engine frame of the press
    float2 startScreenPosition;
    float2 lastScreenPosition;     // at the previous frame
    float2 screenPosition;
    bool startedOverGui = false;   // the press landed on a UI graphic
    bool isOverGui = false;        // it is over one now

    float2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    float2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
};

}  // namespace Platform::Touch
