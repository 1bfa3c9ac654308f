// A short text that floats up from its start while it fades, by two curves over seconds; it
// ignores the end.
#pragma once

#include "platform/engine/AnimationCurve.h"
#include "ui/flying/FlyingObject.h"

namespace Platform::Ui {
class CanvasGroup;
class Text;
}  // namespace Platform::Ui

class TextFlyingObject : public FlyingObject<TextFlyingObjectData> {
public:
    Platform::Ui::Text* text = nullptr;
    Platform::Ui::CanvasGroup* canvasGroup = nullptr;
    float movementScale = 1.f;
    Platform::AnimationCurve movementCurve;
    Platform::AnimationCurve alphaCurve;

protected:
    Platform::Routine Fly(std::shared_ptr<TextFlyingObjectData> data, std::function<void()> onReached) override;
};
