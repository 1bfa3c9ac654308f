/*
 * Builds rectangles from their edges and gives them equality and a matching hash, so that they can
 * be keys in hashed containers.
 */
#include "shell/constants/ZeltRect.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

// The runtime's hash of a single-precision value: its bits, with both zeros and every NaN
// folded together.
std::uint32_t FloatHash(float value) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    // Both zeros become 0, as Near treats them as equal and equal rectangles must hash alike. NaNs
    // become the bits of positive infinity.
    if (((bits - 1) & 0x7FFFFFFFu) >= 0x7F800000u) bits &= 0x7F800000u;
    return bits;
}

// No nonzero difference is below the smallest subnormal, so finite edges must match exactly.
// Infinite or NaN edges never match, even themselves.
bool Near(float a, float b) {
    return std::fabs(a - b) < std::numeric_limits<float>::denorm_min();
}

}  // namespace

ZeltRect::ZeltRect(float xMinValue, float xMaxValue, float yMinValue, float yMaxValue)
    : xMin(xMinValue), xMax(xMaxValue), yMin(yMinValue), yMax(yMaxValue) {}

ZeltRect::ZeltRect(Platform::float2 minValue, Platform::float2 maxValue)
    : xMin(minValue.x), xMax(maxValue.x), yMin(minValue.y), yMax(maxValue.y) {}

bool ZeltRect::operator==(const ZeltRect& other) const {
    return Near(xMin, other.xMin) && Near(xMax, other.xMax) && Near(yMin, other.yMin) && Near(yMax, other.yMax);
}

std::int32_t ZeltRect::GetHashCode() const {
    constexpr std::uint32_t factor = 7302013u;
    // Unsigned arithmetic wraps by definition, where signed overflow would be undefined.
    std::uint32_t h = 0xAD605353u;
    h = (h ^ FloatHash(xMin)) * factor;
    h = (h ^ FloatHash(xMax)) * factor;
    h = (h ^ FloatHash(yMin)) * factor;
    h ^= FloatHash(yMax);
    return static_cast<std::int32_t>(h);
}
