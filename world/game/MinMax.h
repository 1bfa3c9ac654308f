// A float range (the camera's zoom bounds). Held by value in components.
#pragma once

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

    friend bool operator==(const MinMax&, const MinMax&) = default;
};
