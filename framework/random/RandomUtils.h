// The shared random generator of framework and game code and its uniform and weighted picks.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/random/RandomGenerator.h"
#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Utils {

struct RandomUtils {
    static constexpr int DefaultRandomStringLength = 16;
    static constexpr const char* DefaultRandomStringChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    static void ChangeSeed(std::int32_t seed);
    // Seeds with level * 229 + 139 in wrapping 32-bit arithmetic.
    static void ChangeSeedByLevel(std::int32_t level);

    // Uniform in [0, 1).
    static float Float();
    static float Float(float minValue, float maxValue);
    static bool Bool(float chance);
    static int Sign();

    static std::int32_t Int();
    static std::int32_t Int(std::int32_t maxValue);
    static std::int32_t Int(std::int32_t minValue, std::int32_t maxValue);

    static std::string String(int length = DefaultRandomStringLength,
                              const std::string& chars = DefaultRandomStringChars);
    static std::string CountryCode();

    template <typename T>
    static const T& Element(const std::vector<T>& elements) {
        return At(elements, Int(0, static_cast<std::int32_t>(elements.size())));
    }
    template <typename T>
    static const T& RandomElement(const std::vector<T>& elements) { return Element(elements); }

    template <typename T>
    static T RandomPop(std::vector<T>& list) {
        const auto index = Int(0, static_cast<std::int32_t>(list.size()));
        T value = std::move(At(list, index));
        list.erase(list.begin() + index);
        return value;
    }

    // Uses a fresh clock-seeded generator; the shared one is left alone.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        RandomGenerator rng;
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            const auto k = rng.Next(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // Index with probability proportional to its weight; -1 for an empty list, the last index when
    // the draw reaches the total (all weights zero, or rounding).
    static int WeightedRandom(const std::vector<float>& weights);
    static int GetWeightedRandomIndex(const std::vector<float>& weights) { return WeightedRandom(weights); }

    // Key with probability proportional to its weight, walked in the map's own order. Works with
    // any range of (key, weight) pairs; integer weights draw with Int, float weights with Float.
    // An empty map gives a default key.
    template <typename Map>
    static auto GetWeightedRandom(const Map& dict) {
        using Pair = std::decay_t<decltype(*std::begin(dict))>;
        using K = std::decay_t<typename Pair::first_type>;
        using W = std::decay_t<typename Pair::second_type>;
        K last{};
        if constexpr (std::is_integral_v<W>) {
            // Summed in 64 bits: many large weights must not wrap.
            std::int64_t total = 0;
            for (const auto& [key, weight] : dict) total += static_cast<std::int64_t>(weight);
            const std::int64_t r = IntBelowTotal(total);
            std::int64_t running = 0;
            for (const auto& [key, weight] : dict) {
                running += static_cast<std::int64_t>(weight);
                if (r < running) return K(key);
                last = key;
            }
        } else {
            float total = 0;
            for (const auto& [key, weight] : dict) total += static_cast<float>(weight);
            const float r = Float(0, total);
            float running = 0;
            for (const auto& [key, weight] : dict) {
                running += static_cast<float>(weight);
                if (r < running) return K(key);
                last = key;
            }
        }
        return last;
    }

private:
    static RandomGenerator& Random();
    // Uniform in [0, total); Int(0, total) while the total fits in 32 bits, so seeded draws stay
    // as they were. A negative total fails like Int(0, total).
    static std::int64_t IntBelowTotal(std::int64_t total);

    template <typename V>
    static auto& At(V& list, std::int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) ThrowIndex(index, list.size());
        return list[static_cast<std::size_t>(index)];
    }
    [[noreturn]] static void ThrowIndex(std::int32_t index, std::size_t count);
};

}  // namespace Zelt::Framework::Utils
