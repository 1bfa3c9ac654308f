/*
 * Drives a service that passes the engine's update, pause, focus and quit callbacks to listeners
 * and runs coroutines and delayed calls, stepping a headless engine frame by frame. The service
 * works through a controller on an engine object, so stepping frames is what triggers the
 * listeners. Many callbacks write name@frame marks into one trace, which lets a single comparison
 * check both order and timing. Each dispatch works from a buffered copy of the listener list, and
 * this decides what a change made during it affects. After OnDestroy the controller is gone and
 * calls to the service have no effect.
 */
#include "framework/hub/MonoService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/logging/Dbg.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/framework/hub/HubFixture.h"

namespace {

using namespace Zelt::Framework::Services;
using namespace Zelt::Framework::Services::Mono;
using Platform::Engine;
using Platform::FramePhase;
using Platform::Routine;
using Platform::Wait;

class MonoServiceTest : public Zelt::Framework::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hub = std::make_unique<MonoService>();
    }
    void TearDown() override {
        // Released before the engine is torn down, because the service's object lives in the
        // engine.
        hub.reset();
        EngineTest::TearDown();
    }

    // "name@frame" entries; the phase is added where it matters.
    void Mark(const std::string& name) { trace.push_back(name + "@" + std::to_string(Frame())); }

    std::unique_ptr<MonoService> hub;
    std::vector<std::string> trace;
};

struct Counter {
    int calls = 0;
    void Tick() { ++calls; }
};

TEST_F(MonoServiceTest, ObjectExistsFromConstructionAndSurvivesSceneLoads) {
    auto* object = Platform::GameObject::Find("MonoService");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_NE(hub->controller(), nullptr);
    EXPECT_EQ(hub->GetStatus(), ServiceStatus::INITIALIZING);
    hub->OnInit();
    EXPECT_EQ(hub->GetStatus(), ServiceStatus::INITIALIZED);
}

TEST_F(MonoServiceTest, ConstructorLineIsGated) {
    // Drops the fixture's service and its log lines, so that the list holds only what the two
    // services built here write.
    hub.reset();
    lines.clear();
    auto quiet = std::make_unique<MonoService>();
    EXPECT_TRUE(lines.empty());
    Zelt::Framework::Utils::Dbg::isLoggable = true;
    auto loud = std::make_unique<MonoService>();
    Zelt::Framework::Utils::Dbg::isLoggable = false;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "[" + std::to_string(Frame()) + "] [MonoService]Initialization of Mono Service");
}

TEST_F(MonoServiceTest, SameListenerIsKeptOnceAndRemovedOnce) {
    Counter counter;
    // Bind identifies a listener by object and method, so the separate Bind values below count as
    // this same one. For the lambda, the same Listener is passed each time instead.
    auto bound = Listener::Bind<&Counter::Tick>(&counter);
    hub->AddUpdateListener(bound);
    hub->AddUpdateListener(Listener::Bind<&Counter::Tick>(&counter));
    Listener lambda = [this] { Mark("lambda"); };
    hub->AddUpdateListener(lambda);
    hub->AddUpdateListener(lambda);
    EXPECT_EQ(hub->controller()->updateListeners.size(), 2u);
    Frames(1);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(trace.size(), 1u);

    hub->RemoveUpdateListener(Listener::Bind<&Counter::Tick>(&counter));
    hub->RemoveUpdateListener(lambda);
    hub->RemoveUpdateListener(lambda);  // absent: nothing happens
    EXPECT_TRUE(hub->controller()->updateListeners.empty());
    Frames(1);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(MonoServiceTest, DispatchCallsTheListAsItWasWhenTheFrameBegan) {
    Listener late = [this] { Mark("late"); };
    Listener added = [this] { Mark("added"); };
    // The frame check makes both changes happen once, in the middle of a dispatch; frame 1 then
    // shows their effect.
    Listener first = [&, this] {
        Mark("first");
        if (Frame() == 0) {
            hub->RemoveUpdateListener(late);  // still called this frame
            hub->AddUpdateListener(added);    // first called next frame
        }
    };
    hub->AddUpdateListener(first);
    hub->AddUpdateListener(late);
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"first@0", "late@0", "first@1", "added@1"}));
}

// A listener removed while the frame's dispatch runs is still called in it, with its captured
// state alive, and freed once the dispatch is over; the list held the only reference to it.
TEST_F(MonoServiceTest, ListenerRemovedDuringDispatchLivesUntilTheDispatchEnds) {
    struct Tracked {
        std::function<void()> onFree;
        bool alive = true;
        ~Tracked() {
            alive = false;
            onFree();
        }
    };
    int target = 0;
    // Gives the tracked listener an identity that can be rebuilt. The removal below uses a second
    // listener with this key and an empty body, so the test need not hold a copy that would keep
    // the captured state alive.
    const Platform::DelegateKey key{&target, nullptr, 0};
    auto tracked = std::make_shared<Tracked>();
    tracked->onFree = [this] { Mark("freed"); };
    std::weak_ptr<Tracked> watch = tracked;
    hub->AddUpdateListener([&, this] {
        Mark("first");
        if (Frame() == 0) hub->RemoveUpdateListener(Listener(key, [] {}));
    });
    // The pointer is moved in, leaving the listener as the sole owner; otherwise watch could not
    // expire.
    hub->AddUpdateListener(Listener(key, [this, t = std::move(tracked)] { Mark(t->alive ? "late" : "late freed"); }));
    Frames(2);
    EXPECT_TRUE(watch.expired());
    // "freed@0" after "late@0" shows that the buffer lets go at the end of the same dispatch;
    // holding on until the next one would give "freed@1".
    EXPECT_EQ(trace, (std::vector<std::string>{"first@0", "late@0", "freed@0", "first@1"}));
}

TEST_F(MonoServiceTest, DispatchReusesItsBuffer) {
    Counter a, b;
    hub->AddUpdateListener(Listener::Bind<&Counter::Tick>(&a));
    hub->AddUpdateListener(Listener::Bind<&Counter::Tick>(&b));
    Frames(1);
    auto& buffer = hub->controller()->buffer;
    // The baseline after one dispatch. Clearing a vector keeps its storage, so later dispatches of
    // the same two listeners need no new allocation.
    const auto capacity = buffer.capacity();
    EXPECT_GE(capacity, 2u);
    EXPECT_TRUE(buffer.empty());  // nothing kept alive between dispatches
    Frames(10);
    EXPECT_EQ(buffer.capacity(), capacity);
    EXPECT_EQ(a.calls, 11);
    EXPECT_EQ(b.calls, 11);
}

TEST_F(MonoServiceTest, ListenerRemovingItselfRunsOnce) {
    // Declared empty first, because the lambda captures it by reference and reads it only when
    // called, by which time it has been assigned.
    Listener self;
    self = Listener([&, this] {
        Mark("self");
        hub->RemoveUpdateListener(self);
    });
    hub->AddUpdateListener(self);
    Listener after = [this] { Mark("after"); };
    hub->AddUpdateListener(after);
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"self@0", "after@0", "after@1"}));
}

TEST_F(MonoServiceTest, ThrowingListenerEndsOnlyThatDispatch) {
    hub->AddUpdateListener([this] {
        Mark("a");
        // The exception leaves the dispatch, so b misses frame 0. Neither listener is
        // unregistered, and both run in frame 1.
        if (Frame() == 0) throw std::runtime_error("boom");
    });
    hub->AddUpdateListener([this] { Mark("b"); });
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@0", "a@1", "b@1"}));
    bool logged = false;
    for (const auto& l : lines) logged |= l.type == Platform::LogType::Exception && l.text.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(MonoServiceTest, PauseFocusFixedAndQuitListeners) {
    BoolListener pause = [this](bool p) { Mark(p ? "pause" : "resume"); };
    BoolListener focus = [this](bool f) { Mark(f ? "focus" : "blur"); };
    hub->AddPauseListener(pause);
    // Added twice, yet each pause change leaves one mark in the trace.
    hub->AddPauseListener(pause);
    hub->AddFocusListener(focus);
    int fixed = 0;
    Listener fixedListener = [&] { ++fixed; };
    hub->AddFixedUpdateListener(fixedListener);
    hub->AddApplicationQuitListener([this] { Mark("quit1"); });
    hub->AddApplicationQuitListener([this] { Mark("quit2"); });

    Engine::QueuePause(true);
    Engine::QueueFocus(false);
    Frames(1);
    Engine::QueuePause(false);
    Engine::QueueFocus(true);
    Frames(1);
    hub->RemovePauseListener(pause);
    hub->RemoveFocusListener(focus);
    // The pause listener is already removed, so this third change must leave no mark.
    Engine::QueuePause(true);
    Frames(5);
    EXPECT_GT(fixed, 0);
    const int fixedSoFar = fixed;
    hub->RemoveFixedUpdateListener(fixedListener);
    Frames(5);
    EXPECT_EQ(fixed, fixedSoFar);

    // The frames stepped so far are 1 + 1 + 5 + 5 = 12, which gives the quit marks their number.
    // Quit listeners run in the order they were added.
    Engine::RunQuitSequence();
    EXPECT_EQ(trace, (std::vector<std::string>{"pause@0", "blur@0", "resume@1", "focus@1", "quit1@12", "quit2@12"}));
}

TEST_F(MonoServiceTest, RoutineFinishingInFirstStepHasEndedBeforeAttachReturns) {
    bool ran = false;
    // The first step runs inside AttachCoroutine, so the result can be checked without stepping a
    // frame.
    auto handle = hub->AttachCoroutine(Routine::FromStep([&] {
        ran = true;
        return Wait::Done();
    }));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(MonoServiceTest, AttachRunsFirstStepAtOnceAndKillStopsTheRest) {
    // A coroutine made from a lambda reaches its captures through the lambda object, so this one
    // is named and kept alive while the routine runs. A temporary would be gone before the next
    // step.
    auto routine = [this]() -> Routine {
        for (;;) {
            Mark("step");
            co_await Wait::NextFrame();
        }
    };
    // Attached between frames (frame counter 0, before the first step): the next step of the
    // routine comes in frame 0's routine phase.
    auto handle = hub->AttachCoroutine(routine());
    EXPECT_EQ(trace, (std::vector<std::string>{"step@0"}));
    Frames(2);
    hub->KillCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"step@0", "step@0", "step@1"}));
}

// Delayed calls by frames, asked from an update listener in frame 0: the action's frame and
// whether it ran inside the call.
TEST_F(MonoServiceTest, DelayedCallByFrameCountsEndOfFrameWaitsRoundedUp) {
    struct Case {
        float val;
        bool insideCall;
        int frame;  // frame in which the action runs
    };
    // Zero, negative and NaN values run the action inside the call. Others are rounded up to a
    // number of end-of-frame waits, the first of which ends in the asking frame: 0.2 gives one
    // wait and frame 0, 2.5 gives three waits and frame 2.
    const Case cases[] = {
        {0.f, true, 0},    {-3.f, true, 0}, {std::numeric_limits<float>::quiet_NaN(), true, 0},
        {1.f, false, 0},   {0.2f, false, 0}, {2.f, false, 1},
        {2.5f, false, 2},  {3.f, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.val);
        int ranAt = -1;
        FramePhase phase = FramePhase::Idle;
        bool inside = false;
        bool calling = false;
        bool asked = false;
        Listener ask = [&] {
            // The listener runs in each of the four frames, but the request must be made only in
            // the first.
            if (asked) return;
            asked = true;
            calling = true;
            hub->DelayedCallByFrame(c.val, [&] {
                ranAt = Frame();
                phase = Engine::currentPhase();
                // calling is true only while DelayedCallByFrame is on the stack, so this records
                // whether the action ran before the call returned.
                inside = calling;
            });
            calling = false;
        };
        hub->AddUpdateListener(ask);
        const int start = Frame();
        Frames(4);
        hub->RemoveUpdateListener(ask);
        // The frame counter carries on from case to case, so the result is taken relative to this
        // case's start.
        EXPECT_EQ(ranAt - start, c.frame);
        EXPECT_EQ(inside, c.insideCall);
        if (!c.insideCall) {
            EXPECT_EQ(phase, FramePhase::EndOfFrame);
        }
    }
}

TEST_F(MonoServiceTest, DelayedCallWaitsScaledSecondsAndZeroStillWaits) {
    bool zeroRan = false;
    hub->DelayedCall(0.f, [&] { zeroRan = true; });
    EXPECT_FALSE(zeroRan);
    Frames(1);
    EXPECT_TRUE(zeroRan);

    const float start = Platform::Time::time();
    float ranAt = -1.f;
    hub->DelayedCall(0.5f, [&] { ranAt = Platform::Time::time(); });
    Frames(29);  // 29/60 s: not yet
    EXPECT_LT(ranAt, 0.f);
    // 31 frames at 1/60 s come to about 0.517 s. Two frames rather than one leave room for
    // rounding in the summed time.
    Frames(2);
    ASSERT_GE(ranAt, 0.f);
    EXPECT_GE(ranAt - start, 0.5f - 1e-4f);

    // Half speed: half a second of game time takes twice the frames.
    Platform::Time::timeScale(0.5f);
    bool slow = false;
    hub->DelayedCall(0.5f, [&] { slow = true; });
    // Each frame now adds 1/120 s: 40 frames make about 0.33 s, and the 25 after them bring it to
    // about 0.54 s.
    Frames(40);
    EXPECT_FALSE(slow);
    Frames(25);
    EXPECT_TRUE(slow);
}

TEST_F(MonoServiceTest, DestroyEndsRoutinesDelayedCallsAndListeners) {
    hub->OnInit();
    bool delayed = false, byFrame = false, update = false, routineStep = false;
    hub->DelayedCall(0.1f, [&] { delayed = true; });
    hub->DelayedCallByFrame(1, [&] { byFrame = true; });
    hub->AddUpdateListener([&] { update = true; });
    hub->AddApplicationQuitListener([&] { update = true; });
    auto routine = [&]() -> Routine {
        // Attaching runs the routine up to this wait, so routineStep can be set only if it is
        // resumed later.
        co_await Wait::NextFrame();
        routineStep = true;
    };
    hub->AttachCoroutine(routine());
    hub->OnDestroy();
    EXPECT_EQ(hub->GetStatus(), ServiceStatus::DESTROYED);
    EXPECT_EQ(hub->controller(), nullptr);
    // 20 frames are about 0.33 s, well past the 0.1 s delay, so a delayed call that had survived
    // would show up.
    Frames(20);
    EXPECT_FALSE(delayed || byFrame || update || routineStep);
    EXPECT_EQ(Platform::GameObject::Find("MonoService"), nullptr);
    // A destroyed hub accepts calls and does nothing.
    hub->AddUpdateListener([&] { update = true; });
    // A value of 0 would run the action at once on a live service, so this also covers the path
    // that needs no frame.
    hub->DelayedCallByFrame(0, [&] { byFrame = true; });
    EXPECT_FALSE(hub->AttachCoroutine(routine()));
    Frames(1);
    EXPECT_FALSE(update || byFrame);
    hub->OnDestroy();  // twice is harmless
}

// The shell tears the services down from the game root's OnDestroy, also while the engine
// destroys every object on quit.
TEST_F(MonoServiceTest, HubDestroyedFromAnotherObjectsDestructionOnQuit) {
    struct Root : Platform::Behaviour {
        // Does not own the service. The fixture does, so its status can still be read after the
        // quit sequence.
        MonoService* hub = nullptr;
        void OnDestroy() override { hub->OnDestroy(); }
    };
    hub->OnInit();
    bool quit = false;
    hub->AddApplicationQuitListener([&] { quit = true; });
    Spawn<Root>("_Game")->hub = hub.get();
    Frames(1);
    // Quit listeners are called before the objects are destroyed, so quit is set although Root
    // ends the service within the same sequence.
    Engine::RunQuitSequence();
    EXPECT_TRUE(quit);
    EXPECT_EQ(hub->GetStatus(), ServiceStatus::DESTROYED);
    EXPECT_EQ(hub->controller(), nullptr);
}

TEST_F(MonoServiceTest, ListenerDestroyingTheHubStopsTheDispatch) {
    hub->AddUpdateListener([this] {
        Mark("first");
        // Removing a listener leaves the running dispatch as it was, but destroying the service
        // cuts it short: "second" is not called even in this frame.
        hub->OnDestroy();
    });
    hub->AddUpdateListener([this] { Mark("second"); });
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"first@0"}));
}

}  // namespace
