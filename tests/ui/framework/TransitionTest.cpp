/*
 * Checks the easing maths first, then how a group of transitions runs as one. The table test
 * samples progress values directly, while the fixture tests build a game object, attach
 * transitions, construct a TransitionController over it and start an appear or disappear with a
 * counting callback. Simulated time is then stepped by hand, and the canvas group's alpha and
 * interactable state are read between steps. Transitions are attached and configured before the
 * controller is constructed, an order new tests should keep.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Animation.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/TransitionController.h"
#include "ui/framework/UIAnimationTransition.h"
#include "ui/framework/UIFadeTransition.h"
#include "ui/framework/UIScaleTransition.h"
#include "ui/framework/UISlideTransition.h"

namespace {

using namespace Zelt::UI;
using Easing::EaseType;

struct EaseRow {
    EaseType type;
    int number;
    const char* name;
    float half;
};

// Every kind at 0, 0.5 and 1; the number and name pin the fixed order.
TEST(EaseKinds, AllFortyOneAtZeroHalfAndOne) {
    // At the midpoint an In kind and its Out kind add up to 1, because one mirrors the other:
    // QuadIn gives 0.5 * 0.5 = 0.25 and QuadOut gives 1 - 0.25 = 0.75. The InOut and OutIn kinds
    // cross 0.5 there. Elastic and Back In and Out lie outside 0 to 1 (BackIn is -0.0876975), so
    // clamping the result would break those rows.
    const EaseRow rows[] = {
        {EaseType::Lerp, 0, "Lerp", 0.5f},
        {EaseType::QuadIn, 1, "QuadIn", 0.25f}, {EaseType::QuadOut, 2, "QuadOut", 0.75f},
        {EaseType::QuadInOut, 3, "QuadInOut", 0.5f}, {EaseType::QuadOutIn, 4, "QuadOutIn", 0.5f},
        {EaseType::CubicIn, 5, "CubicIn", 0.125f}, {EaseType::CubicOut, 6, "CubicOut", 0.875f},
        {EaseType::CubicInOut, 7, "CubicInOut", 0.5f}, {EaseType::CubicOutIn, 8, "CubicOutIn", 0.5f},
        {EaseType::QuartIn, 9, "QuartIn", 0.0625f}, {EaseType::QuartOut, 10, "QuartOut", 0.9375f},
        {EaseType::QuartInOut, 11, "QuartInOut", 0.5f}, {EaseType::QuartOutIn, 12, "QuartOutIn", 0.5f},
        {EaseType::QuintIn, 13, "QuintIn", 0.03125f}, {EaseType::QuintOut, 14, "QuintOut", 0.96875f},
        {EaseType::QuintInOut, 15, "QuintInOut", 0.5f}, {EaseType::QuintOutIn, 16, "QuintOutIn", 0.5f},
        {EaseType::SineIn, 17, "SineIn", 0.2928932f}, {EaseType::SineOut, 18, "SineOut", 0.7071068f},
        {EaseType::SineInOut, 19, "SineInOut", 0.5f}, {EaseType::SineOutIn, 20, "SineOutIn", 0.5f},
        {EaseType::ExpoIn, 21, "ExpoIn", 0.03125f}, {EaseType::ExpoOut, 22, "ExpoOut", 0.96875f},
        {EaseType::ExpoInOut, 23, "ExpoInOut", 0.5f}, {EaseType::ExpoOutIn, 24, "ExpoOutIn", 0.5f},
        {EaseType::CircIn, 25, "CircIn", 0.1339746f}, {EaseType::CircOut, 26, "CircOut", 0.8660254f},
        {EaseType::CircInOut, 27, "CircInOut", 0.5f}, {EaseType::CircOutIn, 28, "CircOutIn", 0.5f},
        {EaseType::ElasticIn, 29, "ElasticIn", -0.015625f}, {EaseType::ElasticOut, 30, "ElasticOut", 1.015625f},
        {EaseType::ElasticInOut, 31, "ElasticInOut", 0.5f}, {EaseType::ElasticOutIn, 32, "ElasticOutIn", 0.5f},
        {EaseType::BackIn, 33, "BackIn", -0.0876975f}, {EaseType::BackOut, 34, "BackOut", 1.0876975f},
        {EaseType::BackInOut, 35, "BackInOut", 0.5f}, {EaseType::BackOutIn, 36, "BackOutIn", 0.5f},
        {EaseType::BounceIn, 37, "BounceIn", 0.234375f}, {EaseType::BounceOut, 38, "BounceOut", 0.765625f},
        {EaseType::BounceInOut, 39, "BounceInOut", 0.5f}, {EaseType::BounceOutIn, 40, "BounceOutIn", 0.5f},
    };
    // Raising EaseTypeCount without adding a row stops the test here, so a new kind cannot go
    // unsampled.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(Easing::EaseTypeCount));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.type), row.number);
        EXPECT_STREQ(Easing::EaseTypeName(row.type), row.name);
        // Nothing but easeType is set, so the row also relies on a default-built record using its
        // ease and not its curve.
        TransitionData data;
        data.easeType = row.type;
        EXPECT_NEAR(data.Progress(0.f), 0.f, 1e-5);
        EXPECT_NEAR(data.Progress(0.5f), row.half, 1e-5);
        EXPECT_NEAR(data.Progress(1.f), 1.f, 1e-5);
    }
}

TEST(TransitionDataTest, CurveAndUnknownType) {
    TransitionData data;
    data.transitionType = TransitionType::Curve;
    // The line climbs from 0 to 2 over one unit of time, so a quarter of the way gives 0.25 * 2 =
    // 0.5. A linear ease would give 0.25, which tells the two paths apart.
    data.curve = Platform::AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_NEAR(data.Progress(0.25f), 0.5f, 1e-5);
    // A type outside the enum must yield 0 and not throw.
    data.transitionType = static_cast<TransitionType>(5);
    EXPECT_EQ(data.Progress(0.5f), 0.f);
}

class TransitionTest : public TestSupport::EngineFixture {
protected:
    // Leaves the new object's CanvasGroup in group, so a second call in one test would redirect
    // the field to the later frame. The RectTransform is what allows the slide test to cast
    // go->transform() and read an anchored position.
    Platform::GameObject* Frame() {
        auto* go = Platform::GameObject::Create("frame");
        go->AddComponent<Platform::Ui::RectTransform>();
        group = go->AddComponent<Platform::Ui::CanvasGroup>();
        return go;
    }
    // The delay goes to the appear alone; the disappear gets the same duration and keeps its
    // default delay.
    UIFadeTransition* Fade(Platform::GameObject* go, float duration, float delay = 0) {
        auto* fade = go->AddComponent<UIFadeTransition>();
        fade->appearStart = 0;
        fade->appearTarget = 1;
        fade->appearData.duration = duration;
        fade->appearData.delay = delay;
        fade->disappearStart = 1;
        fade->disappearTarget = 0;
        fade->disappearData.duration = duration;
        return fade;
    }
    Platform::Ui::CanvasGroup* group = nullptr;
};

TEST_F(TransitionTest, NoTransitionsCompleteWithinTheCall) {
    TransitionController controller(Frame());
    int done = 0;
    controller.AnimateAppear([&] { ++done; });
    // Read without stepping time, so the callback must have run before AnimateAppear returned.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(group->interactable());
}

TEST_F(TransitionTest, GroupCompletesOnceAfterTheLongestIncludingItsDelay) {
    auto* go = Frame();
    Fade(go, 0.2f);
    auto* child = Platform::GameObject::Create("child", go->transform());
    child->AddComponent<Platform::Ui::CanvasGroup>();
    Fade(child, 0.5f, 0.1f);
    TransitionController controller(go);
    ASSERT_EQ(controller.Transitions().size(), 2u);
    int done = 0;
    controller.AnimateAppear([&] { ++done; });
    // The child ends at 0.1 + 0.5 = 0.6 s. At 0.55 s a controller that ignored the delay would
    // already have finished, and at 0.65 s the real end has passed.
    StepSeconds(0.55f);
    EXPECT_EQ(done, 0);
    // This is the parent's group, whose own fade ended at 0.2 s; it stays locked until the slowest
    // member of the tree is done.
    EXPECT_FALSE(group->interactable());
    StepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(group->interactable());
    StepSeconds(1.f);
    EXPECT_EQ(done, 1);
}

TEST_F(TransitionTest, ManualTransitionsAreNotPickedUp) {
    auto* go = Frame();
    Fade(go, 0.2f)->isManualRegistration = true;
    TransitionController controller(go);
    EXPECT_TRUE(controller.Transitions().empty());
}

TEST_F(TransitionTest, SwitchedOffDirectionSnapsToTheShownValue) {
    auto* go = Frame();
    auto* fade = Fade(go, 0.2f);
    fade->appear = false;
    fade->disappear = false;
    // These values differ from each other and from 0 and 1, so the alpha reveals which field was
    // used: a switched-off appear takes disappearStart (0.7), and a switched-off disappear takes
    // appearTarget (0.9).
    fade->appearTarget = 0.9f;
    fade->disappearStart = 0.7f;
    TransitionController controller(go);
    int done = 0;
    controller.AnimateAppear([&] { ++done; });
    EXPECT_FLOAT_EQ(group->alpha(), 0.7f);
    controller.AnimateDisappear([&] { ++done; });
    EXPECT_FLOAT_EQ(group->alpha(), 0.9f);
    EXPECT_EQ(done, 2);
}

TEST_F(TransitionTest, InactiveObjectCompletesAtOnceWithoutAnimating) {
    auto* go = Frame();
    auto* child = Platform::GameObject::Create("child", go->transform());
    auto* scale = child->AddComponent<UIScaleTransition>();
    scale->appearStart = {0, 0, 0};
    scale->appearTarget = {2, 2, 2};
    scale->appearData.duration = 1;
    child->SetActive(false);
    TransitionController controller(go);
    int done = 0;
    controller.AnimateAppear([&] { ++done; });
    EXPECT_EQ(done, 1);
    // The scale is neither the start (0) nor the target (2), so an inactive object is left
    // untouched, not snapped.
    EXPECT_EQ(child->transform()->localScale(), (Platform::float3{1, 1, 1}));
}

TEST_F(TransitionTest, DisappearDuringAppearCancelsAndJumpsToItsStart) {
    auto* go = Frame();
    Fade(go, 0.5f);
    TransitionController controller(go);
    int appeared = 0, disappeared = 0;
    controller.AnimateAppear([&] { ++appeared; });
    StepSeconds(0.2f);
    EXPECT_GT(group->alpha(), 0.f);
    EXPECT_LT(group->alpha(), 1.f);
    controller.AnimateDisappear([&] { ++disappeared; });
    // The disappear does not continue from the partly faded alpha; it begins at disappearStart,
    // which is 1.
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    StepSeconds(1.f);
    // The cancelled appear drops its callback for good, even after time has run well past its 0.5
    // s.
    EXPECT_EQ(appeared, 0);
    EXPECT_EQ(disappeared, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
}

TEST_F(TransitionTest, OvershootingFadePassesValuesOutsideTheUnitRange) {
    auto* go = Frame();
    auto* fade = Fade(go, 0.5f);
    fade->appearData.easeType = EaseType::BackOut;
    TransitionController controller(go);
    controller.AnimateAppear(nullptr);
    float highest = 0;
    // At 60 frames a second 33 steps are 0.55 s, just past the 0.5 s fade. The peak is sampled on
    // each frame because the alpha is back at exactly 1 by the end.
    for (int i = 0; i < 33; ++i) {
        StepFrames(1);
        highest = std::max(highest, group->alpha());
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
}

TEST_F(TransitionTest, EasedTransitionsRunOnRealTimeAndClipWaitsOnGameTime) {
    auto* go = Frame();
    auto* slide = go->AddComponent<UISlideTransition>();
    slide->appearStart = {0, -100};
    slide->appearTarget = {0, 0};
    slide->appearData.duration = 0.2f;
    auto* clipObject = Platform::GameObject::Create("clip", go->transform());
    auto* anim = clipObject->AddComponent<Platform::Animation>();
    anim->AddClip({"in", 0.2f, false, {}, {}});
    auto* clip = clipObject->AddComponent<UIAnimationTransition>();
    clip->anim = anim;
    clip->appearClipName = "in";
    TransitionController controller(go);
    int done = 0;
    // With game time frozen, only real time moves: the 0.2 s slide can finish, while the 0.2 s
    // clip wait cannot advance and holds back the shared callback.
    Platform::Time::timeScale(0);
    controller.AnimateAppear([&] { ++done; });
    StepSeconds(0.5f);
    auto* rect = static_cast<Platform::Ui::RectTransform*>(go->transform());
    EXPECT_EQ(rect->anchoredPosition(), (Platform::float2{0, 0}));  // the slide finished
    EXPECT_EQ(done, 0);                                             // the clip wait did not
    Platform::Time::timeScale(1);
    // The clip wait starts to count only now, so 0.3 s covers its full 0.2 s.
    StepSeconds(0.3f);
    EXPECT_EQ(done, 1);
}

}  // namespace
