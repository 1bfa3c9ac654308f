// The frame loop. One frame, in this order:
//   1. Events       platform events: touch, keys, focus, pause, quit; pending scene loads
//   2. FixedUpdate  pending Starts, then the fixed steps (Time::fixedDeltaTime of scaled time
//                   each) with FixedUpdate
//   3. Update       Starts of behaviours enabled since, then Update of the behaviours in the
//                   order they were enabled
//   4. Routines     routines whose next-frame, seconds or condition wait is over
//   5. Tweens       the tween library's hook
//   6. LateUpdate   LateUpdate of the behaviours
//   7. Render       the renderer's hook
//   8. EndOfFrame   routines waiting for the end of the frame
// then deferred destroys run and the frame count advances. The delta is taken once at the start
// of the frame. In a window it is real time and the loop is paced to Application::
// targetFrameRate; headless (and in tests) it is a fixed 1/60 s and the loop runs as fast as it
// can, so runs are repeatable. Hooks of a phase run after the engine's own work of that phase,
// in registration order (FixedUpdate hooks once per fixed step). Every callback runs inside Guard: an exception is logged as unhandled
// and the frame goes on.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Platform {

enum class FramePhase { Idle, Events, FixedUpdate, Update, Routines, Tweens, LateUpdate, Render, EndOfFrame };

struct EngineOptions {
    bool window = false;      // open the SDL window
    bool headless = true;     // fixed delta, information lines not echoed
    int width = 540;
    int height = 960;
    bool resizable = true;
    std::string title = "Tessera";
    float fixedFrameDelta = 1.f / 60.f;
    std::shared_ptr<IClock> clock;  // default: the steady clock
};

class Engine {
public:
    static void Initialize(const EngineOptions& options = {});
    static bool IsInitialized();
    static const EngineOptions& options();

    // One frame on the fixed delta (headless) or the measured real delta (window).
    static void Step();
    // One frame on the given unscaled delta.
    static void Step(float unscaledDelta);
    // Frames until quit (or maxFrames when >= 0; reaching it quits), then the quit sequence;
    // returns the exit code.
    static int Run(int maxFrames = -1);
    // Quit listeners, then the scene objects and then the persistent ones are destroyed (newest
    // first), then the preferences are saved. Runs once.
    static void RunQuitSequence();
    static bool IsQuitRequested();
    static int ExitCode();

    using PhaseHook = std::function<void()>;
    static std::uint64_t AddPhaseHook(FramePhase phase, PhaseHook hook);
    static void RemovePhaseHook(std::uint64_t id);
    // Ids grow; the test fixture removes the hooks a test added (those after its mark).
    static std::uint64_t LastPhaseHookId();
    static void RemovePhaseHooksAfter(std::uint64_t id);
    static FramePhase currentPhase();

    // Application events as the window would deliver them, in the next event phase.
    static void QueuePause(bool paused);
    static void QueueFocus(bool focused);
    static void QueueQuit();

    // Runs f; an exception is logged as unhandled ("where" names the callback) and swallowed.
    template <typename F>
    static bool Guard(std::string_view where, F&& f) noexcept {
        try {
            f();
            return true;
        } catch (...) {
            Log::Unhandled(std::current_exception(), where);
            return false;
        }
    }

    static IClock& clock();
    // The injected manual clock, or null. Fixed-delta frames advance it by their delta.
    static ManualClock* manualClock();

    // Fresh state for tests: every object dropped at once (no callbacks), routines, scenes,
    // prefabs, resources' memory and cache, prefs, application and screen listeners and the clock
    // reset. Phase hooks stay (the fixture drops those its test added); modules with state of their
    // own subscribe `resetting` and clear it there (and add a lazily added hook again later).
    static void Reset(const EngineOptions& options = {});
    static Event<>& resetting();
    // Closes the window and SDL.
    static void Shutdown();
};

}  // namespace Platform
