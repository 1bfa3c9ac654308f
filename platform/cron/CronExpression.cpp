/*
 * Turns five-field cron text into one set of bits per field and searches forward in UTC for the
 * next matching minute. Parse splits the text on blanks and has ParseField fill each set, with
 * ParseNumber checking every number or name. Syntax errors travel as CronSyntaxError until Parse
 * rewraps them as FormatException. GetNextOccurrence walks day by day, asks DayMatches about each
 * date, and scans hours and minutes only on days that pass.
 */
#include "platform/cron/CronExpression.h"

#include <array>
#include <cctype>
#include <vector>

#include "platform/core/Exceptions.h"

namespace Platform::Cron {

namespace {

constexpr std::int64_t TicksPerMinute = 600'000'000;
constexpr std::int64_t TicksPerDay = TicksPerMinute * 60 * 24;

constexpr std::array<std::string_view, 12> MonthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                         "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<std::string_view, 7> DayNames = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// max is where "*" and an open-ended step stop. ParseNumber gets its upper limit separately, so
// day-of-week can accept 7 while "*" still ends at 6.
struct FieldSpec {
    const char* name;
    int min;
    int max;
    const std::string_view* names;  // names[i] stands for min + i (months) or i (days)
    int nameCount;
    int nameBase;
};

// Carries only the reason; Parse catches it and adds the full expression text, which the helpers
// don't have.
class CronSyntaxError {
public:
    explicit CronSyntaxError(std::string reason) : reason(std::move(reason)) {}
    std::string reason;
};

std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

// Unlike SplitBlanks, this keeps empty pieces: "1,,2" gives "1", "" and "2", and ParseNumber then
// rejects the empty one. The result has at least one element, so callers may read index 0
// unchecked.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

int ParseNumber(std::string_view text, const FieldSpec& spec, int allowedMax) {
    if (text.empty()) throw CronSyntaxError(std::string("empty value in the ") + spec.name + " field");
    bool digits = true;
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits) {
        // Capping the length first keeps the sum below from overflowing an int. Leading zeros
        // count, so "00005" is refused.
        if (text.size() > 4) throw CronSyntaxError(std::string(text) + " is out of range for the " + spec.name + " field");
        int value = 0;
        for (char c : text) value = value * 10 + (c - '0');
        if (value < spec.min || value > allowedMax)
            throw CronSyntaxError(std::string(text) + " is out of range for the " + spec.name + " field");
        return value;
    }
    // Names must match in full, ignoring case: "Mon" is index 1 with base 0, giving 1, while "feb"
    // is index 1 with base 1, giving 2.
    for (int i = 0; i < spec.nameCount; ++i) {
        if (EqualsIgnoreCase(text, spec.names[i])) return spec.nameBase + i;
    }
    throw CronSyntaxError("\"" + std::string(text) + "\" is not a value of the " + spec.name + " field");
}

// Sets the bits of one field; returns whether the field was written starting with "*".
template <std::size_t N>
bool ParseField(std::string_view text, const FieldSpec& spec, int allowedMax, std::bitset<N>& bits) {
    for (std::string_view item : Split(text, ',')) {
        std::vector<std::string_view> stepParts = Split(item, '/');
        if (stepParts.size() > 2) throw CronSyntaxError("\"" + std::string(item) + "\" has more than one step");
        std::string_view range = stepParts[0];
        int step = 1;
        if (stepParts.size() == 2) {
            // The minimum of 1 matters: a step of 0 would keep the fill loop below from ever
            // ending.
            const FieldSpec stepSpec{"step", 1, 9999, nullptr, 0, 0};
            step = ParseNumber(stepParts[1], stepSpec, stepSpec.max);
        }
        int from = 0;
        int to = 0;
        if (range == "*") {
            from = spec.min;
            to = spec.max;
        } else {
            std::vector<std::string_view> bounds = Split(range, '-');
            if (bounds.size() > 2) throw CronSyntaxError("\"" + std::string(range) + "\" is not a range");
            from = ParseNumber(bounds[0], spec, allowedMax);
            if (bounds.size() == 2) {
                to = ParseNumber(bounds[1], spec, allowedMax);
                if (to < from) throw CronSyntaxError("the range \"" + std::string(range) + "\" runs backwards");
            } else {
                // A lone start with a step runs to the field's end: "5/15" in minutes sets 5, 20,
                // 35 and 50. Without a step it sets just that value.
                to = stepParts.size() == 2 ? spec.max : from;
            }
        }
        for (int v = from; v <= to; v += step) bits.set(static_cast<std::size_t>(v));
    }
    return !text.empty() && text.front() == '*';
}

}  // namespace

CronExpression CronExpression::Parse(std::string_view text) {
    CronExpression expression;
    expression.text_ = std::string(text);
    try {
        std::vector<std::string_view> fields = SplitBlanks(text);
        if (fields.size() != 5)
            throw CronSyntaxError("expected 5 fields, found " + std::to_string(fields.size()));
        const FieldSpec minute{"minute", 0, 59, nullptr, 0, 0};
        const FieldSpec hour{"hour", 0, 23, nullptr, 0, 0};
        const FieldSpec dayOfMonth{"day-of-month", 1, 31, nullptr, 0, 0};
        const FieldSpec month{"month", 1, 12, MonthNames.data(), 12, 1};
        const FieldSpec dayOfWeek{"day-of-week", 0, 6, DayNames.data(), 7, 0};
        ParseField(fields[0], minute, minute.max, expression.minutes_);
        ParseField(fields[1], hour, hour.max, expression.hours_);
        expression.dayOfMonthAny_ = ParseField(fields[2], dayOfMonth, dayOfMonth.max, expression.daysOfMonth_);
        ParseField(fields[3], month, month.max, expression.months_);
        // Eight bits leave room for 7 as a second Sunday, so "5-7" is a forward range; it sets 5,
        // 6 and 7, and bit 7 is then folded into bit 0.
        std::bitset<8> weekBits;
        expression.dayOfWeekAny_ = ParseField(fields[4], dayOfWeek, 7, weekBits);
        for (std::size_t d = 0; d < 7; ++d) expression.daysOfWeek_[d] = weekBits[d];
        if (weekBits[7]) expression.daysOfWeek_.set(0);
    } catch (const CronSyntaxError& error) {
        throw FormatException("Invalid cron expression \"" + std::string(text) + "\": " + error.reason);
    }
    return expression;
}

std::optional<CronExpression> CronExpression::TryParse(std::string_view text) {
    // Only FormatException becomes an empty result; anything else, such as a failed allocation,
    // still reaches the caller.
    try {
        return Parse(text);
    } catch (const FormatException&) {
        return std::nullopt;
    }
}

bool CronExpression::DayMatches(int year, int month, int day) const {
    if (!months_[static_cast<std::size_t>(month)]) return false;
    bool domMatch = daysOfMonth_[static_cast<std::size_t>(day)];
    int weekday = static_cast<int>(DateTime(year, month, day).GetDayOfWeek());
    bool dowMatch = daysOfWeek_[static_cast<std::size_t>(weekday)];
    // With either day field starred, both must match, so "0 0 13 * *" means the 13th alone. With
    // neither starred, one match is enough: "0 0 13 * 5" fires on every 13th and also on every
    // Friday.
    if (dayOfMonthAny_ || dayOfWeekAny_) return domMatch && dowMatch;
    return domMatch || dowMatch;
}

std::optional<DateTime> CronExpression::GetNextOccurrence(DateTime instant) const {
    // Only Local instants are converted; any other kind has its ticks taken as UTC.
    std::int64_t ticks = instant.Kind() == DateTimeKind::Local ? instant.ToUniversalTime().Ticks() : instant.Ticks();
    // Rounds down to the minute and adds one, so the result is strictly later than the input: both
    // 10:00:00 and 10:00:30 start the search at 10:01.
    std::int64_t start = (ticks / TicksPerMinute + 1) * TicksPerMinute;
    if (start > DateTime::MaxTicks) return std::nullopt;
    std::int64_t dayTicks = start - start % TicksPerDay;
    // A start of 14:37 gives 877, which the loops split back into hour 14 and minute 37. The loop
    // header resets it to 0, so later days are scanned from midnight.
    int firstMinuteOfDay = static_cast<int>((start - dayTicks) / TicksPerMinute);
    int startYear = DateTime(dayTicks).Year();
    for (; dayTicks <= DateTime::MaxTicks; dayTicks += TicksPerDay, firstMinuteOfDay = 0) {
        DateTime day(dayTicks);
        // Ends the search for dates that never come, such as 30 February.
        if (day.Year() > startYear + SearchYears) return std::nullopt;
        if (!DayMatches(day.Year(), day.Month(), day.Day())) continue;
        for (int h = firstMinuteOfDay / 60; h < 24; ++h) {
            if (!hours_[static_cast<std::size_t>(h)]) continue;
            // Only the starting hour begins partway through; after 14:37 finds nothing in hour 14,
            // hour 15 is scanned from minute 0.
            int m = h == firstMinuteOfDay / 60 ? firstMinuteOfDay % 60 : 0;
            for (; m < 60; ++m) {
                if (minutes_[static_cast<std::size_t>(m)])
                    return DateTime(dayTicks + (h * 60 + m) * TicksPerMinute, DateTimeKind::Utc);
            }
        }
    }
    return std::nullopt;
}

}  // namespace Platform::Cron
