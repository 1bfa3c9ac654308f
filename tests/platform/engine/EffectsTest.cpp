/*
 * Checks particle systems and trails by stepping frames of 1/60 s and reading their state.
 * Emission and the life of what was emitted end separately: particles outlive the emission, and
 * trail points go as each one gets too old.
 */
#include "platform/engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class Effects : public TestSupport::EngineFixture {};

TEST_F(Effects, ParticlesLiveUntilTheirLifetimeAfterEmissionEnds) {
    auto* ps = GameObject::Create("burst")->AddComponent<ParticleSystem>();  // plays on awake
    ps->main.duration = 0.1f;
    ps->main.startLifetime = 0.2f;
    EXPECT_TRUE(ps->isPlaying());
    StepFrames(2);
    EXPECT_GT(ps->particleCount(), 0);
    StepFrames(5);  // 0.117 s: emission over, particles still live
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // 20 frames, 0.333 s, are past the 0.1 s of emission plus the 0.2 s lifetime of the last
    // particle.
    StepFrames(13);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Effects, ALoopingSystemKeepsEmitting) {
    auto* go = GameObject::Create("loop");
    // Inactive while it is set up, so it starts only once loop and duration are in place.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.duration = 0.05f;
    go->SetActive(true);
    StepFrames(30);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Effects, TrailPositionsExpireAfterItsTime) {
    auto* trail = GameObject::Create("flyer")->AddComponent<TrailRenderer>();
    trail->time = 0.055f;  // 3.3 frames
    for (int i = 0; i < 4; ++i) {
        trail->transform()->position({static_cast<float>(i), 0, 0});
        StepFrames(1);
    }
    EXPECT_EQ(trail->positionCount(), 4);
    trail->emitting = false;
    // Six frames in, points 0 to 3 are 5, 4, 3 and 2 frames old: 0.083 and 0.067 s are over the
    // limit, 0.05 and 0.033 s are not.
    StepFrames(2);  // the two oldest are older than 0.055 s now
    EXPECT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(0).x, 2.f);
    StepFrames(5);
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
