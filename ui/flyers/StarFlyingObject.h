// A star that pops up at its start, then spins along a wide curve to its end, shrinking back
// to its own size; the end is read once.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "ui/flying/FlyingObject.h"

namespace Platform {
class ParticleSystem;
}
namespace Platform::Ui {
class Image;
}

class StarFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    Platform::Ui::Image* starImage = nullptr;
    Platform::float3 maxScale{2, 2, 1};
    float scaleUpDuration = 0.5f;
    float flySpeed = 800.f;
    float rotateSpeed = 0.f;
    std::vector<Platform::ParticleSystem*> particleSystems;

protected:
    Platform::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};
