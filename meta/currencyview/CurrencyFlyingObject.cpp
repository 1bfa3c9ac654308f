/*
 * Moves a coin with coroutines that suspend from frame to frame. Fly places it invisibly at the
 * start, waits, starts the fade, then runs the spread and the curve one after the other. Both legs
 * take their duration from distance over speed, and onReached is called after the curve.
 */
#include "meta/currencyview/CurrencyFlyingObject.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/flyers/Bezier.h"

using Platform::float2;

void CurrencyFlyingObject::Alpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha(alpha);
}

Platform::Routine CurrencyFlyingObject::FadeIn() {
    Alpha(0);
    float elapsed = 0;
    while (elapsed < fadeInDuration) {
        Alpha(elapsed / fadeInDuration);
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::deltaTime();
    }
    Alpha(1);
}

Platform::Routine CurrencyFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    const float2 start = data->StartCanvasPosition;
    transform()->localPosition({start.x, start.y, 0});
    Alpha(0);
    co_await Platform::Wait::Seconds(Platform::Random::Range(minDelay, maxDelay));
    // Started as its own coroutine, so the fade overlaps the spread instead of delaying it.
    if (fadeInDuration > 0) StartCoroutine(FadeIn());
    else Alpha(1);

    float2 spread = start;
    if (spreadRadius > 0) {
        const float2 disc = Platform::Random::insideUnitCircle();
        spread = {start.x + disc.x * spreadRadius, start.y + disc.y * spreadRadius};
        // A point 5 units away at speed 10 takes 0.5 seconds. A speed of 0 skips the loop, and the
        // curve begins at the spread point.
        const float spreadTime = spreadSpeed > 0 ? float2::Distance(start, spread) / spreadSpeed : 0.f;
        float elapsed = 0;
        while (elapsed < spreadTime) {
            const float2 p = float2::LerpUnclamped(start, spread, elapsed / spreadTime);
            transform()->localPosition({p.x, p.y, 0});
            co_await Platform::Wait::NextFrame();
            elapsed += Platform::Time::deltaTime();
        }
    }

    // The duration is fixed here: 1600 units at speed 800 take 2 seconds. The loop reads
    // EndCanvasPosition again each frame, so a moving counter bends the path without changing that
    // time.
    const float flightTime = speed > 0 ? float2::Distance(spread, data->EndCanvasPosition) / speed : 0.f;
    const float r = Platform::Random::Range(-150.f, 150.f);
    const float2 control{spread.x - r, spread.y - 700};
    float t = 0;
    while (t < flightTime) {
        const float e = Easing::Interpolate(easeType, 0, 1, t / flightTime);
        const float2 p = Flyers::Bezier(e, data->EndCanvasPosition, control, spread);
        transform()->localPosition({p.x, p.y, 0});
        co_await Platform::Wait::NextFrame();
        t += Platform::Time::deltaTime();
    }
    if (onReached) onReached();
}
