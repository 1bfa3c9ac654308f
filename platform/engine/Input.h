// Direct key and pointer queries, fed from the platform events of each frame (the touch layer
// has its own finger events). "Down" and "Up" hold for the frame in which they happened.
// Pointer positions are in screen pixels with y up.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/engine/KeyCode.h"

union SDL_Event;

namespace Platform {

class Input {
public:
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool enabled);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    static float3 mousePosition();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Frame loop: forget this frame's downs and ups, then read an event.
    static void BeginFrame();
    static void Feed(const SDL_Event& event);
    static void Reset();
};

}  // namespace Platform
