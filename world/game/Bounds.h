// An axis-aligned box (centre and half extents), as the camera bounds hold it.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

struct Bounds {
    Platform::float3 center{};
    Platform::float3 extents{};

    Bounds() = default;
    // size is the full edge length along each axis.
    Bounds(Platform::float3 centre, Platform::float3 size)
        : center(centre), extents{size.x * 0.5f, size.y * 0.5f, size.z * 0.5f} {}

    Platform::float3 min() const { return {center.x - extents.x, center.y - extents.y, center.z - extents.z}; }
    Platform::float3 max() const { return {center.x + extents.x, center.y + extents.y, center.z + extents.z}; }

    // The point of the box nearest to p (p itself when inside).
    Platform::float3 ClosestPoint(Platform::float3 p) const {
        auto lo = min();
        auto hi = max();
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    }

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
               a.extents.x == b.extents.x && a.extents.y == b.extents.y && a.extents.z == b.extents.z;
    }
};
