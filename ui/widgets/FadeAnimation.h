// Fades a canvas group in or out on game time; a fade started during another one starts from
// the current alpha and takes the matching part of its duration.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace Platform::Ui {
class CanvasGroup;
}

class FadeAnimation : public Platform::Behaviour {
public:
    void FadeIn();
    void FadeOut();
    // A fade is going (one of no length ends inside its start and is not).
    bool IsRunning() const { return activeCoroutine.IsRunning(); }

    Platform::Ui::CanvasGroup* canvasGroup = nullptr;
    float fadeInDuration = 0.3f;
    float fadeOutDuration = 0.3f;
    bool disableOnFadeOut = false;
    Platform::RoutineHandle activeCoroutine;

private:
    void Start(float from, float to, float duration, bool deactivate);
    Platform::Routine Fade(float from, float to, float duration, bool deactivate);
};
