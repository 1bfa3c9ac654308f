/*
 * Flies an object along a curve bowed to a random side, then keeps its routine going until trail
 * and particles are done. The bow is drawn once, while start and end are read again each frame, so
 * a moving end shifts the curve without changing its side. Arrival is reported before the effects
 * are waited for.
 */
#include "ui/flyers/RemainingMoveFlyingObject.h"

#include "framework/random/RandomUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "ui/flyers/Bezier.h"
#include "ui/flyers/FlyerRoutines.h"

using Platform::float2;

Platform::Routine RemainingMoveFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    if (hitParticle) hitParticle->gameObject()->SetActive(false);
    // Fixed at launch: 1600 units at 800 per second take 2 s even if the end moves later. A speed
    // of 0 or less skips the loop and arrives at once.
    const float duration = speed > 0 ? float2::Distance(data->StartCanvasPosition, data->EndCanvasPosition) / speed : 0;
    const float2 d = data->EndCanvasPosition - data->StartCanvasPosition;
    // For d = (300, 400) one side is (-400, 300); scaled to length 1 it is (-0.8, 0.6), and a draw
    // of 200 shifts the middle point by (-160, 120).
    float2 normal = Zelt::Framework::Utils::RandomUtils::Sign() == 1 ? float2{-d.y, d.x} : float2{d.y, -d.x};
    const float length = normal.magnitude();
    // Start and end on the same point give no direction, so the bow is dropped instead of dividing
    // by zero.
    normal = length > 0.00001f ? normal * (1.f / length) : float2{0, 0};
    normal = normal * static_cast<float>(Platform::Random::Range(100, 300));
    float elapsed = 0;
    while (elapsed < duration) {
        const float2 start = data->StartCanvasPosition;
        const float2 end = data->EndCanvasPosition;
        const float2 mid = (start + end) * 0.5f + normal;
        const float2 p = Flyers::Bezier(Easing::Interpolate(easeType, 0, 1, elapsed / duration), end, mid, start);
        transform()->localPosition({p.x, p.y, 0});
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::deltaTime();
        Flyers::PassXPercent(*data, elapsed / duration);
    }
    if (onReached) onReached();
    if (hitParticle) hitParticle->gameObject()->SetActive(true);
    while (trail && trail->positionCount() > 0) co_await Platform::Wait::NextFrame();
    co_await Flyers::WaitForParticles(particleSystems);
}
