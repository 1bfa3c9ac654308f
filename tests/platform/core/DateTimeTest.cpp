/*
 * Checks date and duration values: calendar construction, tick arithmetic, Unix and file times,
 * ISO and custom text, zone conversion and TimeSpan parsing. DateTime equality compares ticks and
 * ignores the kind, so a test that cares about Utc or Local asserts the kind separately. Tests on
 * the DateTimeClock fixture run under a manual clock, because Now, Today and the local conversions
 * take time and zone offset from the current WallClock. They then move that clock through the
 * shared pointer kept by the fixture and expect later calls to follow it.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/WallClock.h"

using namespace Platform;

namespace {
// Fixes the wall clock at 2024-06-01 12:00:00 UTC in a zone two hours ahead.
class DateTimeClock : public ::testing::Test {
protected:
    // Must stay declared before scope: members are initialised in declaration order, and scope is
    // built from this pointer.
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>(
        DateTime(2024, 6, 1, 12, 0, 0).Ticks(), TimeSpan(2, 0, 0));
    // GoogleTest builds a new fixture for each test, so an Advance or SetOffset in one test does
    // not carry over into the next.
    ScopedWallClock scope{clock};
};
}  // namespace

TEST(DateTime, CalendarFieldsAndTicks) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A second holds 10,000,000 ticks, so the start of the last second plus 9,999,999 is the
    // largest tick count.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + 9'999'999, DateTime::MaxTicks);
    DateTime d(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    // Counted from one: 31 days of January plus 29 of February give 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(DateTime(2000, 1, 1).GetDayOfWeek(), DayOfWeek::Saturday);

    // Out-of-range parts are refused, not carried over: 29 February of a common year does not
    // become 1 March, and hour 24 does not become the next midnight.
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
}

TEST(DateTime, ArithmeticKeepsKindAndChecksRange) {
    DateTime d(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(d.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));  // clamped to the month's end
    // The clamp depends on the year reached: AddYears gives 31 January 2025, and the month step
    // then stops at 28 because 2025 is no leap year.
    EXPECT_EQ(d.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 10, 0, 0));
    // Going back 13 months crosses two year boundaries, from January 2024 to December 2022, where
    // day 31 exists and no clamp applies.
    EXPECT_EQ(d.AddMonths(-13), DateTime(2022, 12, 31, 10, 0, 0));
    // A day and a half is 36 hours, so 31 January 10:00 becomes 1 February 22:00.
    EXPECT_EQ(d.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(d.AddSeconds(-36000), DateTime(2024, 1, 31));
    // Fractions of a millisecond survive: half of one is 5,000 ticks of 100 nanoseconds.
    EXPECT_EQ(d.AddMilliseconds(0.5).Ticks() - d.Ticks(), 5000);
    EXPECT_EQ((d + TimeSpan::FromMinutes(90)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 1, 2) - DateTime(2024, 1, 1, 12, 0, 0), TimeSpan::FromHours(12));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    // Kind does not take part in comparison.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), ArgumentOutOfRangeException);
    // A double this large fits no tick count. It has to be caught before any cast, since
    // converting an out-of-range double to an integer is undefined in C++.
    EXPECT_THROW(DateTime().AddSeconds(1e300), ArgumentOutOfRangeException);
}

TEST(DateTime, UnixAndFileTimes) {
    DateTime d = DateTime::FromUnixTimeSeconds(1'700'000'000);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d, DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(d.ToUnixTimeSeconds(), 1'700'000'000);
    // Half a second before the epoch rounds down to -1. Truncating towards zero would give 0 and
    // merge it with the first second after the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1500).ToUnixTimeMilliseconds(), 1500);
    // File times count ticks from the start of 1601, so one second later is 10,000,000, and a date
    // in 1600 has no file time and throws.
    EXPECT_EQ(DateTime(1601, 1, 1, 0, 0, 1, DateTimeKind::Utc).ToFileTimeUtc(), 10'000'000);
    EXPECT_EQ(DateTime::FromFileTimeUtc(10'000'000), DateTime(1601, 1, 1, 0, 0, 1));
    EXPECT_THROW(DateTime(1600, 1, 1, DateTimeKind::Utc).ToFileTimeUtc(), ArgumentOutOfRangeException);
}

TEST(DateTime, IsoTextRoundTripsWithFractionsAndZ) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // Each row is printed and then parsed back. The suffix carries the kind: Z for Utc, nothing
    // for Unspecified. Trailing zeros of the fraction are dropped, so 500 ms prints as .5 and 120
    // ms as .12, while a single tick needs all seven digits.
    const Case cases[] = {
        {DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc), "2024-01-02T03:04:05Z"},
        {DateTime(2024, 1, 2, 3, 4, 5, 500, DateTimeKind::Utc), "2024-01-02T03:04:05.5Z"},
        {DateTime(2024, 1, 2, 3, 4, 5, 120, DateTimeKind::Utc), "2024-01-02T03:04:05.12Z"},
        {DateTime(DateTime(2024, 1, 2).Ticks() + 1, DateTimeKind::Utc), "2024-01-02T00:00:00.0000001Z"},
        {DateTime(DateTime(2024, 1, 2).Ticks() + 1234567, DateTimeKind::Utc), "2024-01-02T00:00:00.1234567Z"},
        {DateTime(2024, 1, 2, 3, 4, 5), "2024-01-02T03:04:05"},
        {DateTime(1, 1, 1), "0001-01-01T00:00:00"},
        {DateTime(DateTime::MaxTicks), "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        auto parsed = DateTime::TryParseIso(c.text);
        // An ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
    }
}

TEST(DateTime, MalformedIsoTextsAreRefused) {
    // Some of these have the right shape but a wrong value: 30 February, year zero, minute 61, an
    // offset of 15 hours. The row in year 1 with +01:00 is well formed, yet its UTC instant would
    // fall an hour before the smallest DateTime. Eight fraction digits are refused because a tick
    // resolves only seven.
    const char* bad[] = {"",
                         "2024",
                         "2024-1-02",
                         "2024-02-30",
                         "0000-01-01",
                         "2024-01-02T25:00:00",
                         "2024-01-02T10:61",
                         "2024-01-02T10:00:00.",
                         "2024-01-02T10:00:00.12345678",
                         "2024-01-02T10:00:00Zjunk",
                         "2024-01-02T10:00:00+2",
                         "2024-01-02T10:00:00+15:00",
                         "0001-01-01T00:00:00+01:00",
                         "garbage"};
    for (const char* text : bad) {
        EXPECT_FALSE(DateTime::TryParseIso(text)) << text;
        EXPECT_THROW(DateTime::ParseIso(text), FormatException) << text;
    }
    // The parser does allow outer blanks, a blank in place of the T, and a time without seconds.
    EXPECT_TRUE(DateTime::TryParseIso(" 2024-01-02 10:00:00 "));
    EXPECT_TRUE(DateTime::TryParseIso("2024-01-02T10:00"));
}

TEST(DateTime, CustomFormats) {
    DateTime d(2024, 3, 9, 15, 5, 7, 80);
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss"), "2024-03-09 15:05:07");
    EXPECT_EQ(d.ToString(), "03/09/2024 15:05:07");
    // Single letters drop the leading zero, and h counts on the 12-hour clock, so hour 15 prints
    // as 3 with PM.
    EXPECT_EQ(d.ToString("d/M/yy h:m:s tt"), "9/3/24 3:5:7 PM");
    EXPECT_EQ(d.ToString("HH:mm:ss.fff"), "15:05:07.080");
    // Lower-case f prints a fixed number of digits, while F drops trailing zeros: 80 ms is 080
    // with fff but 08 with FFFF. If no digit is left, the dot before it goes too, as the next
    // check shows.
    EXPECT_EQ(d.ToString("ss.FFFF"), "07.08");
    EXPECT_EQ(d.Date().ToString("ss.FFFF"), "00");
    // Quoted text and a letter after a backslash are copied as they are. Without the backslash the
    // h would print the hour.
    EXPECT_EQ(d.ToString("'at' HH\\h"), "at 15h");
    EXPECT_THROW(d.ToString("'open"), FormatException);
}

TEST_F(DateTimeClock, NowAndUtcNowReadTheInjectedClock) {
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 6, 1, 12, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 1, 14, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 6, 1));
    // Moves UTC from 12:00 to 22:30, which is 00:30 on 2 June at +02:00. Today must therefore
    // change while the UTC date is still 1 June.
    clock->Advance(TimeSpan::FromHours(10.5));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 2, 0, 30, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 6, 2));
}

TEST_F(DateTimeClock, LocalValuesConvertAndCarryTheirOffset) {
    // Chosen late in the evening so that the two-hour shift also changes the day.
    DateTime utc(2024, 6, 1, 23, 30, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2024, 6, 2, 1, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToIsoString(), "2024-06-02T01:30:00+02:00");
    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2024, 6, 1, 10, 0, 0).ToUniversalTime(), DateTime(2024, 6, 1, 8, 0, 0));
    EXPECT_EQ(DateTime(2024, 6, 1, 10, 0, 0).ToLocalTime(), DateTime(2024, 6, 1, 12, 0, 0));

    // A text with an offset becomes local time of this zone.
    auto parsed = DateTime::ParseIso("2024-06-01T10:00:00-03:00");
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    // 10:00 at -03:00 is 13:00 UTC, which is 15:00 in the fixture's zone. The offset in the text
    // fixes the instant but is not kept.
    EXPECT_EQ(parsed, DateTime(2024, 6, 1, 15, 0, 0));
    EXPECT_EQ(DateTime::ParseIso(parsed.ToIsoString()), parsed);

    // Both parts are negative because they add up: -5 hours and -30 minutes. The offset is looked
    // up on conversion, so the same utc value now gives 23:30 less 5:30, which is 18:00.
    clock->SetOffset(TimeSpan(-5, -30, 0));
    EXPECT_EQ(utc.ToLocalTime().ToIsoString(), "2024-06-01T18:00:00-05:30");
    // The shorter forms cut the minutes off without rounding, so half an hour vanishes from zz and
    // z.
    EXPECT_EQ(utc.ToLocalTime().ToString("zzz|zz|z"), "-05:30|-05|-5");
}

TEST(DateTime, ScopedClockRestoresThePreviousOne) {
    auto before = WallClock::Current();
    {
        // Tick 0 is a time no real clock reports, which proves that the read went to this one.
        // Leaving the block destroys the scope and puts the earlier clock back.
        ScopedWallClock scope(std::make_shared<ManualWallClock>(0, TimeSpan()));
        EXPECT_EQ(DateTime::UtcNow().Ticks(), 0);
    }
    EXPECT_EQ(WallClock::Current(), before);
    EXPECT_GT(DateTime::UtcNow().Year(), 2000);
}

TEST(TimeSpan, PartsTotalsAndText) {
    // Five arguments are days, hours, minutes, seconds and milliseconds; three are hours, minutes
    // and seconds. The total is 86400 + 7200 + 180 + 4.5 = 93784.5 seconds.
    TimeSpan t(1, 2, 3, 4, 500);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.5);
    // Negating a span negates its parts as well, so code that prints them has to deal with the
    // sign.
    EXPECT_EQ((-t).Hours(), -2);
    // 0.35 has no exact binary form, yet the result must be the whole 3,500,000 ticks and not one
    // less.
    EXPECT_EQ(TimeSpan::FromSeconds(0.35).Ticks(), 3'500'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
    EXPECT_EQ(TimeSpan::FromSeconds(90) / TimeSpan::FromSeconds(60), 1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(10) * 0.5, TimeSpan::FromSeconds(5));
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
    // The most negative span has no positive counterpart, so taking its absolute value overflows.
    EXPECT_THROW(TimeSpan::MinValue().Duration(), OverflowException);

    struct Case {
        TimeSpan value;
        const char* text;
    };
    // Days and their dot appear only when there are any. Unlike the ISO text of a DateTime, a
    // fraction is written with all seven digits or left out.
    const Case cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {t, "1.02:03:04.5000000"},
        {-t, "-1.02:03:04.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(TimeSpan::Parse(c.text), c.value) << c.text;
    }
    // A lone number means days, not hours or seconds.
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan::FromDays(3));
    EXPECT_EQ(TimeSpan::Parse("10:30"), TimeSpan(10, 30, 0));
    // Excess is not carried into the next larger part: 25 hours or 60 minutes is an error.
    for (const char* bad : {"", "1:", "25:00:00", "00:60:00", "1.2.3", "x", "00:00:00.12345678"})
        EXPECT_FALSE(TimeSpan::TryParse(bad)) << bad;
    EXPECT_THROW(TimeSpan::Parse("x"), FormatException);
}
