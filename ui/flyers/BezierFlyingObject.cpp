/*
 * Flies a picture along a curve with a random sideways bend, then hides it, reports the arrival
 * and stays alive until its particles have died out.
 */
#include "ui/flyers/BezierFlyingObject.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "ui/flyers/Bezier.h"
#include "ui/flyers/FlyerRoutines.h"

using Platform::float2;

Platform::Routine BezierFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    if (image) image->enabled(true);
    // Fixed at the start, even if the end moves later: 1600 units at speed 800 take 2 seconds. A
    // speed of 0 or less skips the loop and reports the arrival at once.
    const float duration = speed > 0 ? float2::Distance(data->StartCanvasPosition, data->EndCanvasPosition) / speed : 0;
    const float r = Platform::Random::Range(-150.f, 150.f);
    float elapsed = 0;
    while (elapsed < duration) {
        // Both ends are read from the record each frame, so the curve follows them.
        const float2 start = data->StartCanvasPosition;
        const float e = Easing::Interpolate(easeType, 0, 1, elapsed / duration);
        const float2 p = Flyers::Bezier(e, data->EndCanvasPosition, {start.x - r, start.y - 700}, start);
        transform()->localPosition({p.x, p.y, 0});
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::deltaTime();
    }
    if (image) image->enabled(false);
    if (onReached) onReached();
    co_await Flyers::WaitForParticles(particleSystems);
}
