/*
 * Raises and fades the text once per frame until both curves have run out, then reports the
 * arrival and ends.
 */
#include "ui/flying/TextFlyingObject.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

Platform::Routine TextFlyingObject::Fly(std::shared_ptr<TextFlyingObjectData> data, std::function<void()> onReached) {
    if (text) text->text(data->text);
    const Platform::float2 start = data->StartCanvasPosition;
    const float movementLength = movementCurve.Duration();
    const float alphaLength = alphaCurve.Duration();
    float elapsed = 0.f;
    for (;;) {
        // The longer curve decides: with 1 s of movement and 2 s of alpha, the clamp below holds
        // the last height through the second second. The negated tests also end the flight if the
        // time is not a number.
        if (!(elapsed < movementLength) && !(elapsed < alphaLength)) {
            if (onReached) onReached();
            co_return;
        }
        const float rise = movementCurve.Evaluate(std::min(elapsed, movementLength)) * movementScale;
        transform()->localPosition({start.x, start.y + rise, 0});
        if (canvasGroup) canvasGroup->alpha(alphaCurve.Evaluate(std::min(elapsed, alphaLength)));
        elapsed += Platform::Time::deltaTime();
        co_await Platform::Wait::NextFrame();
    }
}
