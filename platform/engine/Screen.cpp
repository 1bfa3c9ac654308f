/*
 * Holds the screen's size, density, safe area and cut-outs in one shared state that setters change
 * and getters read. Only a real change of size notes frame activity and raises the resized event.
 */
#include "platform/engine/Screen.h"

#include <optional>

#include "platform/engine/FrameActivity.h"

namespace Platform {

namespace {
struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 96.f;
    std::optional<Rect> safeArea;
    std::vector<Rect> cutouts;
    Event<int, int> resized;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

Rect Screen::safeArea() {
    // Without an explicit area the result is computed from the current size, so it follows a
    // resize; an explicit one stays as set.
    if (S().safeArea) return *S().safeArea;
    return Rect(0.f, 0.f, static_cast<float>(S().width), static_cast<float>(S().height));
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (width == S().width && height == S().height) return;
    FrameActivity::Note();
    S().width = width;
    S().height = height;
    // Both dimensions are stored before this call, so handlers that read the screen see the new
    // size.
    S().resized.Invoke(width, height);
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0.f) S().dpi = dpi;
}
void Screen::SetSafeArea(const Rect& area) { S().safeArea = area; }
void Screen::ResetSafeArea() {
    S().safeArea.reset();
    S().cutouts.clear();
}
void Screen::SetCutouts(std::vector<Rect> cutouts) { S().cutouts = std::move(cutouts); }
std::vector<Rect> Screen::cutouts() { return S().cutouts; }
int Screen::visibleFrameHeight() { return S().height; }

Event<int, int>& Screen::resized() { return S().resized; }

}  // namespace Platform
