#include "board/flyers/ScoreTextFlyingObject.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {
float LastKeyTime(const Platform::AnimationCurve& curve) {
    return curve.length() > 0 ? curve.keys().back().time : 0.f;
}
}  // namespace

Platform::Routine ScoreTextFlyingObject::Fly(std::shared_ptr<ScoreFlyingObjectData> data,
                                             std::function<void()> onReached) {
    if (text) {
        text->text(data->text);
        text->color(data->color);
    }
    const Platform::float2 start = data->StartCanvasPosition;
    const float movementLength = LastKeyTime(movementCurve);
    const float alphaLength = LastKeyTime(alphaCurve);
    for (float t = 0; t < movementLength || t < alphaLength; t += Platform::Time::deltaTime()) {
        const float rise = movementCurve.Evaluate(std::min(t, movementLength)) * movementScale;
        transform()->localPosition({start.x, start.y + rise, 0});
        if (canvasGroup) canvasGroup->alpha(alphaCurve.Evaluate(std::min(t, alphaLength)));
        co_await Platform::Wait::NextFrame();
    }
    if (onReached) onReached();
}
