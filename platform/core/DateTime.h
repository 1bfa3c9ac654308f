// A calendar instant as 100-ns ticks since 0001-01-01 00:00 with a kind (unspecified, UTC,
// local), read from the injectable wall clock and written in the ISO text of saved JSON.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TimeSpan.h"

namespace Platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t FileTimeEpochTicks = 504'911'232'000'000'000;  // 1601-01-01

    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeException outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException for a date or time that does not exist.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // Read the wall clock of WallClock.h: local time (kind Local) and UTC (kind Utc).
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();  // Now().Date()

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);         // kind Utc
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);  // kind Utc
    static DateTime FromFileTimeUtc(std::int64_t fileTime);            // kind Utc

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DayOfWeek GetDayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;        // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    // Arithmetic keeps the kind; results outside the calendar throw ArgumentOutOfRangeException.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;  // clamps the day to the target month's length
    DateTime AddYears(int years) const;
    DateTime Subtract(TimeSpan value) const { return Add(-value); }
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    // Utc values stay as they are; Local and Unspecified are taken as local time.
    DateTime ToUniversalTime() const;
    // Local values stay as they are; Utc and Unspecified are taken as UTC.
    DateTime ToLocalTime() const;

    std::int64_t ToUnixTimeSeconds() const;       // of ToUniversalTime(), floor
    std::int64_t ToUnixTimeMilliseconds() const;  // of ToUniversalTime(), floor
    std::int64_t ToFileTimeUtc() const;           // 100-ns since 1601-01-01 UTC; throws before 1601

    // Invariant-culture default text: "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Custom format of the managed runtime: yyyy yy y MM M dd d HH H hh h mm m ss s f..fffffff
    // F..FFFFFFF tt t K zzz zz z, 'quoted' and "quoted" literals, \c escapes; other characters as is.
    std::string ToString(std::string_view format) const;
    // "yyyy-MM-ddTHH:mm:ss", then "." and 1 to 7 fraction digits only when there is a fraction
    // (trailing zeros dropped), then "Z" for Utc, the offset ("+02:00") for Local, nothing else.
    std::string ToIsoString() const;

    // Reads "yyyy-MM-dd", optionally followed by "T" or " " and "HH:mm[:ss[.f{1,7}]]", then
    // optionally "Z" (kind Utc) or "+hh:mm"/"-hh:mm"/"+hhmm" (converted to local time, kind
    // Local); without a zone the kind is Unspecified. Leading and trailing blanks are allowed.
    static std::optional<DateTime> TryParseIso(std::string_view text);
    static bool TryParseIso(std::string_view text, DateTime& result);
    // As TryParseIso; throws FormatException naming the text.
    static DateTime ParseIso(std::string_view text);

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Add(-value); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Add(-value); }

    // Comparison by ticks alone, ignoring the kind, as the managed runtime does.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Platform
