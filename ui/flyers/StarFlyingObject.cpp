/*
 * Pops a star up with an elastic scale, then flies it along a curve while it turns and shrinks to
 * scale 1. The end is read only after the pop-up, so a target that moves during it is still met,
 * but later moves are not followed. The image is switched off at arrival while the particles
 * finish, which is why each flight switches it on again first.
 */
#include "ui/flyers/StarFlyingObject.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "ui/flyers/Bezier.h"
#include "ui/flyers/FlyerRoutines.h"

using Platform::float2;
using Platform::float3;

Platform::Routine StarFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    const float2 start = data->StartCanvasPosition;
    transform()->localEulerAngles({0, 0, 0});
    transform()->localPosition({start.x, start.y, 0});
    if (starImage) starImage->enabled(true);
    transform()->localScale({0, 0, 0});
    float elapsed = 0;
    // Leaves the ease 0.2 s early and jumps to maxScale: with 0.5 s the loop runs for 0.3 s. A
    // duration of 0.2 s or less skips the loop, so the division never meets a zero.
    while (elapsed < scaleUpDuration - 0.2f) {
        const float e = Easing::Interpolate(Easing::EaseType::ElasticOut, 0, 1, elapsed / scaleUpDuration);
        transform()->localScale(maxScale * e);
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::deltaTime();
    }
    transform()->localScale(maxScale);

    const float2 end = data->EndCanvasPosition;
    const float duration = flySpeed > 0 ? float2::Distance(start, end) / flySpeed : 0;
    // From (0, 0) to (100, 200) the middle point is (50 + 170, 100) = (220, 100), well past the
    // end in x. With equal x at both ends the path is a straight line.
    const float2 mid{(start.x + end.x) / 2 + (end.x - start.x) * 1.7f, (start.y + end.y) / 2};
    elapsed = 0;
    while (elapsed < duration) {
        const float p = elapsed / duration;
        transform()->localScale(maxScale - (maxScale - float3{1, 1, 1}) * p);
        const float2 q = Flyers::Bezier(Easing::Interpolate(Easing::EaseType::QuadIn, 0, 1, p), end, mid, start);
        transform()->localPosition({q.x, q.y, 0});
        float3 euler = transform()->localEulerAngles();
        euler.z += rotateSpeed * Platform::Time::deltaTime();
        transform()->localEulerAngles(euler);
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::deltaTime();
        Flyers::PassXPercent(*data, elapsed / duration);
    }
    if (onReached) onReached();
    if (starImage) starImage->enabled(false);
    co_await Flyers::WaitForParticles(particleSystems);
}
