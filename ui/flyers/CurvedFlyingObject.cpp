/*
 * Shows its images at the start point, pauses briefly, then flies them along a curve while
 * scaling, spinning and moving a shadow. On arrival it calls back, hides the images and waits for
 * the particles, so the routine outlasts the visible flight.
 */
#include "ui/flyers/CurvedFlyingObject.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "ui/flyers/Bezier.h"
#include "ui/flyers/FlyerRoutines.h"

using Platform::float2;
using Platform::float3;

Platform::Routine CurvedFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    const float2 start = data->StartCanvasPosition;
    transform()->localEulerAngles({0, 0, 0});
    transform()->localPosition({start.x, start.y, 0});
    for (auto* image : images)
        if (image) image->enabled(true);
    co_await Platform::Wait::Seconds(0.1f);

    // Read after the pause, so a target that moved during it is still met.
    const float2 end = data->EndCanvasPosition;
    const float duration = flySpeed > 0 ? float2::Distance(start, end) / flySpeed : 0;
    // The control point sits beside the middle of the path: from (0, 0) to (400, 200) with offset
    // 250 it is (-50, 100).
    const float2 mid{(start.x + end.x) / 2 - midPointOffset, (start.y + end.y) / 2};
    transform()->localScale(startingScale);
    float elapsed = 0;
    while (elapsed < duration) {
        const float dt = Platform::Time::deltaTime();
        const float e = Easing::Interpolate(easeType, 0, 1, elapsed / duration);
        const float2 p = Flyers::Bezier(e, end, mid, start);
        transform()->localPosition({p.x, p.y, 0});
        transform()->localScale(float3::LerpUnclamped(startingScale, endingScale, e));
        if (rotateTarget) {
            float3 euler = rotateTarget->localEulerAngles();
            euler.z += rotateSpeed * dt;
            rotateTarget->localEulerAngles(euler);
        }
        if (shadow) {
            // World angles are copied, so the shadow matches the spinning part even under a
            // differently rotated parent.
            if (rotateTarget) shadow->eulerAngles(rotateTarget->eulerAngles());
            // Zero at both ends and 1 at e = 0.5, where the shadow is farthest away at (40, -60).
            const float lift = std::sin(3.14159265f * e);
            shadow->localPosition({40 * lift, -60 * lift, 0});
        }
        // Uses the plain time fraction, not the eased e, so the callback's moment does not depend
        // on the easing.
        Flyers::PassXPercent(*data, elapsed / duration);
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::deltaTime();
    }
    // The loop stops before progress 1 is drawn, so the exact final scale is set here and the
    // exact position below.
    transform()->localScale(endingScale);
    if (onReached) onReached();
    transform()->localPosition({end.x, end.y, 0});
    for (auto* image : images)
        if (image) image->enabled(false);
    co_await Flyers::WaitForParticles(particleSystems);
}
