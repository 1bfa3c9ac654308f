// A coloured score text that rises and fades over the board by two curves, then ends; it never
// moves towards a target.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/AnimationCurve.h"
#include "ui/flying/FlyingObject.h"

namespace Platform::Ui {
class CanvasGroup;
class Text;
}  // namespace Platform::Ui

class ScoreFlyingObjectData : public FlyingObjectData {
public:
    ScoreFlyingObjectData() { assetPath = TextFlyingObjectData::DefaultAsset; }
    std::string text;
    Platform::Color color{1, 1, 1, 1};
};

class ScoreTextFlyingObject : public FlyingObject<ScoreFlyingObjectData> {
public:
    Platform::Ui::Text* text = nullptr;
    Platform::Ui::CanvasGroup* canvasGroup = nullptr;
    float movementScale = 1.f;
    Platform::AnimationCurve movementCurve;
    Platform::AnimationCurve alphaCurve;

protected:
    Platform::Routine Fly(std::shared_ptr<ScoreFlyingObjectData> data, std::function<void()> onReached) override;
};
