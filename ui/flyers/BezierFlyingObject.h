// A picture on a curve that bows below its start, following a moving end.
#pragma once

#include <vector>

#include "platform/tween/EaseType.h"
#include "ui/flying/FlyingObject.h"

namespace Platform {
class ParticleSystem;
}
namespace Platform::Ui {
class Image;
}

class BezierFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    Platform::Ui::Image* image = nullptr;
    float speed = 800.f;
    Easing::EaseType easeType = Easing::EaseType::QuartInOut;
    std::vector<Platform::ParticleSystem*> particleSystems;

protected:
    Platform::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};
