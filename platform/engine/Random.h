// The engine-global random generator (xorshift128). The distributions are our own, so a seed gives
// the same sequence on every machine and standard library.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace Platform {

class Random {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(std::int32_t seed);
    static State state();
    static void state(const State& s);

    // [min, max) for min < max; (max, min] when max < min; min when equal.
    static int Range(int min, int max);
    // [min, max], both ends reachable.
    static float Range(float min, float max);
    // [0, 1], both ends reachable.
    static float value();
    // A point of the unit disc, uniform over its area (one angle draw, then one radius draw).
    static float2 insideUnitCircle();
    static std::uint32_t NextUInt();
};

}  // namespace Platform
