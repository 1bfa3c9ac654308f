/*
 * Keeps the frame clock in one static state that the getters read and the FrameTime functions
 * advance. Reset starts it, BeginFrame sets the deltas and adds them to the running times, and
 * EndFrame counts the frame. With a time scale of 0.5, a frame of 0.02 s adds 0.01 to scaled time
 * and 0.02 to unscaled time.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"

namespace Platform {

namespace {
struct TimeState {
    float delta = 0.f;
    float unscaledDelta = 0.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realOrigin = 0.0;
    float timeScale = 1.f;
    float fixedDelta = 0.02f;
    float fixedTime = 0.f;
    int frameCount = 0;
    bool inFrame = false;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() { return S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
float Time::time() { return static_cast<float>(S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::timeAsDouble() { return S().time; }
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::clock().Now() - S().realOrigin);
}
float Time::timeScale() { return S().timeScale; }
void Time::timeScale(float scale) { S().timeScale = std::max(0.f, scale); }
float Time::fixedDeltaTime() { return S().fixedDelta; }
void Time::fixedDeltaTime(float seconds) { S().fixedDelta = std::max(0.0001f, seconds); }
float Time::fixedTime() { return S().fixedTime; }
float Time::maximumDeltaTime() { return 1.f / 3.f; }
int Time::frameCount() { return S().frameCount; }

namespace FrameTime {
void Reset(double realNow) {
    // Also puts the time scale and the fixed step back to their defaults.
    S() = TimeState{};
    S().realOrigin = realNow;
}
void BeginFrame(float unscaledDelta) {
    TimeState& s = S();
    s.unscaledDelta = unscaledDelta;
    // Takes the scale as it stands now, so a change made during a frame first shows in the next
    // one.
    s.delta = unscaledDelta * s.timeScale;
    s.unscaledTime += unscaledDelta;
    s.time += s.delta;
    s.inFrame = true;
}
void EndFrame() {
    S().inFrame = false;
    ++S().frameCount;
}
void SetFixedTime(float t) { S().fixedTime = t; }
bool InFrame() { return S().inFrame; }
// Between frames the count is already one ahead: once EndFrame has raised it from 4 to 5, this
// gives 4.
int WaitOriginFrame() { return S().inFrame ? S().frameCount : S().frameCount - 1; }
}  // namespace FrameTime

}  // namespace Platform
