/*
 * Runs tweens against the engine's frame loop and checks the values they write, the order of their
 * callbacks and when they leave the list of live tweens. A tween is made through a factory in
 * Tweens, configured by chained calls and then driven only by StepFrames, each frame advancing it
 * by 1/60 s. The expected numbers are therefore frame counts turned into time, mostly with a
 * linear ease so that progress equals the share of the duration passed. Tweens::Count and the
 * return value of Kill show whether finished or killed tweens are really gone.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Tweening;
using Easing::EaseType;

class TweensTest : public TestSupport::EngineFixture {
protected:
    // Returns the Transform and not the GameObject, because that is the target the move, scale and
    // rotate tweens take and the one Kill looks for.
    Transform* Obj(const std::string& name = "Obj") { return GameObject::Create(name)->transform(); }
};

TEST_F(TweensTest, AdvancesByFrameTimeAndEndsExactlyOnTime) {
    Transform* t = Obj();
    int completions = 0;
    Tweens::LocalMove(t, {6, 0, 0}, 0.1f)->SetEase(EaseType::Lerp)->OnComplete([&] { ++completions; });
    StepFrames(3);  // 0.05 s
    EXPECT_NEAR(t->localPosition().x, 3.f, 1e-4f);
    StepFrames(2);
    EXPECT_EQ(completions, 0);
    StepFrames(1);  // six frames of 1/60 s make the 0.1 s despite rounding
    EXPECT_EQ(completions, 1);
    // Compared exactly: the last update has to write the end value itself, not a sum of rounded
    // steps.
    EXPECT_EQ(t->localPosition(), (float3{6, 0, 0}));
    EXPECT_EQ(Tweens::Count(), 0);
    // Further frames must not complete the tween a second time.
    StepFrames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, UpdateInCreationOrderAndNewOnesWaitForTheNextFrame) {
    // Records each setter call and callback, so it shows both who ran and in what order.
    std::vector<std::string> order;
    float value = 0;
    auto a = Tweens::To([&] { return value; }, [&](const float& v) { value = v; order.push_back("a"); }, 1.f, 1.f);
    auto b = Tweens::To([&] { return value; }, [&](const float& v) { value = v; order.push_back("b"); }, 5.f, 1.f);
    // Both write the same value: the later one wins each frame.
    a->OnComplete([&] {
        Tweens::DelayedCall(0, [&] { order.push_back("made in a callback"); });
    });
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    order.clear();
    a->Complete();  // makes the delayed call now, during no tween phase
    // Even with a delay of 0 the new call has not run inside Complete; it waits for the next
    // frame, where it comes after the older b.
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    order.clear();
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "made in a callback"}));
}

TEST_F(TweensTest, DelayReadsTheStartValueWhenItEnds) {
    Transform* t = Obj();
    bool started = false;
    Tweens::Scale(t, 2.f, 0.1f)->SetDelay(0.05f)->SetEase(EaseType::Lerp)->OnStart([&] { started = true; });
    StepFrames(2);
    EXPECT_FALSE(started);
    t->localScale({0, 0, 0});  // changed during the delay: the tween starts from here
    StepFrames(1);
    EXPECT_TRUE(started);
    StepFrames(3);  // 0.05 s into the 0.1 s
    // Halfway from 0 to 2. Had the start value been read at creation, when the scale was still 1,
    // this would be 1.5.
    EXPECT_NEAR(t->localScale().x, 1.f, 1e-4f);
    StepFrames(3);
    EXPECT_EQ(t->localScale(), (float3{2, 2, 2}));
}

TEST_F(TweensTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        // Value left after the last loop: an even number of Yoyo loops ends back at the start, an
        // odd number at the target.
        float atEnd;
        int steps;
    };
    for (const Case c : {Case{LoopType::Restart, 2, 1.f, 2}, Case{LoopType::Yoyo, 2, 0.f, 2},
                         Case{LoopType::Yoyo, 3, 1.f, 3}}) {
        float v = 0;
        int steps = 0;
        bool done = false;
        Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.1f)
            ->SetEase(EaseType::Lerp)
            ->SetLoops(c.loops, c.type)
            ->OnStepComplete([&] { ++steps; })
            ->OnComplete([&] { done = true; });
        StepFrames(9);  // 0.15 s: halfway through the second loop
        // Both loop types pass 0.5 here, one rising and one falling, so only the end value tells
        // them apart.
        EXPECT_NEAR(v, 0.5f, 1e-4f);
        // More frames than needed: two loops take 12 and get 21, three take 18 and get 27. The
        // surplus shows that the loops stop by themselves.
        StepFrames(6 * c.loops);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(v, c.atEnd);
        // The step callback also fires for the last loop, alongside OnComplete.
        EXPECT_EQ(steps, c.steps);
    }
    // Endless loops run until killed.
    float v = 0;
    auto forever = Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.1f)->SetLoops(-1);
    // Two seconds, or 20 loops of 0.1 s.
    StepFrames(120);
    EXPECT_TRUE(forever->IsActive());
    forever->Kill();
    EXPECT_FALSE(forever->IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweensTest, SequencePlacesMembersOnOneTimeline) {
    // A block merge: narrow in 0.125 s, and meanwhile wait 0.0625 s, turn edge-on in 0.0625 s,
    // swap the face, turn back in 0.0625 s.
    Transform* block = Obj("Block");
    // Pairs a label with the frame number it was logged in, to check order and timing together.
    std::vector<std::pair<std::string, int>> log;
    auto frame = [] { return Time::frameCount(); };
    Tweens::Scale(block, float3{0.5f, 1, 1}, 0.125f)->SetEase(EaseType::Lerp)->OnComplete([&] {
        log.push_back({"narrowed", frame()});
    });
    auto seq = Tweens::NewSequence();
    seq->AppendInterval(0.0625f)
        ->Append(Tweens::LocalRotate(block, {0, -90, 0}, 0.0625f)->SetEase(EaseType::Lerp))
        ->AppendCallback([&] { log.push_back({"swap", frame()}); })
        ->Append(Tweens::LocalRotate(block, {0, 0, 0}, 0.0625f)->SetEase(EaseType::Lerp))
        ->Insert(0, Tweens::DelayedCall(0, [] {}))
        ->OnComplete([&] { log.push_back({"seq", frame()}); });
    // Three stretches of 0.0625 s. The call inserted at 0 lies within them and adds no time.
    EXPECT_FLOAT_EQ(seq->Duration(), 0.1875f);
    EXPECT_EQ(seq->MemberCount(), 4);  // the interval is only time
    const int start = frame();
    StepFrames(6);  // 0.1 s: turning
    // (0.1 - 0.0625) / 0.0625 = 0.6 of the turn, so about -54 degrees. The angle is expected
    // signed, not as 306.
    EXPECT_NEAR(block->localEulerAngles().y, -90.f * (0.1f - 0.0625f) / 0.0625f, 0.5f);
    StepFrames(2);  // 0.133 s: past edge-on, the face swapped, turning back
    ASSERT_EQ(log.size(), 2u);
    // Both fall due at 0.125 s and so in the same frame; the scale tween was made first and is
    // updated first.
    EXPECT_EQ(log[0].first, "narrowed");
    EXPECT_EQ(log[1].first, "swap");
    EXPECT_EQ(log[1].second - start, 7);  // 0.1167 < 0.125 <= 0.1333
    StepFrames(4);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].first, "seq");
    EXPECT_NEAR(block->localEulerAngles().y, 0.f, 1e-3f);
}

TEST_F(TweensTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform* a = Obj("A");
    Transform* b = Obj("B");
    int completions = 0;
    Tweens::LocalMove(a, {10, 0, 0}, 1.f)->OnComplete([&] { ++completions; });
    Tweens::Scale(a, 3.f, 1.f)->OnComplete([&] { ++completions; });
    Tweens::LocalMove(b, {10, 0, 0}, 1.f);
    StepFrames(6);
    const float3 aPos = a->localPosition();
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The return value is the number of tweens stopped: the move and the scale, but not the one on
    // b.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    StepFrames(6);
    EXPECT_EQ(a->localPosition(), aPos);  // stays where it was stopped
    EXPECT_EQ(completions, 0);
    EXPECT_GT(b->localPosition().x, aPos.x);
    // Killing with completion jumps to the end and completes.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(b->localPosition(), (float3{10, 0, 0}));
    EXPECT_EQ(Tweens::Kill(b), 0);
}

TEST_F(TweensTest, TweenOfADestroyedObjectEndsSilently) {
    GameObject* go = GameObject::Create("Gone");
    int calls = 0;
    Tweens::LocalMove(go->transform(), {1, 1, 1}, 1.f)->OnComplete([&] { ++calls; })->OnUpdate([&] { ++calls; });
    StepFrames(1);
    // One OnUpdate call. The two callbacks share the counter, so a later call of either kind would
    // show.
    EXPECT_EQ(calls, 1);
    Object::DestroyImmediate(go);
    StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweensTest, IndependentTweensIgnoreTheTimeScale) {
    float scaled = 0, real = 0;
    Tweens::To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.f, 0.5f)->SetEase(EaseType::Lerp);
    Tweens::To([&] { return real; }, [&](const float& v) { real = v; }, 1.f, 0.5f)
        ->SetEase(EaseType::Lerp)
        ->SetUpdate(true);
    Time::timeScale(0.f);
    // 0.25 s of unscaled time, half of the 0.5 s duration.
    StepFrames(15);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    // The time scale is static, so it is put back for whatever runs next. The checks above are
    // EXPECTs, which lets this line run even when they fail.
    Time::timeScale(1.f);
}

TEST_F(TweensTest, ShortestRotationAndIntegerValues) {
    Transform* t = Obj();
    t->localEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 0.1f)->SetEase(EaseType::Lerp);
    StepFrames(3);
    // Half of a 20 degree turn through 360, not of a 340 degree turn back.
    EXPECT_NEAR(t->localEulerAngles().z, 360.f, 1e-3f);
    int score = 0;
    std::vector<int> shown;
    Tweens::To([&] { return score; }, [&](const int& v) { score = v; shown.push_back(v); }, 7, 0.1f)
        ->SetEase(EaseType::Lerp);
    StepFrames(6);
    EXPECT_EQ(score, 7);
    EXPECT_EQ(shown.front(), 1);  // 7 x 1/6 rounds to 1
}

TEST_F(TweensTest, CallbackExceptionIsLoggedAndTheFrameGoesOn) {
    float v = 0;
    // Made first so that it throws before the value tween is updated in the same frame. That tween
    // needs all three frames for its 0.05 s; if the exception cut the first one short, v would not
    // reach 1.
    Tweens::DelayedCall(0, [] { throw std::runtime_error("boom"); });
    Tweens::To([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.05f);
    StepFrames(3);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_TRUE(HasLog("boom"));
}

TEST_F(TweensTest, PerCharacterTweensMoveOneCharacter) {
    auto* go = GameObject::Create("Label");
    auto* text = go->AddComponent<Ui::Text>();
    text->text("ab<size=80>c</size>");
    // Markup tags take no index: a, b and c are 0, 1 and 2.
    ASSERT_EQ(text->characterCount(), 3);
    text->charOffset(1, {0, -1, 0});
    text->charScale(1, {0, 0, 0});
    Tweens::CharOffsetY(text, 1, 0, 0.1f)->SetEase(EaseType::ElasticOut, 1, 0.6f);
    Tweens::CharScale(text, 1, {1, 1, 1}, 0.1f)->SetDelay(0.05f)->SetEase(EaseType::Lerp);
    StepFrames(6);
    EXPECT_NEAR(text->charOffset(1).y, 0.f, 1e-5f);
    // The delay uses three of the six frames, and the other three are half of the 0.1 s.
    EXPECT_NEAR(text->charScale(1).x, 0.5f, 1e-3f);
    EXPECT_EQ(text->charOffset(0), (float3{0, 0, 0}));
    StepFrames(3);
    EXPECT_EQ(text->charScale(1), (float3{1, 1, 1}));
    // Killing by the text stops its character tweens.
    Tweens::CharFade(text, 2, 0, 1.f);
    // Only the fade is counted, since the offset and scale tweens have already finished.
    EXPECT_EQ(Tweens::Kill(text), 1);
}
