// Compact number texts ("999", "1.5k", "2.5m") in the invariant culture.
#pragma once

#include <cstdint>
#include <string>

struct NumberExtensions {
    static std::string FormatString(double value, bool percentage = false);
    static std::string FormatString(std::int32_t value, bool percentage = false);
    static std::string FormatString(std::int64_t value, bool percentage = false);

    static double Clamp(double value, double min, double max);

    // The number formats used above: grouped with "," and "." as decimal mark, half away from zero.
    static std::string FormatN(double value, int decimals);
    // The number times 100 with one decimal and " %", as the invariant "P1" pattern.
    static std::string FormatP1(double value);
};
