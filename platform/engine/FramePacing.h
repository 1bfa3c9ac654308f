// How long a windowed frame loop may wait for input before its next frame: one frame period
// while anything happens, longer once the frame activity count has stood still for a while.
#pragma once

#include <cstdint>

namespace Platform {

class FramePacing {
public:
    // Frames with an unchanged activity count before the loop slows down, and its period then.
    static constexpr int kQuietFrames = 30;
    static constexpr double kQuietPeriod = 1.0 / 20.0;

    // Called once a frame, after it ran, with the activity count it left.
    void Observe(std::uint64_t activity);
    bool quiet() const { return stillFrames_ >= kQuietFrames; }
    // The longest wait before the next frame: until input arrives, at most this many seconds.
    double Longest(double period, bool paused) const;

private:
    std::uint64_t last_ = 0;
    bool seen_ = false;
    int stillFrames_ = 0;
};

}  // namespace Platform
