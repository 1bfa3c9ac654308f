// Clock texts of durations for timers on screen.
#pragma once

#include <string>

struct TimeHelper {
    // True when the two values lie in different whole seconds.
    static bool IsSecondChanged(float oldValue, float newValue);
    // True when the floors differ by one or more.
    static bool IsSecondChanged(double oldValue, double newValue);

    // "SS" below one minute, "MM:SS" below one hour, "HH:MM:SS" below one day, then "D:HH:MM:SS".
    // A whole minute, hour or day already takes the longer form (60 s is "01:00").
    static std::string FormatTime(double seconds);

    // At most detailDepth parts, largest unit first ("1h 2m"); a zero unit is skipped without
    // using up depth. Without showDays, days are counted into the hours.
    static std::string FormatTimeChars(double seconds, bool showDays, int detailDepth);
};
