/*
 * Advances one process-wide state of four 32-bit words, from which all the distributions draw
 * through NextUInt. Seeding or restoring the state fixes the later results only if the same calls
 * follow in the same order, because each draw moves the shared state on.
 */
#include "platform/engine/Random.h"

#include <cmath>

namespace Platform {

namespace {
Random::State& S() {
    // The starting state equals InitState(0). The added 1 makes s1 nonzero there, which matters
    // because xorshift can never leave an all-zero state.
    static Random::State s = [] {
        Random::State st;
        std::uint32_t v = 0;
        st.s0 = v;
        st.s1 = st.s0 * 1812433253u + 1u;
        st.s2 = st.s1 * 1812433253u + 1u;
        st.s3 = st.s2 * 1812433253u + 1u;
        return st;
    }();
    return s;
}
}  // namespace

void Random::InitState(std::int32_t seed) {
    State& s = S();
    s.s0 = static_cast<std::uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
}

Random::State Random::state() { return S(); }
void Random::state(const State& s) { S() = s; }

std::uint32_t Random::NextUInt() {
    State& s = S();
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        // Computed in 64 bits because the difference can exceed an int: the full int range gives
        // 4294967295.
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
    }
    // Counts down from min: Range(5, 2) has a span of 3, and a draw of 7 gives 5 - 7 % 3 = 4.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(NextUInt() % span));
}

// Keeps the low 23 bits and divides by their largest value, so 0 and 1 can both come out.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float2 Random::insideUnitCircle() {
    const float angle = value() * 6.28318530718f;
    // The square root spreads points evenly by area: a draw of 0.5 gives radius 0.707, the circle
    // that encloses half of the disc.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

float Random::Range(float min, float max) {
    const float t = value();
    return min * (1.f - t) + max * t;
}

}  // namespace Platform
