/*
 * Formats durations by first rounding them to whole milliseconds and then cutting them into days,
 * hours, minutes and seconds. FormatTime and FormatTimeChars both start from Split, so they agree
 * on where a second ends; the IsSecondChanged pair compares floors of the raw values instead.
 * There is no shared state.
 */
#include "shell/constants/TimeHelper.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The parts of a duration rounded to the millisecond; every part carries the duration's sign.
struct Parts {
    std::int64_t days;
    int hours;
    int minutes;
    int seconds;
    std::int64_t totalMilliseconds;
};

Parts Split(double seconds) {
    // Rounding before the split lets 59.9996 s become 60,000 ms and read "01:00", while 59.9994 s
    // still reads "59".
    std::int64_t ms = std::llround(seconds * 1000.0);
    std::int64_t wholeSeconds = ms / 1000;  // truncates toward zero, as duration parts do
    return Parts{wholeSeconds / 86400, static_cast<int>(wholeSeconds / 3600 % 24),
                 static_cast<int>(wholeSeconds / 60 % 60), static_cast<int>(wholeSeconds % 60), ms};
}

// Pads to at least two digits and keeps the sign in front of the padding: 5 gives "05", -5 gives
// "-05".
std::string TwoDigits(std::int64_t value) {
    char buffer[32];
    if (value < 0) {
        std::snprintf(buffer, sizeof buffer, "-%02lld", static_cast<long long>(-value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    }
    return buffer;
}

}  // namespace

// Floors also separate values around zero: -0.5 and 0.5 count as different seconds. A NaN counts
// as changed here, but not in the double overload.
bool TimeHelper::IsSecondChanged(float oldValue, float newValue) {
    return std::floor(oldValue) != std::floor(newValue);
}

bool TimeHelper::IsSecondChanged(double oldValue, double newValue) {
    return std::fabs(std::floor(oldValue) - std::floor(newValue)) >= 1.0;
}

std::string TimeHelper::FormatTime(double seconds) {
    Parts p = Split(seconds);
    // The longer layout starts at the whole minute, hour and day, so those are not printed as
    // a bare "00".
    constexpr std::int64_t minute = 60'000, hour = 3'600'000, day = 86'400'000;
    if (p.totalMilliseconds < minute) return TwoDigits(p.seconds);
    if (p.totalMilliseconds < hour) return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
    if (p.totalMilliseconds < day) {
        return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
    }
    return std::to_string(p.days) + ":" + TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" +
           TwoDigits(p.seconds);
}

// For 90,061 s at depth 2 the result is "1d 1h" with days shown and "25h 1m" without. Only
// positive parts are written, so zero, negative and under-a-second durations give an empty string.
std::string TimeHelper::FormatTimeChars(double seconds, bool showDays, int detailDepth) {
    Parts p = Split(seconds);
    std::string text;
    // Each written unit uses up one level of depth; the trailing space in the unit separates the
    // parts and is trimmed at the end.
    auto append = [&](std::int64_t value, const char* unit) {
        text += std::to_string(value);
        text += unit;
        --detailDepth;
    };
    if (showDays) {
        if (detailDepth > 0 && p.days > 0) append(p.days, "d ");
        if (detailDepth > 0 && p.hours > 0) append(p.hours, "h ");
    } else if (detailDepth > 0 && (p.days > 0 || p.hours > 0)) {
        append(p.days * 24 + p.hours, "h ");
    }
    if (detailDepth > 0 && p.minutes > 0) append(p.minutes, "m ");
    if (detailDepth > 0 && p.seconds > 0) append(p.seconds, "s ");
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
