#include "platform/engine/FramePacing.h"

#include <algorithm>

namespace Platform {

void FramePacing::Observe(std::uint64_t activity) {
    stillFrames_ = seen_ && activity == last_ ? std::min(stillFrames_ + 1, kQuietFrames) : 0;
    last_ = activity;
    seen_ = true;
}

double FramePacing::Longest(double period, bool paused) const {
    if (paused) return std::max(period, 0.1);
    // Nothing moves, runs or is set: a still window needs no 60 wake-ups a second. Input ends the
    // wait at once; a routine's timed wait or a polled condition may be late by up to the period.
    return quiet() ? std::max(period, kQuietPeriod) : period;
}

}  // namespace Platform
