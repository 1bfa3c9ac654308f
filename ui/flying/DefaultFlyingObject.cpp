/*
 * Moves an object in a straight line by an eased share of the elapsed time. The duration comes
 * from the distance at launch, so a target that moves later changes the pace and not the arrival
 * time.
 */
#include "ui/flying/DefaultFlyingObject.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"

using Platform::float2;

Platform::Routine DefaultFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    const float duration =
        speed > 0 ? float2::Distance(data->StartCanvasPosition, data->EndCanvasPosition) / speed : 0.f;
    float elapsed = 0.f;
    for (;;) {
        // Tested before the first move, so a zero duration arrives without waiting a single frame.
        if (!(elapsed < duration)) {
            if (onReached) onReached();
            co_return;
        }
        const float e = Easing::Interpolate(easeType, 0, 1, elapsed / duration);
        const float2 start = data->StartCanvasPosition;
        const float2 end = data->EndCanvasPosition;
        transform()->localPosition({start.x + (end.x - start.x) * e, start.y + (end.y - start.y) * e, 0});
        elapsed += Platform::Time::deltaTime();
        // The flag limits the callback to one call. In a 2 s flight with xPercent 0.5 it comes in
        // the first frame that takes elapsed past 1 s.
        if (data->xPercent < elapsed / duration && !data->isXPercentReached) {
            data->isXPercentReached = true;
            if (data->onXPercentReached) data->onXPercentReached();
        }
        co_await Platform::Wait::NextFrame();
    }
}
