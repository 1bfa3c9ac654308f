/*
 * Checks how numbers turn into text under a format string, by two routes. The table goes through
 * CompositeFormat with one argument, so placeholder parsing and number formatting are tested
 * together. The second test calls NumberFormat directly, because its two ways of refusing, a
 * thrown exception and an empty optional, can be told apart only there. The tests share no state,
 * and a row does not depend on the rows before it.
 */
#include "ui/binding/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/core/Exceptions.h"
#include "ui/binding/CompositeFormat.h"

namespace {

using Platform::Value;
using Zelt::UI::CompositeFormat;
using Zelt::UI::NumberFormat;

TEST(NumberFormatTest, StandardAndCustomFormatsInTheInvariantCulture) {
    struct Row {
        const char* format;
        Value value;
        const char* expected;
    };
    // The currency rows split the literal after the sign because a hex escape takes in all the hex
    // digits that follow it, so the 1 of "1,234.50" would otherwise join the escape. In the custom
    // rows, each trailing comma divides by 1000: 1234567890 with two commas is 1234.56789, which
    // rounds to 1235.
    const Row rows[] = {
        // Standard formats: precision, rounding halves away from zero on the exact digits.
        {"{0:G3}", Value(1.23456), "1.23"},
        {"{0:F0}", Value(2.5), "3"},
        {"{0:F0}", Value(-2.5), "-3"},
        {"{0:F2}", Value(0.125), "0.13"},
        {"{0:F2}", Value(1.005), "1.00"},  // 1.00499999999999989... in binary
        {"{0:F3}", Value(7), "7.000"},
        {"{0:F1}", Value(-0.04), "0.0"},
        {"{0:G3}", Value(12345), "1.23E+04"},
        {"{0:G3}", Value(0.0001234), "0.000123"},
        {"{0:G2}", Value(0.00001234), "1.2E-05"},
        {"{0:G}", Value(1e20), "1E+20"},
        {"{0:g4}", Value(99999.0), "1e+05"},
        {"{0:E2}", Value(12345.678), "1.23E+004"},
        {"{0:e3}", Value(-0.000123456), "-1.235e-004"},
        {"{0:N1}", Value(-1234.56), "-1,234.6"},
        {"{0:N0}", Value(std::int16_t{12345}), "12,345"},
        {"{0:C}", Value(1234.5), "\xC2\xA4" "1,234.50"},
        {"{0:C0}", Value(-3), "(\xC2\xA4" "3)"},
        {"{0:P1}", Value(0.1234), "12.3 %"},
        {"{0:D5}", Value(std::int16_t{-42}), "-00042"},
        {"{0:X4}", Value(std::int16_t{-1}), "FFFF"},
        {"{0:x}", Value(std::uint8_t{255}), "ff"},
        {"{0:D}", Value(std::uint64_t{18446744073709551615ull}), "18446744073709551615"},
        {"{0:R}", Value(0.1), "0.1"},
        // Custom formats: placeholders, literals, quoted text, sections, percent, groups.
        {"{0:00:00}", Value(5), "00:05"},
        {"{0:0.0;(0.0)}", Value(-1.5), "(1.5)"},
        {"{0:0.0;(0.0)}", Value(1.5), "1.5"},
        {"{0:0%}", Value(0.25), "25%"},
        {"{0:0\xE2\x80\xB0}", Value(0.0125), "13\xE2\x80\xB0"},
        {"{0:#,##0.00}", Value(1234567.891), "1,234,567.89"},
        {"{0:#,##0}", Value(-1234), "-1,234"},
        {"{0:0,,}", Value(1234567890), "1235"},
        {"{0:#.##}", Value(0.5), ".5"},
        {"{0:0.##}", Value(1234.5), "1234.5"},
        {"{0:00.00}", Value(3.14159), "03.14"},
        {"{0:0.00E+00}", Value(12345), "1.23E+04"},
        {"{0:0.0E0}", Value(0.00123), "1.2E-3"},
        {"{0:'#'0}", Value(7), "#7"},
        {"{0:\\#0 \"pts\"}", Value(7), "#7 pts"},
        {"{0:0;-0;'zero'}", Value(0), "zero"},
        {"{0:0.0;(0.0);nil}", Value(-0.01), "nil"},  // rounds to zero: the zero section
        {"{0:0}", Value(-0.4), "0"},
        {"{0:0.00}", Value(2.26f), "2.26"},
        {"{0:0.0000000000}", Value(0.1f), "0.1000000000"},  // a float keeps 7 digits
        {"{0:x0}", Value(9), "9"},  // a letter and digits is a standard format: hexadecimal
        {"{0:0 kg}", Value(9), "9 kg"},
        // Not numbers: the format is not applied.
        {"{0:N0}", Value("text"), "text"},
        {"{0:F2}", Value(true), "True"},
        {"{0:F2}", Value(std::nan("")), "NaN"},
        {"{0:0.0}", Value(-INFINITY), "-Infinity"},
    };
    // The inner braces pass the value as a one-element argument list, the one that index 0 picks.
    // EXPECT_EQ lets the later rows run after a failure, and the format is printed to name the
    // row.
    for (const auto& row : rows) EXPECT_EQ(CompositeFormat::Format(row.format, {row.value}), row.expected) << row.format;
}

// A number with a letter it cannot take throws: D and X2 on floating-point values, Q on an int. A
// value that is not a number gives an empty result instead, so a caller can fall back to plain
// text.
TEST(NumberFormatTest, StandardLettersTheValueCannotTakeAreFormatErrors) {
    EXPECT_THROW(NumberFormat::Format(Value(1.5), "D"), Platform::FormatException);
    EXPECT_THROW(NumberFormat::Format(Value(1.5f), "X2"), Platform::FormatException);
    EXPECT_THROW(NumberFormat::Format(Value(1), "Q"), Platform::FormatException);
    // Text made of digits is still text: "1" is not parsed into a number.
    EXPECT_FALSE(NumberFormat::Format(Value("1"), "F2").has_value());
    EXPECT_FALSE(NumberFormat::Format(Value(), "F2").has_value());
}

}  // namespace
