/*
 * Moves a previewed object along a curve frame by frame while its scale swells and shrinks, then
 * reports the arrival. Start, end and duration are fixed before the first frame.
 */
#include "ui/flyers/BoardFlyingObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "ui/flyers/Bezier.h"
#include "ui/preview/ObjectPreview.h"

using Platform::float2;

float BoardFlyingObject::Duration(float distance, float speed, float maxDuration) {
    // With speed 800 and a maximum of 1, a distance of 400 takes 0.5 seconds and 2000 is cut from
    // 2.5 to 1. A speed of 0 or less uses the maximum.
    return std::min(maxDuration, speed > 0 ? distance / speed : maxDuration);
}

Platform::Routine BoardFlyingObject::Fly(std::shared_ptr<BoardFlyingObjectData> data, std::function<void()> onReached) {
    if (objectPreview) objectPreview->ObjectID(data->objectId);
    const float2 start = data->StartCanvasPosition;
    const float2 end = data->EndCanvasPosition;
    const float duration = Duration(float2::Distance(start, end), speed, maxDuration);
    const float2 mid{start.x + 150, start.y + 150};
    float elapsed = 0;
    while (elapsed < duration) {
        const float e = Easing::Interpolate(easeType, 0, 1, elapsed / duration);
        const float2 p = Flyers::Bezier(e, end, mid, start);
        transform()->localPosition({p.x, p.y, 0});
        // Half a sine wave over the eased progress: scale 1 at e = 0, 2.5 at e = 0.5 and back to
        // about 1 at the end.
        const float s = 1 + 1.5f * std::sin(3.14159265f * e);
        transform()->localScale({s, s, s});
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::deltaTime();
    }
    if (onReached) onReached();
}
