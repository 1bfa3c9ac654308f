// The frame clock. Values are fixed at the start of each frame by the frame loop and stay the
// same for the whole frame.
#pragma once

#include <cstdint>

namespace Platform {

class Time {
public:
    static float deltaTime();           // scaled seconds of this frame
    static float unscaledDeltaTime();
    static float time();                // scaled seconds since start, at the start of this frame
    static float unscaledTime();
    static double timeAsDouble();
    static float realtimeSinceStartup();  // read from the clock at the moment of the call
    static float timeScale();
    static void timeScale(float scale);  // clamped to >= 0
    static float fixedDeltaTime();       // 0.02 unless changed
    static void fixedDeltaTime(float seconds);
    static float fixedTime();            // scaled time of the fixed step being run
    static float maximumDeltaTime();     // a slow frame counts at most this much (real-time mode)
    static int frameCount();             // frames completed since start; the current frame's number
};

}  // namespace Platform
