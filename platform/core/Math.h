// Small math of the engine: 2D/3D float and int vectors, colours, rectangles and the scalar
// helpers. Float vectors and colours compare equal when their difference is below 1e-5, as the
// engine's types do; int vectors compare exactly and hash (grid keys).
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Supplies value types whose operators return new values, plus the scalar helpers they rest on.
// Clamped interpolation feeds a clamped t to the unclamped form, and distance is the magnitude of
// a difference. Int vectors turn into float vectors implicitly, while the way back goes through an
// explicit rounding choice. Float vectors and colours compare by squared distance, int vectors and
// rectangles field by field, and the hashes at the end rely on the exact int comparison. Nothing
// here keeps shared state, so calls need no order.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive subnormal float, far below the 1e-5 tolerance of the vector
    // comparisons. Adding it to a value such as 1.0f changes nothing.
    static constexpr float Epsilon = 1.401298e-45f;

    // The low bound is tested first, so it wins for a small v even when lo exceeds hi. NaN fails
    // both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // t is held to 0..1, so the result stays between a and b: Lerp(10, 20, 1.5) gives 20, where
    // LerpUnclamped gives 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static bool Approximately(float a, float b);
    static float MoveTowards(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    // floor, not truncation, makes negative t wrap upwards: Repeat(-1, 3) is -1 - (-1 * 3) = 2,
    // and Repeat(7, 3) is 7 - 2 * 3 = 1. The clamp absorbs rounding error; a tiny negative t can
    // still round up to length itself. length must not be zero.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length);
    // 1 for zero and positive values, as the engine's Sign does.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Halves round to the even neighbour.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Uses the current floating-point rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. Staying in float, it has no int range limit, unlike
    // RoundToInt.
    static float Round(float v) { return std::nearbyint(v); }
    // The floor comes before the cast because a cast alone truncates towards zero: -0.5 must give
    // -1, not 0. The result has to fit in an int.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float Abs(float v) { return std::fabs(v); }
    // A comparison with NaN is false, so b is returned whenever either argument is NaN; Max
    // behaves the same way.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
};

struct float2 {
    float x = 0.0f, y = 0.0f;

    constexpr float2() = default;
    constexpr float2(float x_, float y_) : x(x_), y(y_) {}

    // The constants are functions because a class is still incomplete inside its own body and
    // cannot hold constexpr data members of its own type.
    static constexpr float2 zero() { return {0.0f, 0.0f}; }
    static constexpr float2 one() { return {1.0f, 1.0f}; }
    static constexpr float2 up() { return {0.0f, 1.0f}; }
    static constexpr float2 down() { return {0.0f, -1.0f}; }
    static constexpr float2 left() { return {-1.0f, 0.0f}; }
    static constexpr float2 right() { return {1.0f, 0.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root. When testing against a distance, square the limit too: a length
    // below 3 means sqrMagnitude() < 9.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero for vectors shorter than 1e-5.
    float2 normalized() const;

    static constexpr float Dot(float2 a, float2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(float2 a, float2 b) { return (a - b).magnitude(); }
    static float2 Lerp(float2 a, float2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 extrapolates along the line: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr float2 LerpUnclamped(float2 a, float2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static float2 MoveTowards(float2 current, float2 target, float maxDistanceDelta);
    static constexpr float2 Scale(float2 a, float2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: Min of (1, 5) and (3, 2) is (1,
    // 2). With Max this yields the corners of a bounding box.
    static constexpr float2 Min(float2 a, float2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr float2 Max(float2 a, float2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }

    constexpr float2 operator+(float2 o) const { return {x + o.x, y + o.y}; }
    constexpr float2 operator-(float2 o) const { return {x - o.x, y - o.y}; }
    constexpr float2 operator-() const { return {-x, -y}; }
    constexpr float2 operator*(float s) const { return {x * s, y * s}; }
    constexpr float2 operator/(float s) const { return {x / s, y / s}; }
    // Component by component, the same as Scale; use Dot for the scalar product.
    constexpr float2 operator*(float2 o) const { return {x * o.x, y * o.y}; }
    constexpr float2 operator/(float2 o) const { return {x / o.x, y / o.y}; }
    friend constexpr float2 operator*(float s, float2 v) { return v * s; }
    float2& operator+=(float2 o) { return *this = *this + o; }
    float2& operator-=(float2 o) { return *this = *this - o; }
    // s is passed by value, so v *= v.x scales both components by the original x.
    float2& operator*=(float s) { return *this = *this * s; }
    float2& operator/=(float s) { return *this = *this / s; }
    // 1e-10 is the square of the 1e-5 tolerance, which saves a square root: a gap of 0.000005
    // squares to 2.5e-11 and counts as equal. The relation is not transitive, so it does not suit
    // hashed keys. A vector with a NaN or infinite component is not equal even to itself.
    friend constexpr bool operator==(float2 a, float2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    std::string ToString() const;  // "(1.00, 2.00)"
};

struct float3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr float3() = default;
    constexpr float3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit, so a float2 can be passed where a float3 is expected, with z = 0. The conversion
    // back is explicit because it drops z.
    constexpr float3(float2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    constexpr explicit operator float2() const { return {x, y}; }
    constexpr float2 xy() const { return {x, y}; }

    static constexpr float3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr float3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr float3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr float3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr float3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr float3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr float3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr float3 back() { return {0.0f, 0.0f, -1.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float3 normalized() const;

    static constexpr float Dot(float3 a, float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments matters: Cross(right(), up()) is (0, 0, 1), which is forward(), and
    // swapping them negates it. Parallel vectors give zero.
    static constexpr float3 Cross(float3 a, float3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(float3 a, float3 b) { return (a - b).magnitude(); }
    static float3 Lerp(float3 a, float3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr float3 LerpUnclamped(float3 a, float3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static float3 MoveTowards(float3 current, float3 target, float maxDistanceDelta);
    static constexpr float3 Scale(float3 a, float3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    constexpr float3 operator+(float3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr float3 operator-(float3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr float3 operator-() const { return {-x, -y, -z}; }
    constexpr float3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr float3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr float3 operator*(float s, float3 v) { return v * s; }
    float3& operator+=(float3 o) { return *this = *this + o; }
    float3& operator-=(float3 o) { return *this = *this - o; }
    float3& operator*=(float s) { return *this = *this * s; }
    float3& operator/=(float s) { return *this = *this / s; }
    // Same squared tolerance as float2, applied to the combined distance over the three axes
    // rather than to each axis alone.
    friend constexpr bool operator==(float3 a, float3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    std::string ToString() const;  // "(1.00, 2.00, 3.00)"
};

struct int2 {
    int x = 0, y = 0;

    constexpr int2() = default;
    constexpr int2(int x_, int y_) : x(x_), y(y_) {}
    // Implicit, so grid positions can go straight into float2 functions. Components beyond 2^24 in
    // size may lose their lowest digits in a float.
    constexpr operator float2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr int2 zero() { return {0, 0}; }
    static constexpr int2 one() { return {1, 1}; }
    static constexpr int2 up() { return {0, 1}; }
    static constexpr int2 down() { return {0, -1}; }
    static constexpr int2 left() { return {-1, 0}; }
    static constexpr int2 right() { return {1, 0}; }

    // The squares are summed as int before the cast, so the sum must fit: components up to 32767
    // in size are fine (2 * 32767 * 32767 = 2147352578). The same range applies to sqrMagnitude.
    float magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y)); }
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    static float Distance(int2 a, int2 b) { return (a - b).magnitude(); }
    static constexpr int2 Min(int2 a, int2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr int2 Max(int2 a, int2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    // Each axis rounds halves to even, so (0.5, 1.5) becomes (0, 2).
    static int2 RoundToInt(float2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    // Rounds towards negative infinity, which keeps cells the same size across zero: (-0.25, 1.75)
    // falls in cell (-1, 1).
    static int2 FloorToInt(float2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }

    constexpr int2 operator+(int2 o) const { return {x + o.x, y + o.y}; }
    constexpr int2 operator-(int2 o) const { return {x - o.x, y - o.y}; }
    constexpr int2 operator-() const { return {-x, -y}; }
    // The factor is an int; convert to float2 first to scale by a fraction.
    constexpr int2 operator*(int s) const { return {x * s, y * s}; }
    constexpr int2 operator*(int2 o) const { return {x * o.x, y * o.y}; }
    friend constexpr int2 operator*(int s, int2 v) { return v * s; }
    int2& operator+=(int2 o) { return *this = *this + o; }
    int2& operator-=(int2 o) { return *this = *this - o; }
    // Exact comparison, as std::hash<int2> needs: equal keys must give equal hashes.
    friend constexpr bool operator==(int2, int2) = default;

    std::string ToString() const;  // "(1, 2)"
};

struct int3 {
    int x = 0, y = 0, z = 0;

    constexpr int3() = default;
    constexpr int3(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr operator float3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    constexpr int2 xy() const { return {x, y}; }

    static constexpr int3 zero() { return {0, 0, 0}; }
    static constexpr int3 one() { return {1, 1, 1}; }

    // As in int2, the sum is formed in int; with three squares, components up to 26754 in size are
    // sure to fit.
    float magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y + z * z)); }
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    static float Distance(int3 a, int3 b) { return (a - b).magnitude(); }

    constexpr int3 operator+(int3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr int3 operator-(int3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr int3 operator-() const { return {-x, -y, -z}; }
    constexpr int3 operator*(int s) const { return {x * s, y * s, z * s}; }
    friend constexpr int3 operator*(int s, int3 v) { return v * s; }
    int3& operator+=(int3 o) { return *this = *this + o; }
    int3& operator-=(int3 o) { return *this = *this - o; }
    friend constexpr bool operator==(int3, int3) = default;

    std::string ToString() const;  // "(1, 2, 3)"
};

// Colour with float channels in 0..1.
struct Color {
    // Alpha starts at 1, so a default Color equals black(), not clear(). The range is a
    // convention: neither the constructors nor the operators clamp.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not the pure mix (1, 1, 0), and the two do not compare equal.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // "RRGGBB" or "RRGGBBAA", with or without a leading '#', either letter case; nullopt otherwise.
    static std::optional<Color> TryParseHex(std::string_view text);
    // As TryParseHex; throws FormatException naming the text.
    static Color FromHex(std::string_view text);
    // From 0..255 channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // The float divisor avoids integer division, which would turn 128 / 255 into 0 instead of
        // about 0.502. 255 maps to exactly 1. Inputs are not clamped, so 510 gives 2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Upper-case "RRGGBB" and "RRGGBBAA" (channels rounded to bytes).
    std::string ToHexRGB() const;
    std::string ToHexRGBA() const;

    static Color Lerp(Color x, Color y, float t);
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the other channels, so halving a colour also halves its opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha counts like the other channels. Neighbouring byte values lie 1/255 apart, about
    // 0.0039, so colours built from different bytes stay unequal.
    friend constexpr bool operator==(Color x, Color y) {
        float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }

    std::string ToString() const;  // "RGBA(1.000, 0.000, 0.000, 1.000)"
};

// Axis-aligned rectangle from (x, y) with a width and height.
struct Rect {
    // A negative width or height is kept as given. The min and max accessors sort the edges, while
    // position() and size() return the raw fields.
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(float2 position, float2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Swapped bounds are accepted: MinMaxRect(5, 0, 2, 1) stores x = 5 and width = -3, and xMin()
    // and xMax() still report 2 and 5.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr float2 min() const { return {xMin(), yMin()}; }
    constexpr float2 max() const { return {xMax(), yMax()}; }
    constexpr float2 position() const { return {x, y}; }
    constexpr float2 size() const { return {width, height}; }
    // Needs no sign check, as half the signed size leads to the middle either way: x = 5 with
    // width = -3 gives 3.5, halfway between 2 and 5.
    constexpr float2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    // Inside or on the lower edges; the upper edges are outside (half-open), as the engine does.
    constexpr bool Contains(float2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons mean rectangles that only share an edge do not overlap: spans 0..1 and
    // 1..2 fail at 1 < 1. A zero-sized rectangle strictly inside another does overlap it, although
    // it contains no point.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Exact, field by field, without the tolerance of the vectors. Two rectangles covering the
    // same area with opposite width signs are unequal.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    std::string ToString() const;  // "(x:0.00, y:0.00, width:1.00, height:1.00)"
};

}  // namespace Platform

template <>
struct std::hash<Platform::int2> {
    std::size_t operator()(Platform::int2 v) const noexcept {
        // Packs x into the upper 32 bits and y into the lower, so different vectors give different
        // 64-bit keys. The unsigned cast stops a negative y from spreading its sign over x: (1,
        // -1) becomes 0x1FFFFFFFF.
        return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned int>(v.y));
    }
};
template <>
struct std::hash<Platform::int3> {
    std::size_t operator()(Platform::int3 v) const noexcept {
        // Multiplying by 31 between steps makes the order of the components count. Where
        // std::hash<int> returns the number itself, (1, 2, 3) gives (1 * 31 + 2) * 31 + 3 = 1026.
        // Collisions such as (0, 31, 0) and (1, 0, 0), both 961, are settled by operator==.
        std::size_t h = std::hash<int>()(v.x);
        h = h * 31 + std::hash<int>()(v.y);
        return h * 31 + std::hash<int>()(v.z);
    }
};
