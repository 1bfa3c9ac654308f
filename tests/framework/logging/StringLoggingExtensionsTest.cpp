/*
 * Checks the rich-text helpers, which wrap a text in colour, size, bold or italic tags, and the
 * colour codes that go into the colour tag. The helper adds the # itself, so the codes must be
 * bare digits.
 */
#include "framework/logging/StringLoggingExtensions.h"

#include <gtest/gtest.h>

#include "framework/logging/LogColor.h"

namespace {

using namespace Zelt::Framework::Utils;

TEST(StringLoggingExtensionsTest, Markup) {
    // The trailing blank stays inside the tag, so the text is not trimmed.
    EXPECT_EQ(StringLoggingExtensions::Colored("All data is saved ", LogColor::DEEP_PINK),
              "<color=#FF1493>All data is saved </color>");
    EXPECT_EQ(StringLoggingExtensions::Sized("big", 40), "<size=40>big</size>");
    EXPECT_EQ(StringLoggingExtensions::Bold("b"), "<b>b</b>");
    // Empty text still gets both tags.
    EXPECT_EQ(StringLoggingExtensions::Italics(""), "<i></i>");
}

TEST(StringLoggingExtensionsTest, ColourCodesAreSixHexDigits) {
    const char* codes[] = {LogColor::WHITE, LogColor::RED, LogColor::CRIMSON, LogColor::MAROON,
                           LogColor::DARK_ORANGE, LogColor::ORANGE, LogColor::YELLOW, LogColor::GOLD,
                           LogColor::GREEN, LogColor::LIME, LogColor::CYAN, LogColor::TEAL,
                           LogColor::DEEP_SKY_BLUE, LogColor::BLUE, LogColor::MAGENTA, LogColor::PINK,
                           LogColor::PURPLE, LogColor::DEEP_PINK, LogColor::SILVER, LogColor::BLACK,
                           LogColor::TURQUOISE, LogColor::SKOBELOFF, LogColor::AMARANTH, LogColor::SHELL_PINK};
    for (const char* code : codes) {
        std::string c(code);
        EXPECT_EQ(c.size(), 6u) << c;
        // Only upper-case digits pass; a code such as ff1493 would fail here.
        EXPECT_EQ(c.find_first_not_of("0123456789ABCDEF"), std::string::npos) << c;
    }
    EXPECT_STREQ(LogColor::LIME, LogColor::YELLOW);
    EXPECT_STREQ(LogColor::SHELL_PINK, "FF7F00");
}

}  // namespace
