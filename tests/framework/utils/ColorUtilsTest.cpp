/*
 * Checks the conversion between colours and hex text in both directions, including short and
 * malformed text, and then the labels given to connectivity codes. The cases are tables or
 * literals and share no state.
 */
#include "framework/utils/ColorUtils.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

using namespace Zelt::Framework::Utils;

TEST(ColorUtils, HexTextsBothWays) {
    EXPECT_EQ(ColorUtils::ColorToHex({255, 128, 0, 255}), "FF8000FF");
    EXPECT_EQ(ColorUtils::ColorToHex({0, 10, 171, 0}), "000AAB00");
    struct Case { const char* hex; float r, g, b, a; };
    // Six digits imply an alpha of 1. The digits 80 are 128, so that channel becomes 128/255, and
    // lower case reads like upper case.
    const Case cases[] = {
        {"FF8000", 1.f, 128 / 255.f, 0.f, 1.f},
        {"ff800080", 1.f, 128 / 255.f, 0.f, 128 / 255.f},
        {"FF80001", 1.f, 128 / 255.f, 0.f, 1.f},  // a seventh character is ignored
        {"00000000", 0.f, 0.f, 0.f, 0.f},
    };
    for (const auto& c : cases) {
        const auto col = ColorUtils::HexToColor(c.hex);
        EXPECT_FLOAT_EQ(col.r, c.r) << c.hex;
        EXPECT_FLOAT_EQ(col.g, c.g) << c.hex;
        EXPECT_FLOAT_EQ(col.b, c.b) << c.hex;
        EXPECT_FLOAT_EQ(col.a, c.a) << c.hex;
    }
    // A leading # is not stripped, so it fails as a bad digit; too few digits raise a different
    // exception type.
    EXPECT_THROW(ColorUtils::HexToColor("#FF8000"), Platform::FormatException);
    EXPECT_THROW(ColorUtils::HexToColor("GG0000"), Platform::FormatException);
    EXPECT_THROW(ColorUtils::HexToColor("FF80"), Platform::ArgumentOutOfRangeException);
}

TEST(ConnectivityUtils, Labels) {
    EXPECT_EQ(ConnectivityUtils::Label(0), "Offline");
    EXPECT_EQ(ConnectivityUtils::Label(1), "Network");
    EXPECT_EQ(ConnectivityUtils::Label(2), "Wifi");
    EXPECT_EQ(ConnectivityUtils::Label(7), "unknown");
    const std::string now = ConnectivityUtils::GetConnectivity();
    // The live answer depends on the machine running the test, so either label passes.
    EXPECT_TRUE(now == "Offline" || now == "Wifi") << now;
}
