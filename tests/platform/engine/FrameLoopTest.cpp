/*
 * Checks the engine's frame loop from single callbacks up to a whole process. Many tests let
 * components and phase hooks append to one trace, step a few frames and compare it, so the order
 * of entries is what they assert; they often clear it first to leave out what spawning logged.
 * Others read the clock, the log or the window state. The last ones follow the quit path, in which
 * Quit, a frame limit or a signal ends the loop, and the signal tests run it in a child process so
 * that the test runner itself is not signalled.
 */
#include "platform/engine/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SdlEvents.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {
using Trace = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    Recorder(Trace* trace, std::string tag) : trace_(trace), tag_(std::move(tag)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Add(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Add("Quit"); }
    void Add(const std::string& what) { trace_->push_back(tag_ + "." + what); }

private:
    Trace* trace_;
    std::string tag_;
};

class FrameLoop : public TestSupport::EngineFixture {};

TEST_F(FrameLoop, RunsThePhasesInTheirFixedOrder) {
    Trace trace;
    // A fixed step as long as a frame, so that the one frame below holds exactly one FixedUpdate.
    Time::fixedDeltaTime(1.f / 60.f);
    Spawn<Recorder>("a", &trace, "b");
    // The hooks log their phase's number. In the expected list hook2 follows both FixedUpdates and
    // hook3 both Updates: a phase's hooks run after the components' callbacks of that phase.
    for (auto phase : {FramePhase::Events, FramePhase::FixedUpdate, FramePhase::Update, FramePhase::Routines,
                       FramePhase::Tweens, FramePhase::LateUpdate, FramePhase::Render, FramePhase::EndOfFrame})
        Engine::AddPhaseHook(phase, [&trace, phase] { trace.push_back("hook" + std::to_string(int(phase))); });
    auto* owner = Spawn<Recorder>("owner", &trace, "o");
    // The trace is passed as an argument, not captured: a coroutine keeps copies of its parameters
    // in its own frame, while captures would live in this temporary closure, which is gone before
    // the routine resumes.
    owner->StartCoroutine([](Trace* t) -> Routine {
        co_await Wait::NextFrame();
        t->push_back("routine");
        co_await Wait::EndOfFrame();
        t->push_back("endOfFrame");
    }(&trace));
    trace.clear();
    StepFrames(1);
    const Trace expected{"hook1",    "b.Start",      "o.Start",     "b.FixedUpdate", "o.FixedUpdate", "hook2",
                         "b.Update", "o.Update",     "hook3",       "routine",       "hook4",         "hook5",
                         "b.LateUpdate", "o.LateUpdate", "hook6",   "hook7",         "endOfFrame",    "hook8"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(Time::frameCount(), 1);
}

// A phase runs the hooks it started with: one removed by an earlier hook of the phase still
// runs in it, its captures alive, and not after; one added during the phase waits for the next
// frame's. Removing hooks of other phases from inside a phase takes effect at once.
TEST_F(FrameLoop, PhaseHooksRunAsTheyWereWhenThePhaseBegan) {
    Trace trace;
    std::uint64_t victim = 0, otherPhase = 0, added = 0;
    auto alive = std::make_shared<int>(7);
    std::weak_ptr<int> watch = alive;
    // frameCount() is still 0 during the first frame, so the removals and the addition happen
    // once. That frame logs first and victim 7, the next one first and added; late never runs, as
    // its phase had not begun when it was removed.
    Engine::AddPhaseHook(FramePhase::Update, [&] {
        trace.push_back("first");
        if (Time::frameCount() != 0) return;
        Engine::RemovePhaseHook(victim);
        Engine::RemovePhaseHook(otherPhase);
        added = Engine::AddPhaseHook(FramePhase::Update, [&] { trace.push_back("added"); });
    });
    // The hook becomes the only owner of the int, so watch expires once the hook itself is
    // destroyed.
    victim = Engine::AddPhaseHook(FramePhase::Update,
                                  [&trace, alive = std::move(alive)] { trace.push_back("victim " + std::to_string(*alive)); });
    otherPhase = Engine::AddPhaseHook(FramePhase::LateUpdate, [&] { trace.push_back("late"); });
    StepFrames(1);
    EXPECT_TRUE(watch.expired());
    StepFrames(1);
    Engine::RemovePhaseHook(added);
    EXPECT_EQ(trace, (Trace{"first", "victim 7", "first", "added"}));
}

TEST_F(FrameLoop, UpdatesInTheOrderBehavioursWereEnabled) {
    Trace trace;
    auto* first = Spawn<Recorder>("1", &trace, "1");
    auto* second = Spawn<Recorder>("2", &trace, "2");
    Spawn<Recorder>("3", &trace, "3");
    StepFrames(1);
    // The order goes from 1, 2, 3 to 2, 3, 1 and then, with the second, to 3, 1, 2. Switching the
    // object off and on counts like switching the behaviour.
    first->enabled(false);
    first->enabled(true);  // re-enabling moves it to the end
    second->gameObject()->SetActive(false);
    second->gameObject()->SetActive(true);
    trace.clear();
    StepFrames(1);
    const Trace updates = [&] {
        Trace t;
        // The dot in the suffix keeps out FixedUpdate and LateUpdate, which end in Update too.
        for (auto& s : trace)
            if (s.ends_with(".Update")) t.push_back(s);
        return t;
    }();
    EXPECT_EQ(updates, (Trace{"3.Update", "1.Update", "2.Update"}));
}

namespace {
// Per-frame hooks reached in the ways a class can get them: its own, an intermediate class's, an
// override that also runs the base one, none at all.
class UpdatesItself : public Behaviour {
public:
    explicit UpdatesItself(Trace* trace) : trace_(trace) {}
    void Update() override { trace_->push_back(name() + ".Update"); }
    Trace* trace_;
};
class InheritsUpdate : public UpdatesItself {
public:
    using UpdatesItself::UpdatesItself;
};
class CallsBaseToo : public Behaviour {
public:
    explicit CallsBaseToo(Trace* trace) : trace_(trace) {}
    void FixedUpdate() override {
        Behaviour::FixedUpdate();
        trace_->push_back(name() + ".FixedUpdate");
    }
    void LateUpdate() override {
        Behaviour::LateUpdate();
        trace_->push_back(name() + ".LateUpdate");
    }
    Trace* trace_;
};
class NoFrameHooks : public Behaviour {
public:
    void Start() override {}
};
// Checked at compile time: Start is not among the frame hooks, and an Update inherited from a
// class in between counts as declared.
static_assert(Behaviour::DeclaredHooks<NoFrameHooks>() == 0);
static_assert(Behaviour::DeclaredHooks<InheritsUpdate>() == Behaviour::UpdateHook);
}  // namespace

TEST_F(FrameLoop, EveryOverriddenFrameHookIsCalledInEnablingOrderAndNoOther) {
    Trace trace;
    Time::fixedDeltaTime(1.f / 60.f);
    Spawn<NoFrameHooks>("none");
    Spawn<InheritsUpdate>("inherits", &trace);
    Spawn<CallsBaseToo>("base", &trace);
    Spawn<UpdatesItself>("own", &trace);
    Spawn<Recorder>("all", &trace, "all");
    StepFrames(1);
    trace.clear();
    Engine::Step(1.f / 60.f);
    EXPECT_EQ(trace, (Trace{"base.FixedUpdate", "all.FixedUpdate", "inherits.Update", "own.Update", "all.Update",
                            "base.LateUpdate", "all.LateUpdate"}));
}

TEST_F(FrameLoop, StartRunsOnceBeforeTheFirstUpdateEvenWhenEnabledMidFrame) {
    Trace trace;
    struct Spawner : Behaviour {
        Trace* trace;
        explicit Spawner(Trace* t) : trace(t) {}
        void Update() override {
            // Adds the component in the first frame only; Awake and OnEnable run at once, while
            // Start waits for the next frame.
            if (Time::frameCount() == 0) GameObject::Create("late")->AddComponent<Recorder>(trace, "late");
        }
    };
    Spawn<Spawner>("spawner", &trace);
    StepFrames(1);
    EXPECT_EQ(trace, (Trace{"late.Awake", "late.OnEnable"}));  // made during Update: no Update this frame
    trace.clear();
    StepFrames(2);
    EXPECT_EQ(trace, (Trace{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate",
                            "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(FrameLoop, ClockIsFixedPerFrameAndScaled) {
    float seenDelta = -1.f, seenTime = -1.f;
    Engine::AddPhaseHook(FramePhase::LateUpdate, [&] {
        seenDelta = Time::deltaTime();
        seenTime = Time::time();
    });
    StepFrames(3);
    EXPECT_FLOAT_EQ(seenDelta, 1.f / 60.f);
    EXPECT_NEAR(seenTime, 3.f / 60.f, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3.f / 60.f, 1e-6);  // manual clock follows the frames
    // Scaling changes deltaTime but not unscaledDeltaTime; at scale 0 frames still count, so the
    // total is 3 + 1 + 1 = 5.
    Time::timeScale(0.5f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(seenDelta, 0.5f / 60.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60.f);
    Time::timeScale(0.f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(seenDelta, 0.f);
    EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(FrameLoop, FixedStepsFollowScaledTime) {
    int steps = 0;
    Engine::AddPhaseHook(FramePhase::FixedUpdate, [&] { ++steps; });
    Time::fixedDeltaTime(0.02f);
    // 60 frames of 1/60 s hold 1 / 0.02 = 50 steps: a step is longer than a frame, so some frames
    // run none.
    StepFrames(60);  // one second
    EXPECT_EQ(steps, 50);
    steps = 0;
    Time::timeScale(0.f);
    StepFrames(10);
    EXPECT_EQ(steps, 0);
}

TEST_F(FrameLoop, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw InvalidOperationException("boom"); }
    };
    Trace trace;
    Spawn<Thrower>("thrower");
    Spawn<Recorder>("after", &trace, "after");
    Engine::AddPhaseHook(FramePhase::Tweens, [] { throw std::runtime_error("tween failed"); });
    // Two throwers, one behaviour and one hook, over two frames make the 4 logged exceptions; the
    // behaviour enabled after the thrower still gets both its updates.
    StepFrames(2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "after.Update"), 2);
    EXPECT_EQ(CountLogs(LogType::Exception), 4);
    EXPECT_TRUE(HasLog("InvalidOperationException: boom", LogType::Exception));
    EXPECT_TRUE(HasLog("tween failed", LogType::Exception));
    for (const auto& line : logLines()) EXPECT_FALSE(line.stack.empty());
}

TEST_F(FrameLoop, WindowEventsBecomeFocusPauseAndQuit) {
    Trace trace;
    Spawn<Recorder>("r", &trace, "r");
    std::vector<bool> focusEvents;
    Application::focusChanged().Add([&](bool f) { focusEvents.push_back(f); });
    StepFrames(1);
    trace.clear();
    // Queues a window event with the rest of the structure zeroed. Of the calls below, only the
    // size change passes w and h.
    auto window = [](Uint8 kind, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.data1 = w;
        e.window.data2 = h;
        SdlEvents::Push(e);
    };
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 1000);
    EXPECT_TRUE(trace.empty());  // delivered in the next event phase
    StepFrames(1);
    // Only the first four entries are compared, since the frame's own updates follow them in the
    // trace.
    EXPECT_EQ(Trace(trace.begin(), trace.begin() + 4), (Trace{"r.Blur", "r.Pause", "r.Resume", "r.Focus"}));
    EXPECT_EQ(focusEvents, (std::vector<bool>{false, true}));
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 1000);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(Application::isPaused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SdlEvents::Push(quit);
    StepFrames(1);
    EXPECT_TRUE(Engine::IsQuitRequested());
}

TEST_F(FrameLoop, QuitCallsListenersThenDestroysSceneObjectsThenPersistentOnesNewestFirst) {
    Trace trace;
    auto* hub = Spawn<Recorder>("hub", &trace, "hub");
    // Created first and yet destroyed last: persistent objects wait until the scene's are gone,
    // and those go newest first, ui before game.
    Object::DontDestroyOnLoad(hub->gameObject());
    Spawn<Recorder>("game", &trace, "game");
    Spawn<Recorder>("ui", &trace, "ui");
    Application::quitting().Add([&] { trace.push_back("quitting"); });
    PlayerPrefs::SetInt("k", 1);
    StepFrames(1);
    trace.clear();
    Application::Quit();
    EXPECT_TRUE(trace.empty());  // at the end of the frame, not inside Quit
    StepFrames(1);
    // Ten entries belong to the quit: three OnApplicationQuit calls, the quitting listener, and
    // OnDisable plus OnDestroy for three objects.
    ASSERT_EQ(trace.at(trace.size() - 10), "hub.Quit");  // after the frame's own callbacks
    trace.erase(trace.begin(), trace.end() - 10);
    const Trace expected{"hub.Quit",   "game.Quit",    "ui.Quit",        "quitting",
                         "ui.OnDisable", "ui.OnDestroy", "game.OnDisable", "game.OnDestroy", "hub.OnDisable",
                         "hub.OnDestroy"};
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath()));  // saved at quit
    trace.clear();
    StepFrames(1);  // a finished loop runs no more frames
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Engine::ExitCode(), 0);
}

TEST_F(FrameLoop, RunStopsAfterTheFrameLimitThroughTheQuitPath) {
    Trace trace;
    Spawn<Recorder>("r", &trace, "r");
    EXPECT_EQ(Engine::Run(3), 0);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r.Update"), 3);
    EXPECT_EQ(trace.back(), "r.OnDestroy");
}

// Stands for the game's quit save in a child process: tells the parent once the loop runs, can
// write to a closed pipe every frame, and writes its file when the program quits.
class QuitSaver : public Behaviour {
public:
    QuitSaver(int ready, std::filesystem::path saved, bool logEveryFrame)
        : ready_(ready), saved_(std::move(saved)), logEveryFrame_(logEveryFrame) {}
    void Update() override {
        // Tells the parent once: the descriptor is closed here after the byte, and -1 marks it as
        // done.
        if (ready_ >= 0) {
            [[maybe_unused]] const auto written = ::write(ready_, "r", 1);
            ::close(ready_);
            ready_ = -1;
        }
        if (logEveryFrame_) Log::Warning("a line for an output nobody reads");
    }
    // The temporary stream closes at the end of the statement, so the file is written out before
    // the callback returns.
    void OnApplicationQuit() override { std::ofstream(saved_) << "saved"; }

private:
    int ready_;
    std::filesystem::path saved_;
    bool logEveryFrame_;
};

struct QuitSignalCase {
    const char* name;
    int signal;
    bool closedOutput;  // the log's output is a pipe whose reader is gone (tessera | head)
};

// The engine fixture already is a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class QuitSignal : public TestSupport::EngineFixture, public ::testing::WithParamInterface<QuitSignalCase> {};

TEST_P(QuitSignal, EndsTheLoopThroughTheQuitPathWithStatusZero) {
    const QuitSignalCase& c = GetParam();
    const std::filesystem::path saved = dataDir() / "quit-saved";
    int ready[2], output[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(output[0]);
        // The child has closed its own read end of the output pipe, and the parent closes its copy
        // too: while any read end stayed open, the child's writes would not fail as this case
        // needs.
        if (c.closedOutput) {
            ::dup2(output[1], STDERR_FILENO);
            Log::SetEcho(true, true);
        }
        Spawn<QuitSaver>("saver", ready[1], saved, c.closedOutput);
        // Runs until the signal. _exit then leaves without the exit handlers inherited from the
        // test runner; status 3 means a non-zero code or no saved file.
        const int code = Engine::Run(-1);
        ::_exit(code == 0 && std::filesystem::exists(saved) ? 0 : 3);
    }
    ::close(ready[1]);
    ::close(output[1]);
    ::close(output[0]);  // nobody reads the child's log
    // Waits up to 20 s for the child's first Update. The parent's write end is closed by now, so a
    // child that ends early also ends the wait.
    pollfd wait{ready[0], POLLIN, 0};
    const bool running = ::poll(&wait, 1, 20000) == 1;
    ::close(ready[0]);
    // Gives the child time to log to the broken pipe, so that the signal meets a process that has
    // already lived through failed writes.
    if (running && c.closedOutput) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(child, running ? c.signal : SIGKILL);
    int status = 0;
    pid_t done = 0;
    // Polls for up to 400 * 50 ms = 20 s, so a child that does not react to the signal cannot hang
    // the suite.
    for (int i = 0; i < 400 && done == 0; ++i) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Kills and reaps a child that is still there. The checks on the child come after this, as a
    // failed ASSERT returns at once and would leave it behind.
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(running) << "the child's loop never ran";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(saved));
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal,
                         ::testing::Values(QuitSignalCase{"Interrupt", SIGINT, false},
                                           QuitSignalCase{"Terminate", SIGTERM, false},
                                           QuitSignalCase{"HangUp", SIGHUP, false},
                                           QuitSignalCase{"TerminateWithAClosedOutput", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
