// Fits its full-screen panel to the screen's safe area when created and once more when the
// platform reports a usable value (or after about a second of game time).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace Platform::Ui {
class RectTransform;
}

namespace Zelt::UI {

class SafeArea : public Platform::Behaviour {
public:
    struct SimData {
        std::string device;
        Platform::Rect portraitRect;   // fractions of the screen
        Platform::Rect landscapeRect;
    };

    std::vector<SimData> devices{{"iPhoneX", {0.f, 0.041871920f, 1.f, 0.90394092f},
                                  {0.054187194f, 0.056f, 0.89162564f, 0.944f}}};
    Platform::Ui::RectTransform* panel = nullptr;
    Platform::Rect lastSafeArea{0, 0, 0, 0};

    // The name of a device to simulate; only an editor would use it, and nothing sets it.
    static inline std::string Simulator;

    void Awake() override;
    void Refresh();
    Platform::Rect GetSafeArea() const;
    void ApplySafeArea(const Platform::Rect& r);
    Platform::Routine Settle();

    // The lines of the "safe_area" console command, which writes them to the console's log.
    static std::vector<std::string> SafeAreaLines();
    static void PrintSafeArea();
};

}  // namespace Zelt::UI
