// Screen distances in the reference resolution the swipe thresholds are given in.
#pragma once

#include "platform/core/Math.h"

struct InputUtils {
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    // (x * 1080 / screen width, y * 1920 / screen height, 0).
    static Platform::float3 AdjustDiff(Platform::float3 diff);
};
