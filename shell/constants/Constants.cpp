/*
 * Computes the input thresholds from the screen and holds the fixed tables, each built on first
 * use and returned by reference to a static that is never copied.
 */
#include "shell/constants/Constants.h"

#include <cmath>

#include "platform/engine/Screen.h"

namespace Constants {

float Input::GetScreenDpi() {
    float dpi = Platform::Screen::dpi();
    // A reported dpi of 0 is replaced by 160, which keeps the drag threshold above zero.
    return dpi == 0.0f ? 160.0f : dpi;
}

float Input::DRAG_THRESHOLD_SQR() {
    // Nearest whole number, halves to even (the default rounding mode).
    float k = std::nearbyint(GetScreenDpi() / 100.0f * 20.0f);
    // At 160 dpi, 160 / 100 * 20 gives 32, and the result is 1024.
    return k * k;
}

const std::vector<int>& Analytics::LEVEL_COMPLETED_EVENT_LIST() {
    static const std::vector<int> levels{2, 5, 10, 20, 50, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    return levels;
}

const std::vector<const char*>& Currency::All() {
    static const std::vector<const char*> ids{XP, ENERGY, GOLD, DIAMOND, STAR, NORMAL_KEY, GOLDEN_KEY};
    return ids;
}

// Each shape is a list of rows of equal length, so its width can be taken from any row.
const std::vector<std::vector<std::vector<int>>>& Piece::types() {
    static const std::vector<std::vector<std::vector<int>>> shapes{
        {{1, 1, 1}},
        {{0, 1, 0}, {1, 1, 1}},
        {{1, 0, 0}, {1, 1, 1}},
        {{0, 0, 1}, {1, 1, 1}},
        {{1, 1}, {1, 1}},
        {{1}},
        {{1, 1}},
    };
    return shapes;
}

}  // namespace Constants
