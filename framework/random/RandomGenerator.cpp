/*
 * Turns a seed into a repeatable stream of 64-bit numbers and maps it onto integer ranges and
 * doubles. Both constructors end in Seed, which fills the four state words that NextUInt64
 * advances on each call. Integer ranges go through Below, which may consume several raw numbers
 * for one result, while NextDouble consumes exactly one.
 */
#include "framework/random/RandomGenerator.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <string>

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Utils {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie in 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

RandomGenerator::RandomGenerator() {
    static std::atomic<std::uint64_t> counter{0};
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    Seed(ticks ^ (counter.fetch_add(1) * 0xD1B54A32D192ED03ull));
}

RandomGenerator::RandomGenerator(std::int32_t seed) {
    Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // SplitMix moves x on with each call, so the four words differ and cannot all be zero, a state
    // NextUInt64 could never leave.
    for (auto& s : s_) s = SplitMix(x);
}

std::uint64_t RandomGenerator::NextUInt64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// For bound 10 the limit is 18446744073709551610, so the top six raw values are redrawn. Callers
// must rule out bound 0, which would divide by zero.
std::uint64_t RandomGenerator::Below(std::uint64_t bound) {
    // Rejection keeps every value equally likely (no modulo bias).
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t r;
    do {
        r = NextUInt64();
    } while (r >= limit);
    return r % bound;
}

std::int32_t RandomGenerator::Next() {
    return static_cast<std::int32_t>(Below(std::numeric_limits<std::int32_t>::max()));
}

std::int32_t RandomGenerator::Next(std::int32_t maxValue) {
    if (maxValue < 0)
        throw Platform::ArgumentOutOfRangeException("maxValue must not be negative: " + std::to_string(maxValue));
    if (maxValue == 0) return 0;
    return static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(maxValue)));
}

std::int32_t RandomGenerator::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue)
        throw Platform::ArgumentOutOfRangeException("minValue " + std::to_string(minValue) +
                                                    " is greater than maxValue " + std::to_string(maxValue));
    // Widened first because the span can exceed 32 bits: from -2147483648 to 2147483647 it is
    // 4294967295.
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    if (range == 0) return minValue;
    return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(Below(range)));
}

double RandomGenerator::NextDouble() {
    // Dropping 11 bits leaves 53, which a double holds exactly, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53;
}

}  // namespace Zelt::Framework::Utils
