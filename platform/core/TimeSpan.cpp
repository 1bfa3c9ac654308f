/*
 * Converts durations between double unit counts, text and a signed 64-bit tick count, and does the
 * arithmetic that can leave that range. The unit factories and the scaling operators meet in one
 * helper that rounds and checks the range, while sums and differences detect overflow in integer
 * arithmetic, so they stay exact. Text is read by consuming a view from the front, number by
 * number, and Parse only turns a failed TryParse into an exception. Objects are not modified here;
 * each operation returns a new value.
 */
#include "platform/core/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Exceptions.h"

namespace Platform {

namespace {

// Infinity needs no test of its own, because it fails the upper bound and becomes an
// OverflowException. NaN would end there too, so it is caught first to be reported as a bad
// argument.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // Under the default rounding mode a tie goes to the even tick: a product of 2.5 gives 2 and
    // 3.5 gives 4.
    double ticks = std::nearbyint(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(ticks < 9223372036854775808.0) || ticks < -9223372036854775808.0)
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    // Converting a double outside the int64 range is undefined, so the cast must stay behind the
    // check. Exactly -2^63 passes and yields MinValue.
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Moves the text past the digits it reads: "12:30" with a limit of 2 leaves ":30", value 12 and
// count 2. Fails when there is no digit or one more than the limit; the text may then be partly
// consumed, so callers give up rather than retry.
bool ParseDigits(std::string_view& text, std::int64_t& value, int& count, int maxDigits = 18) {
    value = 0;
    count = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        if (count == maxDigits) return false;
        value = value * 10 + (text.front() - '0');
        ++count;
        text.remove_prefix(1);
    }
    return count > 0;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }

// MinValue has no positive counterpart in 64 bits, so it must be refused before the negation,
// which would overflow.
TimeSpan TimeSpan::Duration() const {
    if (ticks_ == INT64_MIN) throw OverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t result;
    // The builtin reports overflow instead of running into undefined signed overflow. Since +=
    // assigns only after this returns, a throw leaves its left operand unchanged.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator*(double factor) const {
    if (std::isnan(factor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // The product is already in ticks, hence one tick per unit. Beyond 2^53 ticks, about 28 years,
    // the trip through double can lose single ticks.
    return FromUnits(static_cast<double>(ticks_) * factor, 1);
}

TimeSpan TimeSpan::operator/(double divisor) const {
    if (std::isnan(divisor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // A zero divisor is not tested here: a non-zero duration becomes infinite and raises
    // OverflowException, while zero by zero becomes NaN and raises ArgumentException.
    return FromUnits(static_cast<double>(ticks_) / divisor, 1);
}

// Splits the magnitude from days downwards: 937,845,000,000 ticks print as "1.02:03:04.5000000".
std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude as unsigned so that MinValue prints too.
    std::uint64_t t = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    std::uint64_t days = t / TicksPerDay;
    std::uint64_t rest = t % TicksPerDay;
    if (days) out += std::to_string(days) + ".";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
                  static_cast<int>(rest / TicksPerMinute % 60), static_cast<int>(rest / TicksPerSecond % 60));
    out += buf;
    // A fraction is padded to seven digits because its leading zeros carry place value: 5,000
    // ticks print as ".0005000".
    if (auto fraction = rest % TicksPerSecond) {
        std::snprintf(buf, sizeof buf, ".%07d", static_cast<int>(fraction));
        out += buf;
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::int64_t first = 0;
    int count = 0;
    // This number may be days or hours; the character after it decides. "5" is five days,
    // "5.12:00" five days and twelve hours, "5:30" five and a half hours.
    if (!ParseDigits(text, first, count, 8)) return std::nullopt;
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (text.empty()) {
        days = first;
    } else {
        if (text.front() == '.') {
            days = first;
            text.remove_prefix(1);
            if (!ParseDigits(text, hours, count, 2)) return std::nullopt;
        } else {
            hours = first;
            // The count still belongs to the first number here, as no other has been read on this
            // branch.
            if (count > 2) return std::nullopt;
        }
        // Hours need minutes after them, so "1.5" is rejected rather than read as a day and a
        // half.
        if (text.empty() || text.front() != ':') return std::nullopt;
        text.remove_prefix(1);
        if (!ParseDigits(text, minutes, count, 2)) return std::nullopt;
        if (!text.empty() && text.front() == ':') {
            text.remove_prefix(1);
            if (!ParseDigits(text, seconds, count, 2)) return std::nullopt;
            if (!text.empty() && text.front() == '.') {
                text.remove_prefix(1);
                if (!ParseDigits(text, fraction, count, 7)) return std::nullopt;
                // Scales a short fraction to ticks: ".5" has one digit and is multiplied by ten
                // six times, giving 5,000,000.
                for (int i = count; i < 7; ++i) fraction *= 10;
            }
        }
        // Leftover text fails the whole parse, and so does "24:00", which has to be written
        // "1.00:00".
        if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    std::int64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                         seconds * TicksPerSecond + fraction;
    return TimeSpan(negative ? -ticks : ticks);
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    if (auto parsed = TryParse(text)) return *parsed;
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
}

}  // namespace Platform
