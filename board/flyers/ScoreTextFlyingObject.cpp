/*
 * Plays one score flight as a coroutine: it sets the text and colour once, then each frame raises
 * the object from its start point and applies the fade. The callback runs after the longer curve
 * has finished.
 */
#include "board/flyers/ScoreTextFlyingObject.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

Platform::Routine ScoreTextFlyingObject::Fly(std::shared_ptr<ScoreFlyingObjectData> data,
                                             std::function<void()> onReached) {
    if (text) {
        text->text(data->text);
        text->color(data->color);
    }
    const Platform::float2 start = data->StartCanvasPosition;
    const float movementLength = movementCurve.Duration();
    const float alphaLength = alphaCurve.Duration();
    for (float t = 0; t < movementLength || t < alphaLength; t += Platform::Time::deltaTime()) {
        // Time is clamped for each curve separately, so the shorter one holds its last value while
        // the other runs on. With lengths 0.8 and 0.9, the text stays at full height during the
        // last 0.1 seconds.
        const float rise = movementCurve.Evaluate(std::min(t, movementLength)) * movementScale;
        transform()->localPosition({start.x, start.y + rise, 0});
        if (canvasGroup) canvasGroup->alpha(alphaCurve.Evaluate(std::min(t, alphaLength)));
        co_await Platform::Wait::NextFrame();
    }
    if (onReached) onReached();
}
