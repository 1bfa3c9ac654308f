// The transition screen between two game states: plays its appear clip and reports when it has
// run, then its disappear clip, after which the screen hides. A newer request cuts off the
// completion of the running one.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Routine.h"
#include "ui/framework/UIModule.h"

namespace Platform {
class Animation;
}

class GameStateTransitionUI : public Zelt::UI::UIModule {
public:
    using Callback = std::function<void()>;

    void Initialize() override {}
    void Destroy() override {}

    // Activates the screen first. Both complete at once when the screen cannot be shown (an
    // inactive parent), since no routine would run on it.
    void AnimateAppear(Callback onComplete);
    // Deactivates the screen at the end, before the completion.
    void AnimateDisappear(Callback onComplete);

    Platform::Animation* anim = nullptr;
    std::string appearClipName = "Appear";
    std::string disappearClipName = "Disappear";
    Platform::RoutineHandle routine;

private:
    void StopRunning();
    float ClipLength(const std::string& name) const;
    Platform::Routine Wait(float seconds, bool hide, Callback onComplete);
};
