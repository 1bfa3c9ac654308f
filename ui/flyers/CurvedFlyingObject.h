// A spinning picture that grows or shrinks along a curve bowed to the left, with an optional
// shadow that lifts off and settles again; the end is read once.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/EaseType.h"
#include "ui/flying/FlyingObject.h"

namespace Platform {
class ParticleSystem;
class Transform;
}  // namespace Platform

class CurvedFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    std::vector<Platform::Behaviour*> images;
    Platform::float3 startingScale{1, 1, 1};
    Platform::float3 endingScale{1, 1, 1};
    Easing::EaseType easeType = Easing::EaseType::QuadIn;
    float flySpeed = 800.f;
    float rotateSpeed = 0.f;  // degrees per second
    std::vector<Platform::ParticleSystem*> particleSystems;
    float midPointOffset = 250.f;
    Platform::Transform* rotateTarget = nullptr;
    Platform::Transform* shadow = nullptr;

protected:
    Platform::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};
