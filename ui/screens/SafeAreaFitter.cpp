/*
 * Turns the safe area from pixels into anchor fractions of the screen, and does nothing while both
 * stay the same. On a 1000 by 2000 screen, an area starting at y 100 with height 1800 gives
 * vertical anchors of 0.05 and 0.95.
 */
#include "ui/screens/SafeAreaFitter.h"

#include "platform/engine/Screen.h"
#include "ui/screens/UiKit.h"
#include "platform/ui/RectTransform.h"

void SafeAreaFitter::Apply() {
    const Platform::Rect area = Platform::Screen::safeArea();
    const Platform::float2 screen{float(Platform::Screen::width()), float(Platform::Screen::height())};
    if (screen.x <= 0 || screen.y <= 0) return;
    if (area.x == applied_.x && area.y == applied_.y && area.width == applied_.width &&
        area.height == applied_.height && screen.x == screen_.x && screen.y == screen_.y)
        return;
    applied_ = area;
    screen_ = screen;
    auto* r = UiKit::RectOf(gameObject());
    if (!r) return;
    r->anchorMin({area.x / screen.x, area.y / screen.y});
    r->anchorMax({(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    r->offsetMin({0, 0});
    r->offsetMax({0, 0});
}
