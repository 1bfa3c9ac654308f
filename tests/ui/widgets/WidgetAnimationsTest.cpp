// The progress bar over thresholds, the per-character text pop, the fade and the curve scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/AnimatedText.h"
#include "ui/widgets/FadeAnimation.h"
#include "ui/widgets/ScaleAnimation.h"
#include "ui/widgets/UIAnimatedProgressBar.h"

namespace {

class WidgetAnimationsTest : public TestSupport::EngineFixture {
protected:
    // Builds a bar on a 100 by 10 rectangle. It also sets the image field, which the tests read
    // for the fill, so call it before touching image.
    UIAnimatedProgressBar* Bar() {
        auto* canvas = UiTest::MakeCanvas();
        auto* go = UiTest::MakeRect(canvas->transform(), "Bar", {0, 0}, {100, 10});
        image = go->AddComponent<Platform::Ui::Image>();
        auto* bar = go->AddComponent<UIAnimatedProgressBar>();
        bar->targetObject.image = image;
        return bar;
    }
    Platform::Ui::Image* image = nullptr;
};

TEST_F(WidgetAnimationsTest, ThePositionIsTheFillWithinTheValuesRange) {
    UIAnimatedProgressBar* bar = Bar();
    // With false the thresholds end at 30 and a larger value stretches the last range; with true,
    // used further down, they go on in steps of the last range.
    bar->Initialize({10, 30}, false);
    struct Case {
        float value, position;
        int left;
    };
    // 5 lies before the first threshold, in the range 0 to 10, so left is -1 and the position 5 /
    // 10. 20 gives (20 - 10) / 20 = 0.5. 40 is past the end and is measured against the same
    // range: (40 - 10) / 20 = 1.5.
    for (const Case c : {Case{5, 0.5f, -1}, Case{20, 0.5f, 0}, Case{40, 1.5f, 0}}) {
        SCOPED_TRACE(c.value);
        // A start value that no case expects, so a call that forgets to write left is noticed.
        int left = 99;
        EXPECT_FLOAT_EQ(bar->FindPosition(c.value, left), c.position);
        EXPECT_EQ(left, c.left);
    }
    bar->SetValue(40, false);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "the image clamps the overshoot to a full bar";

    bar->Initialize({10, 30}, true);
    // Past the array the last step of 20 repeats: threshold i is 10 + 20 * i, so 50 and 70 follow
    // 30.
    EXPECT_FLOAT_EQ((*bar)[2], 50);
    EXPECT_FLOAT_EQ((*bar)[3], 70);
    int left = 0;
    // Far past the array: solved, not walked threshold by threshold.
    EXPECT_FLOAT_EQ(bar->FindPosition(1000005, left), 0.75f);
    // (1000005 - 10) / 20 = 49999.75, so the left threshold is number 49999, at 10 + 999980 =
    // 999990, and the remaining 15 of 20 give the position 0.75.
    EXPECT_EQ(left, 49999);
    EXPECT_FLOAT_EQ((*bar)[left], 999990);
    // A single threshold has no step that could be repeated.
    EXPECT_THROW(bar->Initialize({10}, true), Platform::ArgumentException);
}

TEST_F(WidgetAnimationsTest, AnAnimatedSetCrossesOneRangePerSecondAtSpeedOne) {
    UIAnimatedProgressBar* bar = Bar();
    bar->Initialize({10, 30, 60}, false);
    std::vector<std::pair<int, int>> limits;
    bar->OnLimitsChanged.Add([&](int l, int r) { limits.emplace_back(l, r); });
    bar->SetValue(0, false);
    // Drops what the setup calls reported, so only the crossing made by the animation is counted.
    limits.clear();
    // The first range, 0 to 10, takes 1 s and half of the second, 10 to 30, another 0.5 s. The
    // checks fall at 0.5 s, at 1.1 s just after the crossing, and at 2.1 s when all is over.
    bar->SetValue(20, true);
    StepSeconds(0.5f);
    EXPECT_NEAR(bar->currentValue, 5, 0.3) << "half of the first range (size 10) in 0.5 s";
    StepSeconds(0.6f);
    EXPECT_EQ(limits, (std::vector<std::pair<int, int>>{{0, 1}})) << "entering the second range, once";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(bar->currentValue, 20);
    EXPECT_FALSE(bar->isAnimating);

    // Setting the value it already shows ends at once, with no 0 / 0.
    bar->SetValue(20, true);
    StepFrames(1);
    EXPECT_FALSE(bar->isAnimating);
    EXPECT_FLOAT_EQ(bar->currentValue, 20);
    EXPECT_FALSE(std::isnan(image->fillAmount()));
}

TEST_F(WidgetAnimationsTest, CharactersPopInOneAfterAnother) {
    auto* canvas = UiTest::MakeCanvas();
    auto* go = UiTest::MakeRect(canvas->transform(), "Text", {0, 0}, {400, 100});
    auto* text = go->AddComponent<Platform::Ui::Text>();
    text->text("WXYZ");
    auto* animated = go->AddComponent<AnimatedText>();
    animated->target = text;
    // Asserted, because the checks below use character indices up to 3.
    ASSERT_EQ(text->characterCount(), 4);
    bool done = false;
    animated->Appear([&] { done = true; });
    auto started = [&](int i) { return text->charScale(i).x > 0; };
    // Starts are 0.12 s apart (0, 0.12, 0.24, 0.36) and a tween lasts 0.25 s, so the last ends at
    // 0.61 s and the callback comes at 1.11 s. The frame counts are picked to fall just before and
    // just after these times.
    StepFrames(6);  // 0.1 s
    EXPECT_TRUE(started(0));
    EXPECT_FALSE(started(1)) << "the second starts at 0.12 s";
    StepFrames(2);  // 0.133 s
    EXPECT_TRUE(started(1));
    EXPECT_FALSE(started(2));
    StepFrames(14);  // 0.367 s
    EXPECT_TRUE(started(3)) << "the last starts at 0.36 s";
    StepFrames(44);  // 1.1 s
    EXPECT_FALSE(done);
    StepFrames(2);  // 1.133 s
    EXPECT_TRUE(done) << "0.5 s after the last tween ends at 0.61 s";
    EXPECT_FLOAT_EQ(text->charScale(3).x, 1);
}

TEST_F(WidgetAnimationsTest, AFadeOutDuringAFadeInStartsFromTheCurrentAlpha) {
    auto* fade = Spawn<FadeAnimation>("Fade");
    fade->canvasGroup = fade->gameObject()->AddComponent<Platform::Ui::CanvasGroup>();
    fade->fadeInDuration = 1;
    fade->fadeOutDuration = 1;
    fade->disableOnFadeOut = true;
    fade->FadeIn();
    StepSeconds(0.5f);
    const float half = fade->canvasGroup->alpha();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    fade->FadeOut();
    // Fading out from half the alpha takes half the 1 s duration. The two steps end 0.05 s before
    // and 0.05 s after that moment, so a fade that restarted from alpha 1 would still be visible
    // at the second.
    StepSeconds(half - 0.05f);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 0);
    EXPECT_FALSE(fade->gameObject()->activeSelf()) << "half of the fade-out duration, then hidden";
}

TEST_F(WidgetAnimationsTest, ScaleCurvesPlayAndAZeroLengthLoopDoesNotHang) {
    auto* scale = Spawn<ScaleAnimation>("Scale");
    scale->xCurve = Platform::AnimationCurve({{0, 1}, {1, 2}});
    scale->yCurve = Platform::AnimationCurve({{0, 1}, {0.5f, 3}});
    scale->cancelOnReplay = false;
    scale->Play();
    StepSeconds(0.75f);
    const Platform::float3 mid = scale->transform()->localScale();
    EXPECT_GT(mid.x, 1.2f);
    EXPECT_FLOAT_EQ(mid.y, 3) << "the y curve has ended and keeps its last value";
    scale->Play();  // no cancel on replay: the running one goes on
    EXPECT_GE(scale->transform()->localScale().x, mid.x);
    // 1.25 s in all, past the longer curve's end at 1 s. The scale is then back at one, not at the
    // last curve values 2 and 3. Had the second Play started over, it would still be under way
    // here.
    StepSeconds(0.5f);
    EXPECT_EQ(scale->transform()->localScale(), Platform::float3(1, 1, 1));

    scale->xCurve = Platform::AnimationCurve({{0, 2}});
    scale->yCurve = Platform::AnimationCurve({{0, 2}});
    scale->loop = true;
    // A loop that never waited for a frame would not return from this call.
    scale->Play();  // curves that end at time 0: one round per frame
    StepFrames(3);
    EXPECT_TRUE(scale->IsRunning()) << "the loop goes on across frames";
    scale->Stop();
    EXPECT_FALSE(scale->IsRunning());
    EXPECT_FALSE(scale->activeCoroutine);
}

// An animation of no length ends inside its start; it must not leave a handle that looks alive.
TEST_F(WidgetAnimationsTest, AZeroLengthAnimationEndsAtOnceAndTheNextOnePlays) {
    auto* scale = Spawn<ScaleAnimation>("Scale");
    scale->cancelOnReplay = false;
    scale->xCurve = Platform::AnimationCurve({{0, 2}});
    scale->yCurve = Platform::AnimationCurve({{0, 2}});
    // Both curves end at time 0, so the whole animation runs inside the call. With cancelOnReplay
    // off a leftover handle would count as a running animation and hold back the next Play.
    scale->Play();
    EXPECT_FALSE(scale->IsRunning());
    EXPECT_FALSE(scale->activeCoroutine);
    scale->xCurve = Platform::AnimationCurve({{0, 1}, {1, 3}});
    scale->yCurve = Platform::AnimationCurve({{0, 1}, {1, 3}});
    scale->Play();
    EXPECT_TRUE(scale->IsRunning()) << "a real animation plays after the empty one";
    StepSeconds(0.5f);
    EXPECT_GT(scale->transform()->localScale().x, 1.5f);

    auto* fade = Spawn<FadeAnimation>("Fade");
    fade->canvasGroup = fade->gameObject()->AddComponent<Platform::Ui::CanvasGroup>();
    fade->fadeInDuration = 0;
    fade->FadeIn();
    EXPECT_FALSE(fade->IsRunning());
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 1);
    fade->fadeInDuration = 1;
    fade->FadeIn();  // nothing runs: a whole fade from 0
    EXPECT_TRUE(fade->IsRunning());
    // The empty fade left alpha at 1. A value near 0.25 after a quarter of the duration shows that
    // the new fade began at 0 instead of going on from there.
    StepSeconds(0.25f);
    EXPECT_NEAR(fade->canvasGroup->alpha(), 0.25f, 0.05f);
}

}  // namespace
