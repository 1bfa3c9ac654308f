#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

using Curve = float (*)(float);

float QuadIn(float t) { return t * t; }
float QuadOut(float t) { return -t * (t - 2.f); }
float CubicIn(float t) { return t * t * t; }
float CubicOut(float t) { t -= 1.f; return t * t * t + 1.f; }
float QuartIn(float t) { return t * t * t * t; }
float QuartOut(float t) { t -= 1.f; return -(t * t * t * t - 1.f); }
float QuintIn(float t) { return t * t * t * t * t; }
float QuintOut(float t) { t -= 1.f; return t * t * t * t * t + 1.f; }
float SineIn(float t) { return 1.f - std::cos(t * kPi / 2.f); }
float SineOut(float t) { return std::sin(t * kPi / 2.f); }
float ExpoIn(float t) { return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }
float ExpoOut(float t) { return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }
float CircIn(float t) { return -(std::sqrt(1.f - t * t) - 1.f); }
float CircOut(float t) { t -= 1.f; return std::sqrt(1.f - t * t); }

// Amplitude 1 and period 0.3 of the duration, the equations' defaults.
float ElasticIn(float t) {
    if (t == 0.f || t == 1.f) return t;
    constexpr float p = 0.3f, s = p / 4.f;
    t -= 1.f;
    return -(std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / p));
}
float ElasticOut(float t) {
    if (t == 0.f || t == 1.f) return t;
    constexpr float p = 0.3f, s = p / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / p) + 1.f;
}
float BackIn(float t) { return t * t * ((kBack + 1.f) * t - kBack); }
float BackOut(float t) { t -= 1.f; return t * t * ((kBack + 1.f) * t + kBack) + 1.f; }
float BounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float BounceIn(float t) { return 1.f - BounceOut(1.f - t); }

// In-out and out-in put two halves of the same family side by side.
float InOut(Curve in, Curve out, float t) {
    return t < 0.5f ? in(2.f * t) * 0.5f : out(2.f * t - 1.f) * 0.5f + 0.5f;
}
float OutIn(Curve in, Curve out, float t) {
    return t < 0.5f ? out(2.f * t) * 0.5f : in(2.f * t - 1.f) * 0.5f + 0.5f;
}

// These three have in-out forms of their own in the published equations: the elastic one uses a
// longer period and the back one a larger overshoot than two halves of in and out would.
float ElasticInOut(float t) {
    if (t == 0.f || t == 1.f) return t;
    constexpr float p = 0.3f * 1.5f, s = p / 4.f;
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * (std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / p));
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / p) * 0.5f + 1.f;
}
float BackInOut(float t) {
    constexpr float s = kBack * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}
float ExpoInOut(float t) {
    if (t == 0.f || t == 1.f) return t;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

struct Family {
    Curve in;
    Curve out;
    float (*inOut)(float);  // null: built from in and out
};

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

}  // namespace

float Evaluate(EaseType type, float t) {
    const int n = static_cast<int>(type);
    if (n <= 0 || n >= EaseTypeCount) return t;
    const Family& f = kFamilies[(n - 1) / 4];
    switch ((n - 1) % 4) {
        case 0: return f.in(t);
        case 1: return f.out(t);
        case 2: return f.inOut ? f.inOut(t) : InOut(f.in, f.out, t);
        default: return OutIn(f.in, f.out, t);
    }
}

float Evaluate(EaseType type, float from, float to, float t) {
    return from + (to - from) * Evaluate(type, t);
}

const char* EaseTypeName(EaseType type) {
    const int n = static_cast<int>(type);
    return n >= 0 && n < EaseTypeCount ? kNames[n] : kNames[0];
}

}  // namespace Easing
