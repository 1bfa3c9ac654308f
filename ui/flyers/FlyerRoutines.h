// Pieces the game's flight behaviours share.
#pragma once

#include <vector>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Routine.h"

namespace Flyers {

// Waits frame by frame while each particle system in turn still has live particles.
inline Platform::Routine WaitForParticles(std::vector<Platform::ParticleSystem*> particleSystems) {
    for (Platform::ParticleSystem* system : particleSystems)
        while (system && system->particleCount() > 0) co_await Platform::Wait::NextFrame();
}

// Calls the record's x-percent callback once, when the progress has passed its fraction.
template <typename Data>
void PassXPercent(Data& data, float progress) {
    if (data.xPercent < progress && !data.isXPercentReached) {
        data.isXPercentReached = true;
        if (data.onXPercentReached) data.onXPercentReached();
    }
}

}  // namespace Flyers
