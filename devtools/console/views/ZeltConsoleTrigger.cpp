/*
 * Turns three quick taps on a button, or a key press, into a toggle of the console. Awake wires
 * the button to Tap and pins it to a corner, or hides it. Tap and Update share tapCount and timer:
 * a tap raises the count and restarts the countdown, and Update clears the count once the
 * countdown runs out.
 */
#include "devtools/console/views/ZeltConsoleTrigger.h"

#include "devtools/console/ZeltConsole.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Zelt::Dev::Console {

void ZeltConsoleTrigger::Awake() {
    Platform::Object::DontDestroyOnLoad(gameObject());
    if (!button) return;
    button->onClick().AddPersistentListener("Tap", [this] { Tap(); });
    // Made by Initialize, which hands over the console only after this ran.
    const TriggerPosition where = ZeltConsole::HasInstance() ? ZeltConsole::Instance().Settings().triggerPosition
                                                             : ZeltConsoleSettings::LoadOrDefault().triggerPosition;
    if (where == TriggerPosition::None) {
        button->gameObject()->SetActive(false);
        return;
    }
    Platform::float2 corner{1, 1};
    switch (where) {
        case TriggerPosition::TopLeft: corner = {0, 1}; break;
        case TriggerPosition::TopRight: corner = {1, 1}; break;
        case TriggerPosition::BottomRight: corner = {1, 0}; break;
        case TriggerPosition::BottomLeft: corner = {0, 0}; break;
        case TriggerPosition::None: break;
    }
    // With anchors and pivot on the same corner, a zero offset sets the button flush against it:
    // {1, 0} gives the bottom right.
    if (auto* rt = dynamic_cast<Platform::Ui::RectTransform*>(button->transform())) {
        rt->anchorMin(corner);
        rt->anchorMax(corner);
        rt->pivot(corner);
        rt->anchoredPosition({0, 0});
    }
}

void ZeltConsoleTrigger::Tap() {
    ++tapCount;
    timer = tripleTapTime;
    if (tapCount > 2) {
        if (console) console->Toggle();
        timer = 0;
        tapCount = 0;
    }
}

void ZeltConsoleTrigger::Update() {
    if (console && Platform::Input::GetKeyDown(console->Settings().toggleKey)) console->Toggle();
    if (timer > 0) {
        // Unscaled time keeps the tap window the same length when game time is slowed or paused.
        timer -= Platform::Time::unscaledDeltaTime();
        if (timer <= 0) {
            timer = 0;
            tapCount = 0;
        }
    }
}

}  // namespace Zelt::Dev::Console
