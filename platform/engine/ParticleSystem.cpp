/*
 * Runs two timers on the frame's delta time: one advances while emitting, the other counts down
 * what is left of the particles once emission has ended. Play, Stop and reaching the duration in
 * Update switch between them. The particle count is not tracked but derived from whichever timer
 * is active.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace Platform {

void ParticleSystem::Play() {
    emitting_ = true;
    started_ = true;
    time_ = 0.f;
    lingering_ = 0.f;
}

void ParticleSystem::Stop(bool clear) {
    if (emitting_) lingering_ = main.startLifetime;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { lingering_ = 0.f; }

int ParticleSystem::particleCount() const {
    if (emitting_) return time_ > 0.f ? std::max(1, main.maxParticles) : 0;
    return lingering_ > 0.f ? std::max(1, main.maxParticles) : 0;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake && !started_) Play();
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (emitting_) {
        time_ += dt;
        if (time_ >= main.duration) {
            if (main.loop && main.duration > 0.f) {
                // Keeps the overshoot: with a duration of 1 and a time of 1.25, the next loop
                // starts at 0.25.
                time_ = std::fmod(time_, main.duration);
            } else {
                emitting_ = false;
                lingering_ = main.startLifetime;
            }
        }
    } else if (lingering_ > 0.f) {
        lingering_ = std::max(0.f, lingering_ - dt);
    }
}

}  // namespace Platform
