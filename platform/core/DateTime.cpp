/*
 * Implements a date and time as a count of 100-nanosecond ticks since 0001-01-01 together with a
 * kind: UTC, local or unspecified. Calendar fields are computed from the ticks on request, and
 * arithmetic adds ticks, except for months and years, which go through the calendar. Arithmetic
 * keeps the kind; the conversions between UTC and local time change it, using the offset that the
 * current WallClock gives for an instant. Formatting and ISO parsing build on these pieces, and
 * out-of-range results throw, except that conversions clamp and TryParseIso returns nothing.
 */
#include "platform/core/DateTime.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Exceptions.h"
#include "platform/core/WallClock.h"

namespace Platform {

namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end.
    y -= m <= 2;
    // Subtracting 399 first makes the truncating division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Maps March to 0 and February to 11; the 153/5 factor reproduces the pattern of 31- and
    // 30-day months. January 1 gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves the origin to 1970. For 1970-01-01 the era
    // is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil, using the same March-based year. Day 0 becomes 719468: era 4, doe
// 135080, yoe 369, doy 306 and mp 10, which reads back as 1970-01-01.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days gathered so far in the era, so that dividing by 365 gives the year
    // without being one too high near a year's end.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February move back to the following calendar year.
    return {static_cast<int>(y + (m <= 2)), m, d};
}

std::int64_t DateToTicks(int year, int month, int day) {
    // The day test comes last because DaysInMonth throws its own errors for a bad month or, in
    // February, a bad year.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
    return (DaysFromCivil(year, month, day) + kDaysTo1970) * kTicksPerDay;
}

// Second 60 is refused, so leap seconds cannot be represented.
std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

void CheckTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
}

std::int64_t AddChecked(std::int64_t ticks, std::int64_t delta) {
    std::int64_t result;
    // CheckTicks(-1) is used as an unconditional throw, so the wrapped result is never examined.
    if (__builtin_add_overflow(ticks, delta, &result)) CheckTicks(-1);
    CheckTicks(result);
    return result;
}

// Turns a fractional amount into whole ticks, rounding to the nearest: 0.1 seconds becomes
// 1,000,000 ticks.
std::int64_t ScaledTicks(double value, std::int64_t scale) {
    if (std::isnan(value)) throw ArgumentOutOfRangeException("Value to add was out of range.");
    double t = std::nearbyint(value * static_cast<double>(scale));
    // The limit lies well inside the 64-bit range, so the cast below is defined; infinities fail
    // the comparison and throw too.
    if (!(t > -4e18 && t < 4e18)) throw ArgumentOutOfRangeException("Value to add was out of range.");
    return static_cast<std::int64_t>(t);
}

TimeSpan OffsetAt(std::int64_t utcTicks) { return WallClock::Current()->UtcOffsetAt(utcTicks); }

// The width is a minimum: 5 at width 2 gives "05", but 123 at width 2 stays "123".
std::string Pad(long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    return buf;
}

std::string OffsetText(TimeSpan offset, bool colon, bool minutes, bool pad) {
    std::int64_t total = offset.Ticks() / TimeSpan::TicksPerMinute;
    std::string out = total < 0 ? "-" : "+";
    // The sign is already written, so the rest works on the magnitude. An offset of -330 minutes
    // prints as "-05:30", where the remainder of a negative number would have brought a second
    // minus sign.
    if (total < 0) total = -total;
    out += pad ? Pad(total / 60, 2) : std::to_string(total / 60);
    if (minutes) {
        if (colon) out += ':';
        out += Pad(total % 60, 2);
    }
    return out;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UtcNow() { return DateTime(WallClock::Current()->UtcNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() {
    // One clock serves both reads, so the time and its offset come from the same source.
    auto clock = WallClock::Current();
    std::int64_t utc = clock->UtcNowTicks();
    return DateTime(utc + clock->UtcOffsetAt(utc).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("Year must be between 1 and 9999.");
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.");
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The year is only checked for February; for other months any year is accepted.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    // Checking the range before the multiplication keeps the tick count from overflowing.
    if (seconds < -62'135'596'800 || seconds > 253'402'300'799)
        throw ArgumentOutOfRangeException("Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    if (milliseconds < -62'135'596'800'000 || milliseconds > 253'402'300'799'999)
        throw ArgumentOutOfRangeException("Valid values are between -62135596800000 and 253402300799999, inclusive.");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromFileTimeUtc(std::int64_t fileTime) {
    // Subtracting on the limit side avoids an overflow that adding to fileTime could cause.
    if (fileTime < 0 || fileTime > MaxTicks - FileTimeEpochTicks) throw ArgumentOutOfRangeException("Not a valid Win32 FileTime.");
    return DateTime(fileTime + FileTimeEpochTicks, DateTimeKind::Utc);
}

int DateTime::Year() const { return CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
DayOfWeek DateTime::GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7); }
int DateTime::DayOfYear() const {
    std::int64_t days = ticks_ / kTicksPerDay;
    int year = Year();
    // Subtracts the day number of January 1 and adds one, so January 1 is day 1 and December 31 is
    // 365 or 366.
    return static_cast<int>(days - (DaysFromCivil(year, 1, 1) + kDaysTo1970)) + 1;
}
// Drops the time of day but keeps the kind.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

DateTime DateTime::Add(TimeSpan value) const { return DateTime(AddChecked(ticks_, value.Ticks()), kind_); }
DateTime DateTime::AddTicks(std::int64_t value) const { return DateTime(AddChecked(ticks_, value), kind_); }
DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(ScaledTicks(value, kTicksPerDay)); }

// Moves by calendar months and shortens the day when the target month lacks it; the time of day is
// kept. January 31, 2023 plus one month has index 2023 * 12 + 0 + 1 = 24277, so year 2023, month 2
// and day min(31, 28) = 28.
DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw ArgumentOutOfRangeException("Months value must be between +/-120000.");
    Civil c = CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970);
    std::int64_t index = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    std::int64_t year = index / 12;
    int month = static_cast<int>(index % 12) + 1;
    // This has to come before DaysInMonth: a negative index gives a month below 1, but also a year
    // below 1, so it is stopped here.
    if (year < 1 || year > 9999) CheckTicks(-1);
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateToTicks(static_cast<int>(year), month, day) + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException("Years value must be between +/-10000.");
    // The limit of 10000 years equals the 120000 months AddMonths accepts. February 29 becomes
    // February 28 when the target year is not a leap year.
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    // Only UTC values are returned unchanged, so an unspecified kind is read as local time.
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset depends on the UTC instant we are looking for; one correction step settles it
    // except inside a transition, where either answer is a valid reading.
    std::int64_t guess = ticks_ - OffsetAt(ticks_).Ticks();
    std::int64_t utc = ticks_ - OffsetAt(guess).Ticks();
    // Near the ends of the range the shifted value is clamped instead of throwing.
    if (utc < 0) utc = 0;
    if (utc > MaxTicks) utc = MaxTicks;
    return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // An unspecified kind is taken as UTC here, the opposite of ToUniversalTime, so calling this
    // on such a value shifts it.
    if (kind_ == DateTimeKind::Local) return *this;
    std::int64_t local = ticks_ + OffsetAt(ticks_).Ticks();
    if (local < 0) local = 0;
    if (local > MaxTicks) local = MaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    std::int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
    std::int64_t s = t / TimeSpan::TicksPerSecond;
    // Integer division truncates toward zero, so times before 1970 need one less to round down:
    // one tick before the epoch gives -1, not 0.
    return (t % TimeSpan::TicksPerSecond < 0) ? s - 1 : s;
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    std::int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
    std::int64_t ms = t / TimeSpan::TicksPerMillisecond;
    return (t % TimeSpan::TicksPerMillisecond < 0) ? ms - 1 : ms;
}

std::int64_t DateTime::ToFileTimeUtc() const {
    std::int64_t t = ToUniversalTime().ticks_ - FileTimeEpochTicks;
    if (t < 0) throw ArgumentOutOfRangeException("Not a valid Win32 FileTime.");
    return t;
}

std::string DateTime::ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

std::string DateTime::ToString(std::string_view format) const {
    Civil c = CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970);
    std::string out;
    std::size_t i = 0;
    // Counts how many times the letter at i repeats; the run length selects the form of the field
    // and tells the loop how far to advance.
    auto run = [&](char ch) {
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == ch) ++n;
        return static_cast<int>(n);
    };
    while (i < format.size()) {
        char ch = format[i];
        int n = 1;
        switch (ch) {
            case 'y':
                n = run(ch);
                // One or two letters print the year within its century, so 2005 gives "5" for y
                // and "05" for yy. Longer runs print the full year padded to the run's length.
                out += n <= 2 ? Pad(c.year % 100, n) : Pad(c.year, n);
                break;
            case 'M':
                n = run(ch);
                if (n > 2) throw FormatException("Month names are not supported in date formats.");
                out += Pad(c.month, n);
                break;
            case 'd':
                n = run(ch);
                if (n > 2) throw FormatException("Day names are not supported in date formats.");
                out += Pad(c.day, n);
                break;
            case 'H':
                n = run(ch);
                // Runs longer than two print the same as two; the extra letters are consumed.
                out += Pad(Hour(), std::min(n, 2));
                break;
            case 'h': {
                n = run(ch);
                int h = Hour() % 12;
                // Midnight and noon both print as 12, and 13 prints as 1.
                out += Pad(h == 0 ? 12 : h, std::min(n, 2));
                break;
            }
            case 'm':
                n = run(ch);
                out += Pad(Minute(), std::min(n, 2));
                break;
            case 's':
                n = run(ch);
                out += Pad(Second(), std::min(n, 2));
                break;
            case 'f':
            case 'F': {
                n = run(ch);
                if (n > 7) throw FormatException("Input string was not in a correct format.");
                // The fraction is padded to all seven digits before cutting, so it is truncated,
                // not rounded: 0.0569999 with fff gives "056".
                std::string digits = Pad(ticks_ % TimeSpan::TicksPerSecond, 7).substr(0, static_cast<std::size_t>(n));
                // Capital F drops trailing zeros: half a second with FFF gives "5" instead of
                // "500".
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An 'F' run after a '.' drops the point too when nothing is left.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                n = run(ch);
                out += n == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM");
                break;
            case 'K':
                // An unspecified kind prints nothing, which lets TryParseIso read the text back as
                // unspecified.
                if (kind_ == DateTimeKind::Utc) out += 'Z';
                else if (kind_ == DateTimeKind::Local) out += OffsetText(OffsetAt(ToUniversalTime().ticks_), true, true, true);
                break;
            case 'z': {
                n = run(ch);
                // An unspecified kind is treated as local here and so gets an offset. For two
                // hours ahead, z gives "+2", zz gives "+02" and zzz gives "+02:00".
                TimeSpan offset = kind_ == DateTimeKind::Utc ? TimeSpan() : OffsetAt(ToUniversalTime().ticks_);
                out += OffsetText(offset, true, n >= 3, n >= 2);
                break;
            }
            case '\'':
            case '"': {
                std::size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) throw FormatException("Cannot find a matching quote character for the character '" + std::string(1, ch) + "'.");
                out += format.substr(i + 1, end - i - 1);
                // Counts both quotes, so the loop continues after the closing one.
                n = static_cast<int>(end - i + 1);
                break;
            }
            case '\\':
                // A backslash needs a character after it to print literally; at the end of the
                // format there is none.
                if (i + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
                out += format[i + 1];
                n = 2;
                break;
            case '%':
                break;  // marks a single-letter custom format; nothing to print
            default:
                out += ch;
                break;
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string DateTime::ToIsoString() const { return ToString("yyyy-MM-dd'T'HH:mm:ss.FFFFFFFK"); }

// Accepts a date, optionally a time with up to seven fraction digits, and then optionally Z or a
// numeric offset. The position p moves forward through the helpers, and text left over at the end
// makes the parse fail.
std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::size_t p = 0;
    // Reads exactly count digits and moves p only on success.
    auto digits = [&](int count, int& value) {
        if (p + static_cast<std::size_t>(count) > text.size()) return false;
        value = 0;
        for (int k = 0; k < count; ++k) {
            char ch = text[p + static_cast<std::size_t>(k)];
            if (ch < '0' || ch > '9') return false;
            value = value * 10 + (ch - '0');
        }
        p += static_cast<std::size_t>(count);
        return true;
    };
    auto expect = [&](char ch) {
        if (p < text.size() && text[p] == ch) {
            ++p;
            return true;
        }
        return false;
    };
    int year, month, day, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (!digits(4, year) || !expect('-') || !digits(2, month) || !expect('-') || !digits(2, day)) return std::nullopt;
    // The range checks run before DaysInMonth and DateToTicks, so bad input gives an empty result
    // rather than an exception.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (p < text.size() && (text[p] == 'T' || text[p] == ' ')) {
        ++p;
        if (!digits(2, hour) || !expect(':') || !digits(2, minute)) return std::nullopt;
        if (expect(':')) {
            if (!digits(2, second)) return std::nullopt;
            if (expect('.')) {
                int count = 0;
                while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
                    // An eighth digit would be finer than one tick, so it is rejected instead of
                    // being rounded.
                    if (count == 7) return std::nullopt;
                    fraction = fraction * 10 + (text[p] - '0');
                    ++count;
                    ++p;
                }
                if (count == 0) return std::nullopt;
                // Scales the digits to ticks: ".5" is read as 5 and multiplied by ten six times,
                // giving 5,000,000 ticks or half a second.
                for (int k = count; k < 7; ++k) fraction *= 10;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    std::int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0) + fraction;
    // With neither Z nor an offset the text does not say which zone it means, so the kind stays
    // unspecified.
    if (p == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (text[p] == 'Z' || text[p] == 'z') {
        if (p + 1 != text.size()) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc);
    }
    if (text[p] != '+' && text[p] != '-') return std::nullopt;
    bool negative = text[p] == '-';
    ++p;
    int oh, om = 0;
    if (!digits(2, oh)) return std::nullopt;
    if (p < text.size()) {
        // The result is ignored because the colon is optional: "+02:00" and "+0200" are both
        // accepted, as is "+02" alone.
        expect(':');
        if (!digits(2, om)) return std::nullopt;
    }
    if (p != text.size() || oh > 14 || om > 59) return std::nullopt;
    std::int64_t offset = (oh * 60 + om) * TimeSpan::TicksPerMinute;
    // The written time is ahead of UTC by the offset, so a positive one is subtracted: 12:00+02:00
    // is 10:00 UTC.
    std::int64_t utc = negative ? ticks + offset : ticks - offset;
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    // The written offset is not kept; the instant is returned in the local time of the current
    // clock.
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

// On failure the caller's result keeps its old value.
bool DateTime::TryParseIso(std::string_view text, DateTime& result) {
    auto parsed = TryParseIso(text);
    if (!parsed) return false;
    result = *parsed;
    return true;
}

DateTime DateTime::ParseIso(std::string_view text) {
    if (auto parsed = TryParseIso(text)) return *parsed;
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

}  // namespace Platform
