// The screen as the game sees it: the window's size in pixels (or the headless size), dpi and the
// safe area (the whole screen on the desktop unless set).
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Platform {

enum class ScreenOrientation { Portrait, LandscapeLeft };

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static ScreenOrientation orientation() { return ScreenOrientation::Portrait; }

    // Set by the engine from the window; tests set them by hand.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();  // back to the whole screen

    static Event<int, int>& resized();
};

}  // namespace Platform
