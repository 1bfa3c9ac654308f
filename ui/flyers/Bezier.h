// The quadratic curve of the flights: from c at t = 0 to a at t = 1 with control point b; t is
// clamped to [0, 1].
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace Flyers {

inline Platform::float2 Bezier(float t, Platform::float2 a, Platform::float2 b, Platform::float2 c) {
    t = std::clamp(t, 0.f, 1.f);
    const Platform::float2 cb = Platform::float2::LerpUnclamped(c, b, t);
    const Platform::float2 ba = Platform::float2::LerpUnclamped(b, a, t);
    return Platform::float2::LerpUnclamped(cb, ba, t);
}

}  // namespace Flyers
