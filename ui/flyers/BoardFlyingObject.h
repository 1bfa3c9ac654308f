// A board piece that swells as it flies and lands in at most maxDuration; the end is read once.
#pragma once

#include "platform/tween/EaseType.h"
#include "ui/flyers/GameFlyingObjectData.h"
#include "ui/flying/FlyingObject.h"

class ObjectPreview;

class BoardFlyingObject : public FlyingObject<BoardFlyingObjectData> {
public:
    ObjectPreview* objectPreview = nullptr;
    float speed = 800.f;
    float maxDuration = 1.f;
    Easing::EaseType easeType = Easing::EaseType::QuadInOut;

    // min(maxDuration, distance / speed).
    static float Duration(float distance, float speed, float maxDuration);

protected:
    Platform::Routine Fly(std::shared_ptr<BoardFlyingObjectData> data, std::function<void()> onReached) override;
};
