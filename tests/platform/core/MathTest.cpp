/*
 * Checks the vector, scalar, colour and rectangle helpers at the points where a choice of rule
 * shows: clamping, halves, tolerance, empty ranges and shared edges. Float vectors compare with a
 * small tolerance, whereas integer vectors compare exactly and serve as hash keys.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/core/Exceptions.h"

using namespace Platform;

TEST(Math, FloatVectors) {
    float2 a(3, 4);
    EXPECT_FLOAT_EQ(a.magnitude(), 5);
    EXPECT_EQ(a.normalized(), float2(0.6f, 0.8f));
    // A vector this short has no dependable direction, so the result is zero instead of a division
    // by almost nothing.
    EXPECT_EQ(float2(1e-7f, 0).normalized(), float2::zero());
    EXPECT_FLOAT_EQ(float2::Distance({1, 1}, {4, 5}), 5);
    EXPECT_EQ(float2::Lerp({0, 0}, {10, 20}, 0.25f), float2(2.5f, 5));
    // Lerp limits the factor to 1 and stops at the end point; LerpUnclamped below runs on past it.
    EXPECT_EQ(float2::Lerp({0, 0}, {10, 20}, 2), float2(10, 20));
    EXPECT_EQ(float2::LerpUnclamped({0, 0}, {10, 20}, 2), float2(20, 40));
    EXPECT_EQ(float2::MoveTowards({0, 0}, {10, 0}, 3), float2(3, 0));
    // A step longer than the remaining distance lands on the target and does not overshoot.
    EXPECT_EQ(float2::MoveTowards({0, 0}, {1, 0}, 3), float2(1, 0));
    EXPECT_EQ(a * 2 - float2(1, 1), float2(5, 7));
    // Equality tolerates rounding noise, as the engine's vectors do.
    EXPECT_EQ(float2(0.1f + 0.2f, 0), float2(0.3f, 0));
    EXPECT_NE(float2(0, 0), float2(0.001f, 0));
    EXPECT_EQ(a.ToString(), "(3.00, 4.00)");

    float3 b(1, 2, 3);
    EXPECT_EQ(float3::Cross({1, 0, 0}, {0, 1, 0}), float3(0, 0, 1));
    EXPECT_FLOAT_EQ(float3::Dot(b, b), 14);
    EXPECT_EQ(float3(a), float3(3, 4, 0));
    EXPECT_EQ(b.xy(), float2(1, 2));
}

TEST(Math, IntVectorsCompareExactlyAndHash) {
    // Includes swapped and negative components, which must remain separate keys.
    std::unordered_set<int2> cells{{0, 0}, {1, 2}, {2, 1}, {-1, 0}};
    EXPECT_EQ(cells.size(), 4u);
    EXPECT_TRUE(cells.count({1, 2}));
    EXPECT_FALSE(cells.count({1, 3}));
    EXPECT_EQ(int2(1, 2) + int2::right(), int2(2, 2));
    EXPECT_FLOAT_EQ(int2::Distance({0, 0}, {3, 4}), 5);
    float2 f = int2(2, 3);
    EXPECT_EQ(f, float2(2, 3));
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(int2::RoundToInt({2.5f, 3.5f}), int2(2, 4));
    std::unordered_set<int3> cubes{{1, 2, 3}, {3, 2, 1}};
    EXPECT_EQ(cubes.size(), 2u);
}

TEST(Math, ScalarHelpers) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
    // Zero counts as positive, so the sign is never 0 here.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // An empty range gives 0 and avoids dividing by its zero width.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    // The value runs up to 3 and back, so 4 lies one step into the return: 3 - 1 = 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -5, 2), -2);
}

TEST(Math, ColorsFromHex) {
    struct Case {
        const char* text;
        Color color;
    };
    // The leading # is optional and case does not matter. A fourth pair is alpha: hex 80 is 128 of
    // 255.
    const Case cases[] = {
        {"FF0000", Color::red()},
        {"#00ff00", Color::green()},
        {"0000FF80", Color(0, 0, 1, 128 / 255.0f)},
        {"FFA500", Color::FromBytes(255, 165, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.color) << c.text;
    for (const char* bad : {"", "FFF", "FF00000", "GG0000", "#", "FF0000FFF"}) {
        EXPECT_FALSE(Color::TryParseHex(bad)) << bad;
        EXPECT_THROW(Color::FromHex(bad), FormatException) << bad;
    }
    EXPECT_EQ(Color::FromBytes(255, 165, 0).ToHexRGB(), "FFA500");
    // 0.5 * 255 is 127.5, which rounds to 128, hex 80.
    EXPECT_EQ(Color(0, 0, 1, 0.5f).ToHexRGBA(), "0000FF80");
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(Math, Rects) {
    Rect r(10, 20, 100, 50);
    EXPECT_EQ(r.center(), float2(60, 45));
    EXPECT_EQ(r.min(), float2(10, 20));
    EXPECT_EQ(r.max(), float2(110, 70));
    // The minimum edges belong to the rectangle and the maximum edges do not, so adjacent
    // rectangles never both claim a point.
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({109.9f, 69.9f}));
    EXPECT_FALSE(r.Contains({110, 50}));
    EXPECT_FALSE(r.Contains({9.9f, 50}));
    // Covers the same area as r from the opposite corner. With negative sizes the stored position
    // is the maximum, so min and Contains have to sort the edges.
    Rect flipped(110, 70, -100, -50);
    EXPECT_EQ(flipped.min(), r.min());
    EXPECT_TRUE(flipped.Contains({50, 50}));
    EXPECT_TRUE(r.Overlaps(Rect(100, 60, 20, 20)));
    // Touching along x = 110 shares no area and is no overlap.
    EXPECT_FALSE(r.Overlaps(Rect(110, 20, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}
