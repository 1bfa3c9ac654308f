// A small seedable generator (xoshiro256**) with its own distribution code, so that a seeded
// sequence is the same on every machine and with every standard library.
#pragma once

#include <cstdint>

namespace Zelt::Framework::Utils {

class RandomGenerator {
public:
    // Seeded from the clock and a process-wide counter, so two generators made in one tick differ.
    RandomGenerator();
    explicit RandomGenerator(std::int32_t seed);

    // Uniform in [0, 2^31 - 1).
    std::int32_t Next();
    // Uniform in [0, maxValue); 0 for maxValue 0; ArgumentOutOfRangeException when negative.
    std::int32_t Next(std::int32_t maxValue);
    // Uniform in [minValue, maxValue); minValue when equal; ArgumentOutOfRangeException when
    // minValue > maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // Uniform in [0, 1) with 53 bits.
    double NextDouble();

    std::uint64_t NextUInt64();

private:
    // Unbiased draw in [0, bound) for bound > 0.
    std::uint64_t Below(std::uint64_t bound);
    void Seed(std::uint64_t seed);

    std::uint64_t s_[4];
};

}  // namespace Zelt::Framework::Utils
