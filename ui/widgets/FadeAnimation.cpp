/*
 * Runs one alpha fade at a time on the canvas group. FadeIn and FadeOut work out the start alpha
 * and duration, Start switches the group's object on and launches Fade, and Fade clears the shared
 * handle when it ends. That handle decides whether the next fade continues from the current alpha
 * or begins at the full 0 or 1.
 */
#include "ui/widgets/FadeAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"

void FadeAnimation::FadeIn() {
    float from = 0, d = fadeInDuration;
    if (IsRunning()) {
        from = canvasGroup->alpha();
        StopCoroutine(activeCoroutine);
        // Interrupted at alpha 0.4, a 0.3 s fade-in has 0.6 left to cover and takes 0.18 s.
        d = fadeInDuration * (1 - from);
    }
    Start(from, 1, d, false);
}

void FadeAnimation::FadeOut() {
    float from = 1, d = fadeOutDuration;
    if (IsRunning()) {
        from = canvasGroup->alpha();
        StopCoroutine(activeCoroutine);
        d = fadeOutDuration * from;
    }
    Start(from, 0, d, disableOnFadeOut);
}

void FadeAnimation::Start(float from, float to, float duration, bool deactivate) {
    activeCoroutine = {};
    if (!canvasGroup) return;
    canvasGroup->gameObject()->SetActive(true);
    const auto started = StartCoroutine(Fade(from, to, duration, deactivate));
    // A fade of no length has ended (and cleared the handle) inside the start.
    if (started.IsRunning()) activeCoroutine = started;
}

Platform::Routine FadeAnimation::Fade(float from, float to, float duration, bool deactivate) {
    canvasGroup->alpha(from);
    // With a duration of 0 the body never runs, so the division below cannot meet a zero.
    for (float t = 0; t < duration; t += Platform::Time::deltaTime()) {
        canvasGroup->alpha(from + (to - from) * t / duration);
        co_await Platform::Wait::NextFrame();
    }
    canvasGroup->alpha(to);
    activeCoroutine = {};
    if (deactivate) canvasGroup->gameObject()->SetActive(false);
}
