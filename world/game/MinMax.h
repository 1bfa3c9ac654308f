// A float range (the camera's zoom bounds). Held by value in components.
#pragma once

#include "platform/engine/Random.h"

struct MinMax {
    float min = 0.0f;
    float max = 0.0f;

    MinMax() = default;
    MinMax(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    float Clamp(float value) const {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }

    // Uniform between min and max, both ends included, from the engine's random generator.
    float GetRandom() const { return Platform::Random::Range(min, max); }

    friend bool operator==(const MinMax&, const MinMax&) = default;
};
