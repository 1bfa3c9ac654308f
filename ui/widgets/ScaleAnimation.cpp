#include "ui/widgets/ScaleAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void ScaleAnimation::Play() {
    if (!gameObject()->activeInHierarchy()) return;
    if (!target) target = transform();
    if (IsRunning()) {
        if (!cancelOnReplay) return;
        StopCoroutine(activeCoroutine);
    }
    activeCoroutine = {};
    const auto started = StartCoroutine(Animate());
    // A routine that ended inside the start has cleared the handle already: keep it cleared.
    if (started.IsRunning()) activeCoroutine = started;
}

void ScaleAnimation::Stop() {
    if (IsRunning()) StopCoroutine(activeCoroutine);
    activeCoroutine = {};
    if (target) target->localScale({1, 1, 1});
}

Platform::Routine ScaleAnimation::Animate() {
    do {
        target->localScale({1, 1, 1});
        const float xLength = xCurve.Duration();
        const float yLength = yCurve.Duration();
        bool waited = false;
        for (float t = 0; t < xLength || t < yLength; t += Platform::Time::deltaTime()) {
            target->localScale({xCurve.Evaluate(std::min(t, xLength)), yCurve.Evaluate(std::min(t, yLength)), 1});
            co_await Platform::Wait::NextFrame();
            waited = true;
        }
        target->localScale({1, 1, 1});
        // Curves that end at time 0 would loop within one frame for ever.
        if (loop && !waited) co_await Platform::Wait::NextFrame();
    } while (loop);
    activeCoroutine = {};
}
