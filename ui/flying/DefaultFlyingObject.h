// A straight flight from start to end at a fixed speed, re-reading the end every frame so a
// moving target is followed.
#pragma once

#include "platform/tween/EaseType.h"
#include "ui/flying/FlyingObject.h"

class DefaultFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    float speed = 800.f;  // canvas units per second of game time
    Easing::EaseType easeType = Easing::EaseType::Lerp;

protected:
    Platform::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};
