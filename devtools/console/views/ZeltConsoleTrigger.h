// Opens and closes the console: three taps on its corner button, each within `tripleTapTime` of
// the one before, or the settings' toggle key.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Button;
}

namespace Zelt::Dev::Console {

class ZeltConsole;

class ZeltConsoleTrigger : public Platform::Behaviour {
public:
    static constexpr const char* TemplatePath = "ZeltConsoleTrigger";

    Platform::Ui::Button* button = nullptr;
    float tripleTapTime = 0.5f;
    ZeltConsole* console = nullptr;
    float timer = 0;
    int tapCount = 0;

    void Awake() override;
    void Update() override;
    void Tap();
};

}  // namespace Zelt::Dev::Console
