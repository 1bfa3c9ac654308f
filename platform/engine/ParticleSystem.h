// A particle effect as the game logic sees it (no particles are drawn): it plays for `duration`
// seconds of game time (or loops), and counts live particles until the last has lived
// `startLifetime` after emission stopped.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform {

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 1.f;
        bool loop = false;
        float startLifetime = 1.f;
        int maxParticles = 10;
        bool playOnAwake = true;
    };
    MainModule main;

    void Play();
    // Emission stops; live particles run out unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return emitting_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || particleCount() > 0; }
    int particleCount() const;
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;

private:
    bool emitting_ = false;
    bool started_ = false;
    float time_ = 0.f;
    float lingering_ = 0.f;  // seconds live particles remain after emission ended
};

}  // namespace Platform
