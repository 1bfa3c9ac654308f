/*
 * Checks the easing functions against a table of curve values and pins down what they do at the
 * edges. The table has one row per kind in enum order, which lets a row's index stand for its enum
 * value. Evaluate maps progress from 0 to 1 onto a curve, Interpolate stretches that curve between
 * two values, and EvaluateShaped takes extra parameters for the elastic and back kinds. The tests
 * keep no state, so they can run in any order.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

using Easing::EaseType;

namespace {

struct EaseCase {
    EaseType type;
    // Expected results at progress 0, 0.25, 0.5 and 1. Between the ends they may leave [0, 1], as
    // BackIn does with -0.087698.
    float at0, at25, at50, at100;
};

// Reference values of the published equations in their (t, b, c, d) form with b 0, c 1, d 1;
// a quarter point as well, because several wrong curves still agree at 0, 0.5 and 1.
const EaseCase kCases[] = {
        {EaseType::Lerp, 0.000000f, 0.250000f, 0.500000f, 1.000000f},
        {EaseType::QuadIn, 0.000000f, 0.062500f, 0.250000f, 1.000000f},
        {EaseType::QuadOut, 0.000000f, 0.437500f, 0.750000f, 1.000000f},
        {EaseType::QuadInOut, 0.000000f, 0.125000f, 0.500000f, 1.000000f},
        {EaseType::QuadOutIn, 0.000000f, 0.375000f, 0.500000f, 1.000000f},
        {EaseType::CubicIn, 0.000000f, 0.015625f, 0.125000f, 1.000000f},
        {EaseType::CubicOut, 0.000000f, 0.578125f, 0.875000f, 1.000000f},
        {EaseType::CubicInOut, 0.000000f, 0.062500f, 0.500000f, 1.000000f},
        {EaseType::CubicOutIn, 0.000000f, 0.437500f, 0.500000f, 1.000000f},
        {EaseType::QuartIn, 0.000000f, 0.003906f, 0.062500f, 1.000000f},
        {EaseType::QuartOut, 0.000000f, 0.683594f, 0.937500f, 1.000000f},
        {EaseType::QuartInOut, 0.000000f, 0.031250f, 0.500000f, 1.000000f},
        {EaseType::QuartOutIn, 0.000000f, 0.468750f, 0.500000f, 1.000000f},
        {EaseType::QuintIn, 0.000000f, 0.000977f, 0.031250f, 1.000000f},
        {EaseType::QuintOut, 0.000000f, 0.762695f, 0.968750f, 1.000000f},
        {EaseType::QuintInOut, 0.000000f, 0.015625f, 0.500000f, 1.000000f},
        {EaseType::QuintOutIn, 0.000000f, 0.484375f, 0.500000f, 1.000000f},
        {EaseType::SineIn, 0.000000f, 0.076120f, 0.292893f, 1.000000f},
        {EaseType::SineOut, 0.000000f, 0.382683f, 0.707107f, 1.000000f},
        {EaseType::SineInOut, 0.000000f, 0.146447f, 0.500000f, 1.000000f},
        {EaseType::SineOutIn, 0.000000f, 0.353553f, 0.500000f, 1.000000f},
        {EaseType::ExpoIn, 0.000000f, 0.005524f, 0.031250f, 1.000000f},
        {EaseType::ExpoOut, 0.000000f, 0.823223f, 0.968750f, 1.000000f},
        {EaseType::ExpoInOut, 0.000000f, 0.015625f, 0.500000f, 1.000000f},
        {EaseType::ExpoOutIn, 0.000000f, 0.484375f, 0.500000f, 1.000000f},
        {EaseType::CircIn, 0.000000f, 0.031754f, 0.133975f, 1.000000f},
        {EaseType::CircOut, 0.000000f, 0.661438f, 0.866025f, 1.000000f},
        {EaseType::CircInOut, 0.000000f, 0.066987f, 0.500000f, 1.000000f},
        {EaseType::CircOutIn, 0.000000f, 0.433013f, 0.500000f, 1.000000f},
        {EaseType::ElasticIn, 0.000000f, -0.005524f, -0.015625f, 1.000000f},
        {EaseType::ElasticOut, 0.000000f, 0.911612f, 1.015625f, 1.000000f},
        {EaseType::ElasticInOut, 0.000000f, 0.011969f, 0.500000f, 1.000000f},
        {EaseType::ElasticOutIn, 0.000000f, 0.507812f, 0.500000f, 1.000000f},
        {EaseType::BackIn, 0.000000f, -0.064137f, -0.087698f, 1.000000f},
        {EaseType::BackOut, 0.000000f, 0.817410f, 1.087697f, 1.000000f},
        {EaseType::BackInOut, 0.000000f, -0.099682f, 0.500000f, 1.000000f},
        {EaseType::BackOutIn, 0.000000f, 0.543849f, 0.500000f, 1.000000f},
        {EaseType::BounceIn, 0.000000f, 0.027344f, 0.234375f, 1.000000f},
        {EaseType::BounceOut, 0.000000f, 0.472656f, 0.765625f, 1.000000f},
        {EaseType::BounceInOut, 0.000000f, 0.117188f, 0.500000f, 1.000000f},
        {EaseType::BounceOutIn, 0.000000f, 0.382812f, 0.500000f, 1.000000f},
};

}  // namespace

TEST(Ease, AllKindsMatchTheReferenceCurves) {
    // Has to be an ASSERT ahead of the loop: with fewer rows than kinds, kCases[i] would read past
    // the array.
    ASSERT_EQ(std::size(kCases), static_cast<size_t>(Easing::EaseTypeCount));
    for (int i = 0; i < Easing::EaseTypeCount; ++i) {
        const EaseCase& c = kCases[i];
        // Without this, a doubled row could leave some kind unchecked while the count still
        // matched.
        ASSERT_EQ(static_cast<int>(c.type), i) << "table out of enum order";
        SCOPED_TRACE(Easing::EaseTypeName(c.type));
        // The ends need checking because a bare formula can miss them: 2^(10(t - 1)) at 0 is about
        // 0.00098, far outside the tolerance, so ExpoIn has to be pinned to 0.
        EXPECT_NEAR(Easing::Evaluate(c.type, 0.f), c.at0, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.type, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.type, 0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.type, 1.f), c.at100, 1e-5f);
    }
}

TEST(Ease, NamesFollowTheEnumOrder) {
    // The samples lie at 0, 13, 29 and 40 in the enum, so a name left out before one of them shows
    // up as a shift.
    EXPECT_STREQ(Easing::EaseTypeName(EaseType::Lerp), "Lerp");
    EXPECT_STREQ(Easing::EaseTypeName(EaseType::QuintIn), "QuintIn");
    EXPECT_STREQ(Easing::EaseTypeName(EaseType::ElasticIn), "ElasticIn");
    EXPECT_STREQ(Easing::EaseTypeName(EaseType::BounceOutIn), "BounceOutIn");
}

TEST(Ease, RangeFormScalesAndOvershootsUnclamped) {
    // The third argument is the end value and not the change: 10 + (20 - 10) x 0.25 = 12.5, where
    // a change of 20 would give 15.
    EXPECT_FLOAT_EQ(Easing::Interpolate(EaseType::QuadIn, 10.f, 20.f, 0.5f), 12.5f);
    EXPECT_FLOAT_EQ(Easing::Interpolate(EaseType::Lerp, 1.f, 0.f, 0.25f), 0.75f);
    // An alpha fade with an overshooting kind leaves [0, 1]; callers pass that on.
    EXPECT_GT(Easing::Interpolate(EaseType::BackOut, 0.f, 1.f, 0.5f), 1.f);
    EXPECT_LT(Easing::Interpolate(EaseType::ElasticIn, 0.f, 1.f, 0.5f), 0.f);
}

TEST(Ease, StoredNumberOutsideTheEnumIsLinear) {
    // The kinds are numbered 0 to 40, so 41 is the first number past them.
    EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<EaseType>(41), 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<EaseType>(-1), 0.7f), 0.7f);
    EXPECT_STREQ(Easing::EaseTypeName(static_cast<EaseType>(99)), "Lerp");
}

TEST(Ease, ShapeParametersOfElasticAndBack) {
    // Amplitude 2, period 0.6 and overshoot 2, as the banner texts use them.
    EXPECT_NEAR(Easing::EvaluateShaped(EaseType::ElasticOut, 0.25f, 1.f, 0.6f), 1.153093f, 1e-5f);
    // The amplitude also moves the phase: the shift goes from 0.15 to 0.05, so the sine is taken
    // at 120 degrees in place of 60. Both give 0.866, and the part above 1 doubles from 0.153093
    // to 0.306186.
    EXPECT_NEAR(Easing::EvaluateShaped(EaseType::ElasticOut, 0.25f, 2.f, 0.6f), 1.306186f, 1e-5f);
    // For the back kinds this argument is the overshoot s: t^2((s + 1)t - s) = 0.25 x (1.5 - 2) =
    // -0.125.
    EXPECT_NEAR(Easing::EvaluateShaped(EaseType::BackIn, 0.5f, 2.f, 0.f), -0.125f, 1e-5f);
    // Zero parameters are the defaults, and the ends stay pinned.
    EXPECT_FLOAT_EQ(Easing::EvaluateShaped(EaseType::BackOut, 0.5f, 0.f, 0.f), Easing::Evaluate(EaseType::BackOut, 0.5f));
    EXPECT_FLOAT_EQ(Easing::EvaluateShaped(EaseType::ElasticInOut, 1.f, 3.f, 0.2f), 1.f);
}
