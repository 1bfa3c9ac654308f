// A spark that arcs to one side on its way to a moving end, bursts on arrival and waits for its
// trail to fade.
#pragma once

#include <vector>

#include "platform/tween/EaseType.h"
#include "ui/flying/FlyingObject.h"

namespace Platform {
class ParticleSystem;
class TrailRenderer;
}  // namespace Platform

class RemainingMoveFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    float speed = 800.f;
    Easing::EaseType easeType = Easing::EaseType::QuadInOut;
    Platform::TrailRenderer* trail = nullptr;
    Platform::ParticleSystem* hitParticle = nullptr;
    std::vector<Platform::ParticleSystem*> particleSystems;

protected:
    Platform::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};
