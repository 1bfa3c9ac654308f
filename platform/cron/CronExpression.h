// A five-field cron expression (minute, hour, day of month, month, day of week) and its next
// occurrence after a UTC instant, for offers and task sets that refresh on a schedule.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace Platform::Cron {

class CronExpression {
public:
    // Fields: "*", numbers, ranges "a-b", lists "a,b", steps "*/n" and "a-b/n" ("a/n" runs from a
    // to the field's end), month names "jan".."dec" and day names "sun".."sat" in any case; day
    // of week 0 and 7 are both Sunday. Throws FormatException naming the text when malformed.
    static CronExpression Parse(std::string_view text);
    static std::optional<CronExpression> TryParse(std::string_view text);

    // The first matching minute strictly after `instant` (taken as UTC; a Local value is
    // converted), kind Utc; none when nothing matches within the search bound (a date that
    // never comes, such as February 30, or one past the calendar's end).
    std::optional<DateTime> GetNextOccurrence(DateTime instant) const;

    const std::string& Text() const { return text_; }

    // How far ahead the search looks: a little over the longest gap between two leap days.
    static constexpr int SearchYears = 9;

private:
    CronExpression() = default;
    bool DayMatches(int year, int month, int day) const;

    std::string text_;
    std::bitset<60> minutes_;
    std::bitset<24> hours_;
    std::bitset<32> daysOfMonth_;
    std::bitset<13> months_;
    std::bitset<7> daysOfWeek_;
    // A day field written starting with "*" does not restrict; when both are restricted a day
    // matches either of them.
    bool dayOfMonthAny_ = false;
    bool dayOfWeekAny_ = false;
};

}  // namespace Platform::Cron
