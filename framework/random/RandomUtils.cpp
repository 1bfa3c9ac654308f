/*
 * Keeps one process-wide generator and derives floats, signs, integers, strings and weighted
 * indexes from it. Random creates it on first use, seeded from the clock, unless ChangeSeed has
 * already installed a seeded one. The picks here share that one stream, so adding or dropping a
 * draw shifts the later results under a given seed.
 */
#include "framework/random/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "framework/random/Country.h"

namespace Zelt::Framework::Utils {

namespace {
std::unique_ptr<RandomGenerator>& Shared() {
    static std::unique_ptr<RandomGenerator> generator;
    return generator;
}
}  // namespace

RandomGenerator& RandomUtils::Random() {
    auto& g = Shared();
    if (!g) g = std::make_unique<RandomGenerator>();
    return *g;
}

void RandomUtils::ThrowIndex(std::int32_t index, std::size_t count) {
    throw Platform::IndexOutOfRangeException("Index " + std::to_string(index) + " is out of range for a list of " +
                                             std::to_string(count) + " elements.");
}

// The old generator is destroyed here, so a reference obtained from Random must not be kept across
// this call.
void RandomUtils::ChangeSeed(std::int32_t seed) { Shared() = std::make_unique<RandomGenerator>(seed); }

void RandomUtils::ChangeSeedByLevel(std::int32_t level) {
    const auto wrapped = static_cast<std::uint32_t>(level) * 229u + 139u;
    ChangeSeed(static_cast<std::int32_t>(wrapped));
}

float RandomUtils::Float() {
    const auto f = static_cast<float>(Random().NextDouble());
    // Narrowing a double just below 1 rounds up to 1.0f; keep the half-open range.
    return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

float RandomUtils::Float(float minValue, float maxValue) { return (maxValue - minValue) * Float() + minValue; }

// Float stays below 1, so chance 1 is always true and chance 0 always false.
bool RandomUtils::Bool(float chance) { return Float() < chance; }

int RandomUtils::Sign() { return Float() < 0.5f ? 1 : -1; }

std::int32_t RandomUtils::Int() { return Random().Next(); }
std::int32_t RandomUtils::Int(std::int32_t maxValue) { return Random().Next(maxValue); }
std::int32_t RandomUtils::Int(std::int32_t minValue, std::int32_t maxValue) { return Random().Next(minValue, maxValue); }

std::int64_t RandomUtils::IntBelowTotal(std::int64_t total) {
    // Clamping to INT32_MIN keeps a hugely negative total negative after the cast, so Int still
    // throws; total 0 gives 0.
    if (total <= INT32_MAX) return Int(0, static_cast<std::int32_t>(std::max<std::int64_t>(total, INT32_MIN)));
    const auto r = static_cast<std::int64_t>(Random().NextDouble() * static_cast<double>(total));
    // The product can round up to total itself, hence the cap.
    return std::min(r, total - 1);
}

std::string RandomUtils::String(int length, const std::string& chars) {
    if (length < 0)
        throw Platform::ArgumentOutOfRangeException("Random string length must not be negative: " +
                                                    std::to_string(length));
    std::string result;
    result.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        // With empty chars Int gives 0 and At throws, though only when length is above 0.
        const auto index = Int(static_cast<std::int32_t>(chars.size()));
        result.push_back(At(chars, index));
    }
    return result;
}

std::string RandomUtils::CountryCode() {
    const auto& countries = Country::Countries();
    return At(countries, Int(0, static_cast<std::int32_t>(countries.size())))->Iso31661Alpha2Code();
}

int RandomUtils::WeightedRandom(const std::vector<float>& weights) {
    float total = 0;
    for (float w : weights) total += w;
    const float r = total * Float();
    float running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // With weights 1 and 3 and a Float of 0.5, r is 2: 2 < 1 fails, 2 < 4 holds, so index 1 is
        // returned. The strict comparison also skips a leading zero weight when r is 0.
        if (r < running) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

}  // namespace Zelt::Framework::Utils
