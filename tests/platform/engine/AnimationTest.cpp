/*
 * Checks curve evaluation and the playback of clips stepped by frames. The fixture gives one
 * Animation a short clip, "appear", that scales its object and fires an event halfway, and a
 * looping one, "idle", without a pose. Playback follows scaled game time, so the tests move it on
 * with StepFrames, 1/60 s a frame.
 */
#include "platform/engine/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

TEST(AnimationCurves, EvaluatesBetweenKeysAndHoldsOutside) {
    const auto linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 10);
    const auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(1), 0);
    curve.AddKey({1, 4, 0, 0});
    curve.AddKey({0, 2, 0, 0});
    // Keys are kept in time order whatever the order of adding: the key at 0 comes first, and
    // halfway between 2 and 4 gives 3.
    EXPECT_FLOAT_EQ(curve.keys().front().value, 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
}

class Animations : public TestSupport::EngineFixture {
protected:
    Animation* anim = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        // This override replaces the fixture's own set-up, so it has to call it, and before
        // anything is spawned.
        EngineFixture::SetUp();
        anim = Spawn<Animation>("chest");
        // The pose scales by t * 10, so the clip's end at 0.1 s leaves a scale of 1.
        anim->AddClip({"appear", 0.1f, false,
                       [](GameObject& g, float t) { g.transform()->localScale({t * 10, t * 10, 1}); },
                       {{0.05f, [this] { events.push_back("mid"); }}}});
        anim->AddClip({"idle", 0.5f, true, {}, {}});
    }
};

TEST_F(Animations, PlaysOnGameTimePosesAndFiresEventsThenTheQueuedClip) {
    ASSERT_TRUE(anim->Play("appear"));
    ASSERT_TRUE(anim->PlayQueued("idle"));
    StepFrames(3);  // 0.05 s
    EXPECT_EQ(events, (std::vector<std::string>{"mid"}));
    EXPECT_TRUE(anim->IsPlaying("appear"));
    StepFrames(3);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_NEAR(anim->transform()->localScale().x, 1.f, 1e-5f);  // posed at its end
    // 60 frames are 1 s, twice the length of idle.
    StepFrames(60);
    EXPECT_TRUE(anim->IsPlaying("idle"));  // loops
    EXPECT_FALSE(anim->Play("missing"));
}

TEST_F(Animations, AZeroTimeScaleHoldsTheClip) {
    anim->Play("appear");
    Time::timeScale(0.f);
    StepFrames(30);
    EXPECT_TRUE(anim->IsPlaying("appear"));
    EXPECT_FLOAT_EQ(anim->time(), 0.f);
}

}  // namespace
