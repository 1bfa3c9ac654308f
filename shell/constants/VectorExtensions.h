// Small vector helpers.
#pragma once

#include "platform/core/Math.h"

struct VectorExtensions {
    static Platform::float2 Abs(Platform::float2 v);
    static Platform::float3 Abs(Platform::float3 v);
    static Platform::int2 Abs(Platform::int2 v);
    static Platform::int3 Abs(Platform::int3 v);
    // True when a.x > b.x, or a.y > b.y, or a equals b.
    static bool IsBiggerOrEqual(Platform::int2 a, Platform::int2 b);
    // True when a step from current to next reaches or passes target.
    static bool IsReached(Platform::float2 current, Platform::float2 next, Platform::float2 target);
};
