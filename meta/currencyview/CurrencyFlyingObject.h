// The flight of a currency coin: a short random delay, a fade-in, a slow spread away from the
// start, then a curve to the counter that follows the counter if it moves.
#pragma once

#include "platform/tween/EaseType.h"
#include "ui/flying/FlyingObject.h"

namespace Platform::Ui {
class CanvasGroup;
}

class CurrencyFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    Platform::Ui::CanvasGroup* canvasGroup = nullptr;
    float fadeInDuration = 0.1f;
    float spreadRadius = 10.f;  // canvas units
    float spreadSpeed = 10.f;   // units per second
    float minDelay = 0.f;
    float maxDelay = 0.5f;
    float speed = 800.f;
    Easing::EaseType easeType = Easing::EaseType::QuartInOut;

protected:
    Platform::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;

private:
    Platform::Routine FadeIn();
    void Alpha(float alpha);
};
