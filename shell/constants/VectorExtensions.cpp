/*
 * Stateless component-wise absolute values and two comparisons for grid and movement vectors.
 */
#include "shell/constants/VectorExtensions.h"

#include <cmath>
#include <cstdlib>

using Platform::float2;
using Platform::float3;
using Platform::int2;
using Platform::int3;

float2 VectorExtensions::Abs(float2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
float3 VectorExtensions::Abs(float3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// The smallest int has no positive counterpart and must not be passed.
int2 VectorExtensions::Abs(int2 v) { return {std::abs(v.x), std::abs(v.y)}; }
int3 VectorExtensions::Abs(int3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// This is not an ordering: (1,5) and (5,1) each pass against the other, so it cannot serve for
// sorting.
bool VectorExtensions::IsBiggerOrEqual(int2 a, int2 b) {
    return a.x > b.x || a.y > b.y || (a.x == b.x && a.y == b.y);
}

bool VectorExtensions::IsReached(float2 current, float2 next, float2 target) {
    auto squared = [](float2 a, float2 b) {
        float dx = b.x - a.x, dy = b.y - a.y;
        return dx * dx + dy * dy;
    };
    float toNext = squared(current, next);
    float toTarget = squared(current, target);
    // Only squared lengths are compared, not directions, so next must lie toward the target.
    return toNext >= toTarget || std::fabs(toNext - toTarget) < 0.00001f;
}
