/*
 * Implements stepping, easing and normalising for scalars and vectors, colour blending, and the
 * conversion of these values to and from text. The float types print through Fixed with a set
 * number of decimals, while the hex colour writers share ToByte and the reader uses HexDigit.
 * Nothing here keeps state between calls.
 */
#include "platform/core/Math.h"

#include <cstdio>

#include "platform/core/Exceptions.h"

namespace Platform {

namespace {
std::string Fixed(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
// Clamping first keeps the value within the two hex digits the writers print. In the default
// rounding mode ties go to the even number: 0.5 gives 127.5, then 128.
int ToByte(float channel) { return static_cast<int>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f)); }
}  // namespace

bool Mathf::Approximately(float a, float b) {
    // The relative part grows with the larger magnitude, 0.001 at 1000; the Epsilon term sets a
    // floor for values near 0, where it would shrink to nothing.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // An S-curve that is flat at both ends: t = 0.25 gives -0.03125 + 0.1875 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the wrapped value back at length: with length 3, a wrapped 5 gives 3 - 2 = 1.
    return length - std::fabs(t - length);
}

float2 float2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

float2 float2::MoveTowards(float2 current, float2 target, float maxDistanceDelta) {
    float2 delta = target - current;
    float sqr = delta.sqrMagnitude();
    // Zero distance must return here, or the step below would divide by zero. Squaring loses the
    // sign of maxDistanceDelta, hence its separate test; a negative value steps away from the
    // target.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

std::string float2::ToString() const { return "(" + Fixed(x, 2) + ", " + Fixed(y, 2) + ")"; }

float3 float3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

float3 float3::MoveTowards(float3 current, float3 target, float maxDistanceDelta) {
    float3 delta = target - current;
    float sqr = delta.sqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

std::string float3::ToString() const {
    return "(" + Fixed(x, 2) + ", " + Fixed(y, 2) + ", " + Fixed(z, 2) + ")";
}

std::string int2::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
std::string int3::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

std::optional<Color> Color::TryParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: FF8000 becomes 255, 128, 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::FromHex(std::string_view text) {
    if (auto c = TryParseHex(text)) return *c;
    throw FormatException("'" + std::string(text) + "' is not a colour in the form RRGGBB or RRGGBBAA.");
}

std::string Color::ToHexRGB() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b));
    return buf;
}

std::string Color::ToHexRGBA() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return buf;
}

Color Color::Lerp(Color x, Color y, float t) {
    // Without the clamp, a t outside 0..1 would run past x or y.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::string Color::ToString() const {
    return "RGBA(" + Fixed(r, 3) + ", " + Fixed(g, 3) + ", " + Fixed(b, 3) + ", " + Fixed(a, 3) + ")";
}

std::string Rect::ToString() const {
    return "(x:" + Fixed(x, 2) + ", y:" + Fixed(y, 2) + ", width:" + Fixed(width, 2) + ", height:" + Fixed(height, 2) + ")";
}

}  // namespace Platform
