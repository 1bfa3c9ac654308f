/*
 * Turns the platform's safe area into anchors of the panel, as fractions of the screen size. Awake
 * applies the current value at once and starts Settle, which waits for a usable one and refreshes
 * again. Both go through Refresh, which skips an area equal to lastSafeArea. The static methods
 * print the screen's values for the console command and need no instance.
 */
#include "ui/framework/SafeArea.h"

#include <cmath>

#include <fmt/format.h>

#include "devtools/entries/ConsoleEntries.h"
#include "devtools/entries/ConsoleHost.h"
#include "framework/logging/Dbg.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace Zelt::UI {

namespace {
// Not usable yet: the whole screen, nothing at all, or not a number.
bool Unsettled(const Platform::Rect& r) {
    // Tested before the casts below, since converting NaN to int is undefined.
    if (std::isnan(r.width) || std::isnan(r.height)) return true;
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    return (w == Platform::Screen::width() && h == Platform::Screen::height()) || (w == 0 && h == 0);
}

std::string RectText(const Platform::Rect& r) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}
}  // namespace

void SafeArea::Awake() {
    panel = dynamic_cast<Platform::Ui::RectTransform*>(transform());
    Refresh();
    StartCoroutine(Settle());
}

void SafeArea::Refresh() {
    const Platform::Rect area = GetSafeArea();
    // lastSafeArea starts as all zeros, so a first report of all zeros leaves the panel's anchors
    // as they were.
    if (!(area == lastSafeArea)) ApplySafeArea(area);
}

Platform::Rect SafeArea::GetSafeArea() const {
    // The device simulation belongs to the editor; the program always reads the platform's value.
    return Platform::Screen::safeArea();
}

void SafeArea::ApplySafeArea(const Platform::Rect& r) {
    lastSafeArea = r;
    if (!panel) return;
    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());
    // On a 1000 x 2000 screen, the area (0, 100, 1000, 1800) gives a minimum of (0, 0.05) and a
    // maximum of (1, 0.95).
    panel->anchorMin({r.x / w, r.y / h});
    panel->anchorMax({(r.x + r.width) / w, (r.y + r.height) / h});
}

Platform::Routine SafeArea::Settle() {
    float remaining = 1.f;
    // A screen whose safe area is the whole screen counts as unsettled throughout, so there the
    // loop ends by the time limit and the refresh finds nothing new.
    while (Unsettled(Platform::Screen::safeArea())) {
        remaining -= Platform::Time::deltaTime();
        if (remaining <= 0.f) break;
        co_await Platform::Wait::NextFrame();
    }
    Refresh();
}

std::vector<std::string> SafeArea::SafeAreaLines() {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Size: ({}, {})", Platform::Screen::width(), Platform::Screen::height()));
    lines.push_back("Safe Area: " + RectText(Platform::Screen::safeArea()));
    const auto cutouts = Platform::Screen::cutouts();
    lines.push_back(fmt::format("Cutout Count: {}", cutouts.size()));
    for (const auto& c : cutouts) lines.push_back("Cutout: " + RectText(c));
    return lines;
}

void SafeArea::PrintSafeArea() {
    auto* console = Zelt::Dev::Console::ConsoleHost::Current();
    // Without a current console host nothing is written.
    if (!console) return;
    for (const auto& line : SafeAreaLines()) console->Log(line);
}

}  // namespace Zelt::UI

ZELT_CONSOLE_ENTRIES(safe_area) { r.Command<&Zelt::UI::SafeArea::PrintSafeArea>("safe_area", "PrintSafeArea"); }
