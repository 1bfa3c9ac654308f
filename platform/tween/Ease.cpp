/*
 * Maps normalised time to eased progress. Evaluate, EvaluateShaped and Interpolate all end in
 * Apply, which turns the EaseType number into a row of kFamilies and one of four forms. Each row
 * holds an in and an out curve; the in-out form is built from these unless the row brings its own,
 * and out-in is always built. Nothing keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Shape of the elastic and back kinds: amplitude 0 means the default (1 for elastic, the
// standard overshoot for back); period 0 the default of the form.
struct Shape {
    float amplitude = 0.f;
    float period = 0.f;
};

using Curve = float (*)(float, const Shape&);

// The curves with an unnamed Shape ignore it; they take it so that all of them fit the Curve type
// stored in kFamilies.
float QuadIn(float t, const Shape&) { return t * t; }
float QuadOut(float t, const Shape&) { return -t * (t - 2.f); }
float CubicIn(float t, const Shape&) { return t * t * t; }
float CubicOut(float t, const Shape&) { t -= 1.f; return t * t * t + 1.f; }
float QuartIn(float t, const Shape&) { return t * t * t * t; }
float QuartOut(float t, const Shape&) { t -= 1.f; return -(t * t * t * t - 1.f); }
float QuintIn(float t, const Shape&) { return t * t * t * t * t; }
float QuintOut(float t, const Shape&) { t -= 1.f; return t * t * t * t * t + 1.f; }
float SineIn(float t, const Shape&) { return 1.f - std::cos(t * kPi / 2.f); }
float SineOut(float t, const Shape&) { return std::sin(t * kPi / 2.f); }
// Without the test the curve would start at 2^-10, about 0.001, instead of 0; ExpoOut would miss 1
// by the same amount at its end.
float ExpoIn(float t, const Shape&) { return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }
float ExpoOut(float t, const Shape&) { return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }
float CircIn(float t, const Shape&) { return -(std::sqrt(1.f - t * t) - 1.f); }
float CircOut(float t, const Shape&) { t -= 1.f; return std::sqrt(1.f - t * t); }

// An amplitude below 1 counts as 1, as in the published equations.
float ElasticWave(float t, const Shape& shape, float defaultPeriod) {
    const float p = shape.period > 0.f ? shape.period : defaultPeriod;
    float a = shape.amplitude;
    float s;
    // asin(1 / a) needs an amplitude of at least 1. Both phase shifts make the wave -1 at t = 0,
    // which is what lets ElasticOut start from 0 and ElasticIn arrive at 1.
    if (a < 1.f) {
        a = 1.f;
        s = p / 4.f;
    } else {
        s = p / (2.f * kPi) * std::asin(1.f / a);
    }
    return a * std::sin((t - s) * 2.f * kPi / p);
}
float ElasticIn(float t, const Shape& shape) {
    if (t == 0.f || t == 1.f) return t;
    t -= 1.f;
    return -(std::pow(2.f, 10.f * t) * ElasticWave(t, shape, 0.3f));
}
// With the default shape, t = 0.15 puts the wave at its peak of 1, so the result is 2^-1.5 + 1,
// about 1.354.
float ElasticOut(float t, const Shape& shape) {
    if (t == 0.f || t == 1.f) return t;
    return std::pow(2.f, -10.f * t) * ElasticWave(t, shape, 0.3f) + 1.f;
}
float Overshoot(const Shape& shape) { return shape.amplitude != 0.f ? shape.amplitude : DefaultOvershoot; }
// Stays below 0 until t passes s / (s + 1): with the default overshoot, t = 0.5 gives 0.25 *
// (1.35079 - 1.70158), about -0.088.
float BackIn(float t, const Shape& shape) {
    const float s = Overshoot(shape);
    return t * t * ((s + 1.f) * t - s);
}
float BackOut(float t, const Shape& shape) {
    const float s = Overshoot(shape);
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}
// Four parabolas of one steepness; 7.5625 is 2.75 squared, so each reaches 1 where the next
// begins. Their low points rise from 0 through 0.75 and 0.9375 to 0.984375. t = 0.5 falls in the
// second: 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625.
float BounceOut(float t, const Shape&) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float BounceIn(float t, const Shape& shape) { return 1.f - BounceOut(1.f - t, shape); }

// In-out and out-in put two halves of the same family side by side.
float InOut(Curve in, Curve out, float t, const Shape& shape) {
    return t < 0.5f ? in(2.f * t, shape) * 0.5f : out(2.f * t - 1.f, shape) * 0.5f + 0.5f;
}
float OutIn(Curve in, Curve out, float t, const Shape& shape) {
    return t < 0.5f ? out(2.f * t, shape) * 0.5f : in(2.f * t - 1.f, shape) * 0.5f + 0.5f;
}

// These have in-out forms of their own in the published equations: the elastic one uses a longer
// period and the back one a larger overshoot than two halves of in and out would; the expo one
// pins both ends exactly.
float ElasticInOut(float t, const Shape& shape) {
    if (t == 0.f || t == 1.f) return t;
    // Recentred to run from -1 to 1. The two branches meet at 0.5 when t is 0, as the wave is -1
    // there.
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * (std::pow(2.f, 10.f * t) * ElasticWave(t, shape, 0.45f));
    return std::pow(2.f, -10.f * t) * ElasticWave(t, shape, 0.45f) * 0.5f + 1.f;
}
float BackInOut(float t, const Shape& shape) {
    const float s = Overshoot(shape) * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}
float ExpoInOut(float t, const Shape&) {
    if (t == 0.f || t == 1.f) return t;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

struct Family {
    Curve in;
    Curve out;
    Curve inOut;  // null: built from in and out
};

// Rows must follow the order of EaseType, four values to a row, because Apply finds them by
// arithmetic.
constexpr Family kFamilies[] = {
    {QuadIn, QuadOut, nullptr},       {CubicIn, CubicOut, nullptr}, {QuartIn, QuartOut, nullptr},
    {QuintIn, QuintOut, nullptr},     {SineIn, SineOut, nullptr},   {ExpoIn, ExpoOut, ExpoInOut},
    {CircIn, CircOut, nullptr},       {ElasticIn, ElasticOut, ElasticInOut},
    {BackIn, BackOut, BackInOut},     {BounceIn, BounceOut, nullptr},
};

constexpr const char* kNames[EaseTypeCount] = {
    "Lerp",
    "QuadIn", "QuadOut", "QuadInOut", "QuadOutIn",
    "CubicIn", "CubicOut", "CubicInOut", "CubicOutIn",
    "QuartIn", "QuartOut", "QuartInOut", "QuartOutIn",
    "QuintIn", "QuintOut", "QuintInOut", "QuintOutIn",
    "SineIn", "SineOut", "SineInOut", "SineOutIn",
    "ExpoIn", "ExpoOut", "ExpoInOut", "ExpoOutIn",
    "CircIn", "CircOut", "CircInOut", "CircOutIn",
    "ElasticIn", "ElasticOut", "ElasticInOut", "ElasticOutIn",
    "BackIn", "BackOut", "BackInOut", "BackOutIn",
    "BounceIn", "BounceOut", "BounceInOut", "BounceOutIn",
};

float Apply(EaseType type, float t, const Shape& shape) {
    const int n = static_cast<int>(type);
    if (n <= 0 || n >= EaseTypeCount) return t;
    // CubicInOut is 7: (7 - 1) / 4 = 1 picks the cubic row and (7 - 1) % 4 = 2 its in-out form,
    // which is null there and so goes through InOut.
    const Family& f = kFamilies[(n - 1) / 4];
    switch ((n - 1) % 4) {
        case 0: return f.in(t, shape);
        case 1: return f.out(t, shape);
        case 2: return f.inOut ? f.inOut(t, shape) : InOut(f.in, f.out, t, shape);
        default: return OutIn(f.in, f.out, t, shape);
    }
}

}  // namespace

float Evaluate(EaseType type, float t) { return Apply(type, t, Shape{}); }

float EvaluateShaped(EaseType type, float t, float amplitude, float period) {
    return Apply(type, t, Shape{amplitude, period});
}

// The result can leave the range between the two ends: BackIn from 10 to 20 at t = 0.5 gives about
// 9.12.
float Interpolate(EaseType type, float from, float to, float t) {
    return from + (to - from) * Evaluate(type, t);
}

const char* EaseTypeName(EaseType type) {
    const int n = static_cast<int>(type);
    return n >= 0 && n < EaseTypeCount ? kNames[n] : kNames[0];
}

}  // namespace Easing
