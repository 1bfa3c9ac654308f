/*
 * Turns numbers into short display text by scaling them, rounding on exact decimal digits and
 * adding a suffix. The FormatString overloads pick a divisor by size and go through WithSuffix to
 * FormatN, which rounds with RoundedFixed, groups the whole part and puts the sign back last.
 * Nothing is kept between calls. Rounding comes after the divisor is chosen, so 999,999 reads
 * "1,000.0k" and not "1.0m".
 */
#include "shell/constants/NumberExtensions.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Value.h"

namespace {

// The exact decimal digits of a finite double, rounded half away from zero to `decimals`
// places, so that the text never depends on the C library's rounding mode.
std::string RoundedFixed(double value, int decimals, bool& negative) {
    // The sign is split off here and the digits are built from the magnitude, which makes rounding
    // symmetric. The value must be finite and decimals must lie between 0 and 1099, the digits
    // printed below.
    negative = std::signbit(value);
    double magnitude = std::fabs(value);
    // glibc prints the exact binary value; 1100 places covers every double.
    std::array<char, 1500> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1100f", magnitude);
    std::string text(buffer.data());
    std::size_t point = text.find('.');
    std::string integral = text.substr(0, point);
    std::string fraction = text.substr(point + 1);
    // The first dropped digit decides alone, because the digits are exact: 0.25 to one place sees
    // '5' and gives "0.3".
    bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
    std::string digits = integral + fraction.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp) {
        // Carries through trailing nines. 999.96 to one place holds "9999", which turns to "0000",
        // gains a leading 1 and ends as "1000.0".
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    // Measured from the end, since a carry may have made the whole part one digit longer.
    std::size_t integralLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string result = digits.substr(0, integralLength);
    if (decimals > 0) result += "." + digits.substr(integralLength);
    if (result.find_first_not_of("0.") == std::string::npos) negative = false;  // no "-0.0"
    return result;
}

// Walks from the last digit and puts a comma before every further group of three, so "1234567"
// becomes "1,234,567". Expects digits only; FormatN adds the sign afterwards.
std::string Group(const std::string& integral) {
    std::string grouped;
    int count = 0;
    for (auto it = integral.rbegin(); it != integral.rend(); ++it) {
        if (count > 0 && count % 3 == 0) grouped.insert(grouped.begin(), ',');
        grouped.insert(grouped.begin(), *it);
        ++count;
    }
    return grouped;
}

std::string WithSuffix(double quotient, const char* suffix) {
    return NumberExtensions::FormatN(quotient, 1) + suffix;
}

}  // namespace

std::string NumberExtensions::FormatN(double value, int decimals) {
    // NaN and the infinities have no decimal point or digits for RoundedFixed to cut, so they must
    // return first.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    bool negative = false;
    std::string fixed = RoundedFixed(value, decimals, negative);
    std::size_t point = fixed.find('.');
    std::string integral = point == std::string::npos ? fixed : fixed.substr(0, point);
    std::string text = Group(integral);
    if (point != std::string::npos) text += fixed.substr(point);
    return negative ? "-" + text : text;
}

std::string NumberExtensions::FormatP1(double value) {
    return FormatN(value * 100.0, 1) + " %";
}

// With the flag set, a value up to 1 is already in percent: the division undoes FormatP1's
// multiplication and 0.5 reads "0.5 %". Negative values stay below 1000 and get no suffix.
std::string NumberExtensions::FormatString(double value, bool percentage) {
    if (percentage && value <= 1.0) return FormatP1(value / 100.0);
    if (value < 1000.0) return FormatN(value, 0);
    // The last two bounds and the last divisor are 10^12 and 10^15 as single-precision values.
    constexpr double trillionF = static_cast<double>(1e12f);
    constexpr double quadrillionF = static_cast<double>(1e15f);
    if (value < 1'000'000.0) return WithSuffix(value / 1'000.0, "k");
    if (value < 1'000'000'000.0) return WithSuffix(value / 1'000'000.0, "m");
    if (value < trillionF) return WithSuffix(value / 1'000'000'000.0, "b");
    if (value < quadrillionF) return WithSuffix(value / trillionF, "t");
    return Platform::FormatDouble(value);
}

std::string NumberExtensions::FormatString(std::int32_t value, bool percentage) {
    if (percentage && value <= 1) return FormatP1(static_cast<double>(value) / 100.0);
    if (value < 1000) return FormatN(value, 0);
    // The quotient is a float, whose exact digits can round differently from a double's: 1050
    // gives 1.0499999... and reads "1.0k", while the double overload reads "1.1k".
    if (value <= 999'999) return WithSuffix(static_cast<float>(value) / 1'000.0f, "k");
    // Compared as a single-precision number: 999,999,999 becomes 10^9 and reads "1.0b".
    float x = static_cast<float>(value);
    if (x < 1'000'000'000.0f) return WithSuffix(x / 1'000'000.0f, "m");
    return WithSuffix(x / 1'000'000'000.0f, "b");
}

std::string NumberExtensions::FormatString(std::int64_t value, bool percentage) {
    if (percentage && value <= 1) return FormatP1(static_cast<double>(value) / 100.0);
    if (value < 1000) return FormatN(static_cast<double>(value), 0);
    if (value <= 999'999) return WithSuffix(static_cast<float>(value) / 1'000.0f, "k");
    float x = static_cast<float>(value);
    if (x < 1e9f) return WithSuffix(x / 1e6f, "m");
    if (x < 1e12f) return WithSuffix(x / 1e9f, "b");
    if (x < 1e15f) return WithSuffix(x / 1e12f, "t");
    // From 10^15 on, the plain digits are returned without grouping or suffix.
    return std::to_string(value);
}

// The lower bound is tested first and wins if the bounds are reversed. NaN fails both tests and
// comes back unchanged.
double NumberExtensions::Clamp(double value, double min, double max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
