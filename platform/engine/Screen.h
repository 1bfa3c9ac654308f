// The screen as the game sees it: the window's size in pixels (or the headless size), dpi and the
// safe area (the whole screen on the desktop unless set).
#pragma once

#include <vector>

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
    // Display cut-outs in screen pixels, in the platform's order (none on the desktop).
    static std::vector<Rect> cutouts();
    // Height of the part of the window not covered by an on-screen keyboard: the whole height here.
    static int visibleFrameHeight();

    // Set by the engine from the window; tests set them by hand.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();  // back to the whole screen
    static void SetCutouts(std::vector<Rect> cutouts);

    static Event<int, int>& resized();
};

}  // namespace Platform
