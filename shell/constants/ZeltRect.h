// An axis-aligned rectangle value by its edges.
#pragma once

#include <cstddef>
#include <functional>
#include <cstdint>

#include "platform/core/Math.h"

// Edges are stored as given, without sorting: reversed ones yield a negative width or height.
struct ZeltRect {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;

    ZeltRect() = default;
    // Takes both x edges first, then both y edges, unlike the corner constructor below.
    ZeltRect(float xMinValue, float xMaxValue, float yMinValue, float yMaxValue);
    ZeltRect(Platform::float2 minValue, Platform::float2 maxValue);

    Platform::float2 min() const { return {xMin, yMin}; }
    Platform::float2 max() const { return {xMax, yMax}; }
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Platform::float2 size() const { return {width(), height()}; }
    // The centre of the rectangle: x edges 1 and 5 give 3.
    Platform::float2 offset() const { return {(xMax + xMin) * 0.5f, (yMax + yMin) * 0.5f}; }

    bool operator==(const ZeltRect& other) const;
    std::int32_t GetHashCode() const;
};

template <>
struct std::hash<ZeltRect> {
    // Going through the unsigned type keeps a negative hash from being sign-extended into the
    // upper half of a 64-bit size_t.
    std::size_t operator()(const ZeltRect& r) const noexcept { return static_cast<std::uint32_t>(r.GetHashCode()); }
};
