// Clock texts, compact numbers and the small value helpers used by the screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/Screen.h"
#include "shell/constants/Constants.h"
#include "shell/constants/NumberExtensions.h"
#include "shell/constants/TimeHelper.h"
#include "shell/constants/VectorExtensions.h"
#include "shell/constants/ZeltRect.h"
#include "tests/support/EngineFixture.h"

namespace {

struct ClockCase {
    double seconds;
    const char* text;
};

// Each larger unit adds a field once the length reaches it: seconds alone, then minutes from 60,
// hours from 3600 and days from 86400. Every field after the first is padded to two digits, and a
// single-digit day count is not. 90061 is 86400 + 3600 + 60 + 1, so it reads 1:01:01:01.
TEST(TimeHelperTest, FormatTimePicksTheLayoutByLength) {
    const ClockCase cases[] = {
        {0, "00"},
        {45, "45"},
        {45.4, "45"},
        {59.9994, "59"},
        {59.9996, "01:00"},  // rounds to the millisecond first
        {60, "01:00"},       // a whole minute is not a bare "00"
        {61, "01:01"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {3661, "01:01:01"},
        {86399, "23:59:59"},
        {86400, "1:00:00:00"},
        {90061, "1:01:01:01"},
        {12 * 86400 + 5, "12:00:00:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::FormatTime(c.seconds), c.text) << c.seconds << " s";
}

struct CharsCase {
    double seconds;
    // When this is false, whole days are folded into the hours, so 90061 s reads 25h 1m instead of
    // 1d 1h.
    bool showDays;
    // Upper limit on the units printed, counted from the largest non-zero one; 0 gives an empty
    // text.
    int depth;
    const char* text;
};

// 3725 is 3600 + 2 * 60 + 5. Depth 2 simply cuts off the 5s, and the minutes are not rounded up
// for it.
TEST(TimeHelperTest, FormatTimeCharsShowsAtMostDepthParts) {
    const CharsCase cases[] = {
        {3725, false, 2, "1h 2m"},
        {3725, false, 3, "1h 2m 5s"},
        {90061, true, 2, "1d 1h"},
        {90061, false, 2, "25h 1m"},
        {90061, true, 4, "1d 1h 1m 1s"},
        {0, true, 3, ""},
        {3605, false, 2, "1h 5s"},  // a zero unit does not use up depth
        {86400, true, 2, "1d"},
        {59, false, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeHelper::FormatTimeChars(c.seconds, c.showDays, c.depth), c.text)
            << c.seconds << " s, days " << c.showDays << ", depth " << c.depth;
    }
}

TEST(TimeHelperTest, IsSecondChangedComparesWholeSeconds) {
    // Whole seconds come from rounding down, not from cutting off the fraction: -0.1 lies in
    // second -1 and 0.1 in second 0, while truncation would put both in 0. Going backwards, as
    // from 5.5 to 3.2, counts as a change too.
    EXPECT_TRUE(TimeHelper::IsSecondChanged(1.9f, 2.0f));
    EXPECT_FALSE(TimeHelper::IsSecondChanged(2.0f, 2.9f));
    EXPECT_TRUE(TimeHelper::IsSecondChanged(-0.1f, 0.1f));
    EXPECT_TRUE(TimeHelper::IsSecondChanged(1.9, 2.0));
    EXPECT_FALSE(TimeHelper::IsSecondChanged(2.0, 2.9));
    EXPECT_TRUE(TimeHelper::IsSecondChanged(5.5, 3.2));
}

struct DoubleCase {
    double value;
    bool percentage;
    const char* text;
};

TEST(NumberExtensionsTest, DoubleFormsUseUnitsAndTheInvariantCulture) {
    const DoubleCase cases[] = {
        {0, false, "0"},
        {999, false, "999"},
        {999.5, false, "1,000"},  // half away from zero
        {-1500, false, "-1,500"},
        {1500, false, "1.5k"},
        {1250, false, "1.3k"},  // 1.25 is exact: the half goes up
        {1050, false, "1.1k"},  // 1.05 is a little above the half
        {999999, false, "1,000.0k"},
        {2500000, false, "2.5m"},
        {3.25e9, false, "3.3b"},
        {999999995904.0, false, "1.0t"},
        {1e15, false, "1E+15"},
        {0.5, true, "0.5 %"},
        {1, true, "1.0 %"},
        {2, true, "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberExtensions::FormatString(c.value, c.percentage), c.text) << c.value;
    }
}

// 999999999 has no exact single-precision form and becomes 1e9, so it reaches the b unit. 999999
// is exact in single precision, so it stays below a million and keeps the k.
TEST(NumberExtensionsTest, IntegerFormsCompareAsSinglePrecision) {
    EXPECT_EQ(NumberExtensions::FormatString(std::int32_t{999}), "999");
    EXPECT_EQ(NumberExtensions::FormatString(std::int32_t{1500}), "1.5k");
    EXPECT_EQ(NumberExtensions::FormatString(std::int32_t{2500000}), "2.5m");
    EXPECT_EQ(NumberExtensions::FormatString(std::int32_t{999999999}), "1.0b");
    EXPECT_EQ(NumberExtensions::FormatString(std::int32_t{1}, true), "1.0 %");  // the text of 0.01
    EXPECT_EQ(NumberExtensions::FormatString(std::int32_t{12345}), "12.3k");

    EXPECT_EQ(NumberExtensions::FormatString(std::int64_t{999999}), "1,000.0k");
    EXPECT_EQ(NumberExtensions::FormatString(std::int64_t{4'200'000'000}), "4.2b");
    EXPECT_EQ(NumberExtensions::FormatString(std::int64_t{7'000'000'000'000}), "7.0t");
    EXPECT_EQ(NumberExtensions::FormatString(std::int64_t{2'000'000'000'000'000}), "2000000000000000");
    EXPECT_EQ(NumberExtensions::FormatString(std::int64_t{-5}, true), "-5.0 %");
}

TEST(NumberExtensionsTest, ClampKeepsValuesInRange) {
    EXPECT_EQ(NumberExtensions::Clamp(-1, 0, 10), 0);
    EXPECT_EQ(NumberExtensions::Clamp(11, 0, 10), 10);
    EXPECT_EQ(NumberExtensions::Clamp(4.5, 0, 10), 4.5);
}

class DragThresholdTest : public TestSupport::EngineFixture {};

// The expected values are the square of dpi / 5 after rounding: 160 / 5 = 32 and 32 * 32 = 1024.
// Rounding comes before squaring, and a half goes to the even neighbour; rounding 20.5 up would
// give 441 instead of 400.
TEST_F(DragThresholdTest, FollowsTheScreenDpiRoundedHalfToEven) {
    struct Case {
        float dpi;
        float expected;
    };
    const Case cases[] = {
        {160, 1024},
        {420, 7056},  // 84 x 84
        {102.5f, 400},  // 20.5 rounds to 20
        {107.5f, 484},  // 21.5 rounds to 22
    };
    for (const auto& c : cases) {
        // The DPI changes between reads, so a threshold kept from the first row would fail the
        // second.
        Platform::Screen::SetDpi(c.dpi);
        EXPECT_EQ(Constants::Input::DRAG_THRESHOLD_SQR(), c.expected) << c.dpi << " dpi";
    }
}

TEST(ZeltRectTest, DerivedValuesEqualityAndHash) {
    // The four numbers are the x range followed by the y range: x from -1 to 3, y from 2 to 6. The
    // offset is the centre, (1, 4), and the two-point constructor takes the low corner and then
    // the high one.
    ZeltRect r(-1, 3, 2, 6);
    EXPECT_EQ(r.width(), 4);
    EXPECT_EQ(r.height(), 4);
    EXPECT_EQ(r.offset().x, 1);
    EXPECT_EQ(r.offset().y, 4);
    EXPECT_EQ(r, ZeltRect(Platform::float2{-1, 2}, Platform::float2{3, 6}));
    EXPECT_FALSE(r == ZeltRect(-1, 3, 2, 6.0001f));
    // Both zeros hash alike, so equal rectangles hash alike.
    EXPECT_EQ(ZeltRect(0.0f, 1, 1, 1).GetHashCode(), ZeltRect(-0.0f, 1, 1, 1).GetHashCode());
    // Swapping two fields must change the hash, which a plain sum of the fields would not do.
    EXPECT_NE(ZeltRect(1, 2, 3, 4).GetHashCode(), ZeltRect(2, 1, 3, 4).GetHashCode());
}

TEST(ZeltRectTest, HashFollowsTheMixingFormula) {
    // All fields zero: (((0xAD605353 * K) * K) * K), K = 7302013, wrapping.
    std::uint32_t h = 0xAD605353u;
    // The arithmetic stays unsigned because signed overflow is undefined in C++; the result is
    // turned into a signed value only for the comparison.
    for (int i = 0; i < 3; ++i) h *= 7302013u;
    EXPECT_EQ(ZeltRect().GetHashCode(), static_cast<std::int32_t>(h));
}

TEST(VectorExtensionsTest, ReachAndCompare) {
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {2, 0}, {1, 0}));
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {1, 0}, {1, 0}));
    EXPECT_FALSE(VectorExtensions::IsReached({0, 0}, {0.5f, 0}, {1, 0}));
    // Neither length nor every component decides here: (2, 0) is shorter than (1, 5) and has the
    // smaller y, yet it counts as bigger through its x.
    EXPECT_TRUE(VectorExtensions::IsBiggerOrEqual({2, 0}, {1, 5}));
    EXPECT_TRUE(VectorExtensions::IsBiggerOrEqual({1, 5}, {1, 5}));
    EXPECT_FALSE(VectorExtensions::IsBiggerOrEqual({0, 0}, {1, 5}));
    EXPECT_EQ(VectorExtensions::Abs(Platform::int2{-3, 4}).x, 3);
}

}  // namespace
