// The currency and amount paid to bring a running timer to its end.
#pragma once

#include <string>

struct TimerSkipData {
    std::string currencyId;
    double currencyAmount = 0.0;
};
