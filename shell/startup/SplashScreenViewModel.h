// The splash screen's view model: start-up progress as Current out of Max, and the fade-out
// that closes it.
#pragma once

#include <string>

#include "platform/engine/Routine.h"
#include "ui/binding/ViewModelBase.h"

namespace Platform {
class GameObject;
namespace Ui {
class CanvasGroup;
}
}  // namespace Platform

class SplashScreenViewModel : public Zelt::UI::ViewModelBase {
public:
    static constexpr float FadeSeconds = 0.5f;

    double Current() const { return current; }
    void Current(double value);
    double Max() const { return max; }
    void Max(double value);
    // The error that stopped start-up, for the player to read; empty while all is well.
    const std::string& Error() const { return error; }
    void Error(const std::string& value);
    // What start-up is waiting for, shown in place of the progress text; empty while it loads.
    const std::string& Status() const { return status; }
    void Status(const std::string& value);

    // Hides the bar, then after two frames fades the canvas group out over 0.5 s of game time
    // and deactivates this object.
    void Close();

    Platform::Ui::CanvasGroup* canvasGroup = nullptr;
    Platform::GameObject* bar = nullptr;
    double current = 0.0;
    double max = 0.0;
    std::string error;
    std::string status;

    TESSERA_REFLECT_MEMBERS(SplashScreenViewModel, TESSERA_PROPERTY(Current), TESSERA_PROPERTY(Max),
                            TESSERA_PROPERTY(Error), TESSERA_PROPERTY(Status))
    TESSERA_REFLECTED_TYPE()

private:
    Platform::Routine HideRoutine();
};
