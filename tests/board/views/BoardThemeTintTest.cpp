#include "board/views/BoardThemeTint.h"

#include <gtest/gtest.h>

using Platform::Color;

TEST(BoardThemeTint, DarkerThemesTintDownAndLighterOnesLeaveTheSprite) {
    const Color base = Color::FromBytes(0xd9, 0xd2, 0xc5);
    struct Case { Color theme; Color expected; };
    const Case cases[] = {
        {Color::FromBytes(0xe9, 0xe3, 0xda), {1, 1, 1, 1}},  // the light theme: as drawn
        {base, {1, 1, 1, 1}},
        {Color::FromBytes(0x38, 0x3d, 0x46), {0x38 / float(0xd9), 0x3d / float(0xd2), 0x46 / float(0xc5), 1}},
        {Color{0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const Color t = BoardThemeTint::Tint(c.theme, base);
        EXPECT_NEAR(t.r, c.expected.r, 1e-5);
        EXPECT_NEAR(t.g, c.expected.g, 1e-5);
        EXPECT_NEAR(t.b, c.expected.b, 1e-5);
        EXPECT_FLOAT_EQ(t.a, 1.f);
        // The tinted sprite shows the theme's colour wherever the theme is darker than the sprite.
        EXPECT_NEAR(base.r * t.r, std::min(base.r, c.theme.r), 1e-5);
    }
}
