/*
 * Runs coroutines on a host behaviour and checks in which frame each step happens. StartCoroutine
 * runs the first step at once, and StepFrames then advances the engine and resumes routines whose
 * wait is over. Routines report back through counters, frame lists or traces owned by the test.
 * Later tests cover nesting, exceptions and the ways a routine ends early, using
 * RoutineRunner::Count and shared_ptr counts to show that nothing is left behind.
 */
#include "platform/engine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {
using Trace = std::vector<std::string>;

struct Host : Behaviour {};

class Routines : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = Spawn<Host>("host");
    }
    // The frame (Time::frameCount inside it) in which each mark was made.
    static Routine Marks(std::vector<int>* frames, Wait wait, int times) {
        // The first mark is made before any wait, so the list ends up with times + 1 entries.
        frames->push_back(Time::frameCount());
        for (int i = 0; i < times; ++i) {
            co_await Wait(wait);
            frames->push_back(Time::frameCount());
        }
    }
    Host* host = nullptr;
};

TEST_F(Routines, NothingRunsUntilAttachedThenTheFirstStepRunsInsideTheCall) {
    int steps = 0;
    auto make = [&]() -> Routine {
        ++steps;
        co_await Wait::NextFrame();
        ++steps;
    };
    // Calling the lambda only creates the coroutine. Its body does not start, even over two
    // frames, until StartCoroutine takes the routine over. The lambda captures by reference and is
    // kept in a named variable because the coroutine uses those captures after each suspension.
    Routine r = make();
    StepFrames(2);
    EXPECT_EQ(steps, 0);
    auto handle = host->StartCoroutine(std::move(r));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.IsRunning());
    StepFrames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineRunner::Count(), 0u);
}

TEST_F(Routines, ARoutineEndingInItsFirstStepIsDoneBeforeStartReturns) {
    bool ran = false;
    // Results go in as pointer parameters, not captures. Parameters are copied into the
    // coroutine's frame, while captures stay in the temporary lambda, which is gone after this
    // statement; a routine resumed later would then read a dead object.
    auto handle = host->StartCoroutine([](bool* r) -> Routine {
        *r = true;
        co_return;
    }(&ran));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(handle.IsRunning());
}

struct WaitCase {
    const char* name;
    Wait wait;
    int times;
    std::vector<int> frames;  // started outside the loop, before frame 0
};

TEST_F(Routines, WaitsResumeInTheExpectedFrames) {
    // The first number in each list is the mark made inside StartCoroutine, when the frame count
    // is still 0. For 0.05 seconds the wait starts at time 0 and ends at 3/60, the start of frame
    // 2; the next one ends at 6/60, the start of frame 5.
    const std::vector<WaitCase> cases = {
        {"next frame", Wait::NextFrame(), 3, {0, 0, 1, 2}},
        // frame n starts at time (n+1)/60
        {"seconds 0 still waits a frame", Wait::Seconds(0.f), 2, {0, 0, 1}},
        {"seconds 0.05 = 3 frames", Wait::Seconds(0.05f), 2, {0, 2, 5}},
        {"end of frame", Wait::EndOfFrame(), 3, {0, 0, 1, 2}},
        {"real seconds 0.1", Wait::RealSeconds(0.1f), 1, {0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the frame count and clock back to the start, from which the expected frames are
        // counted. The host is spawned again after it, as the one from the previous engine state
        // cannot be used.
        Engine::Reset(Engine::options());
        host = Spawn<Host>("host");
        std::vector<int> frames;
        host->StartCoroutine(Marks(&frames, c.wait, c.times));
        StepFrames(8);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(Routines, SecondsWaitFollowsTheTimeScaleRealSecondsDoNot) {
    // With scaled time standing still, 0.01 seconds never pass and only the starting mark is made.
    // Real time moves on by 1/60 of a second, more than 0.01, so the other wait ends in frame 0.
    Time::timeScale(0.f);
    std::vector<int> scaled, real;
    host->StartCoroutine(Marks(&scaled, Wait::Seconds(0.01f), 1));
    host->StartCoroutine(Marks(&real, Wait::RealSeconds(0.01f), 1));
    StepFrames(10);
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(real, (std::vector<int>{0, 0}));
}

TEST_F(Routines, EndOfFrameWaitStartedDuringEndOfFrameWaitsForTheNextFrame) {
    std::vector<int> frames;
    StepFrames(1);
    host->StartCoroutine([](std::vector<int>* f) -> Routine {
        // Started between frames, this wait ends at the close of frame 1. The second one begins
        // during that same phase and must not be served by it again, or both marks would read 1
        // and a loop of such waits could never leave the frame.
        co_await Wait::EndOfFrame();
        f->push_back(Time::frameCount());
        co_await Wait::EndOfFrame();
        f->push_back(Time::frameCount());
    }(&frames));
    StepFrames(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST_F(Routines, UntilIsTestedOncePerFrame) {
    int tests = 0;
    bool ready = false;
    bool done = false;
    host->StartCoroutine([](int* t, bool* r, bool* d) -> Routine {
        co_await Wait::Until([t, r] {
            ++*t;
            return *r;
        });
        *d = true;
    }(&tests, &ready, &done));
    StepFrames(3);
    // One test per frame and none at the co_await itself, which would have made it four.
    EXPECT_EQ(tests, 3);
    ready = true;
    StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(Routines, NestedRoutineRunsAtOnceAndTheParentResumesWhenItEnds) {
    Trace trace;
    auto child = [](Trace* t) -> Routine {
        t->push_back("child 1 @" + std::to_string(Time::frameCount()));
        co_await Wait::NextFrame();
        t->push_back("child 2 @" + std::to_string(Time::frameCount()));
    };
    auto parent = [child](Trace* t) -> Routine {
        t->push_back("parent 1");
        // The child's first step runs inside the parent's, before StartCoroutine returns. When the
        // child ends in frame 1 the parent goes on in that same frame, without losing one to the
        // handover.
        co_await child(t);
        t->push_back("parent 2 @" + std::to_string(Time::frameCount()));
        co_await Wait::NextFrame();
        t->push_back("parent 3 @" + std::to_string(Time::frameCount()));
    };
    StepFrames(1);
    host->StartCoroutine(parent(&trace));
    EXPECT_EQ(trace, (Trace{"parent 1", "child 1 @1"}));
    StepFrames(2);
    EXPECT_EQ(trace, (Trace{"parent 1", "child 1 @1", "child 2 @1", "parent 2 @1", "parent 3 @2"}));
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLoggedAsUnhandled) {
    bool after = false;
    auto handle = host->StartCoroutine([](bool* a) -> Routine {
        co_await Wait::NextFrame();
        throw ArgumentException("bad step");
        *a = true;
    }(&after));
    // The throw happens while the frame loop resumes the routine. It must not escape from
    // StepFrames, and the log carries both the exception's type and its message.
    StepFrames(3);
    EXPECT_FALSE(after);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_TRUE(HasLog("ArgumentException: bad step", LogType::Exception));
}

TEST_F(Routines, AChildsExceptionReachesTheParentsAwait) {
    std::string caught;
    auto child = []() -> Routine {
        co_await Wait::NextFrame();
        throw FormatException("child failed");
    };
    // The captured child is called in the first step, while the temporary lambda still exists;
    // after a suspension the capture could no longer be used.
    host->StartCoroutine([child](std::string* c) -> Routine {
        try {
            // The child fails a frame after it was started, yet its exception comes out of this
            // co_await as if from a plain call. Since it is caught here, nothing is logged as
            // unhandled.
            co_await child();
        } catch (const FormatException& e) {
            *c = e.what();
        }
    }(&caught));
    StepFrames(2);
    EXPECT_EQ(caught, "child failed");
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(Routines, StoppingByHandleRunsNoFurtherStepAndReleasesTheFrame) {
    // Serves as a probe for the coroutine frame: the routine's parameter holds a second reference
    // for as long as that frame exists.
    auto alive = std::make_shared<int>(0);
    int steps = 0;
    auto handle = host->StartCoroutine([](std::shared_ptr<int> keep, int* s) -> Routine {
        (void)keep;
        for (;;) {
            ++*s;
            co_await Wait::NextFrame();
        }
    }(alive, &steps));
    StepFrames(2);
    // One step in StartCoroutine and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(alive.use_count(), 2);
    handle.Stop();
    EXPECT_EQ(alive.use_count(), 1);  // the coroutine's locals are gone
    StepFrames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, ARoutineMayStopItself) {
    int steps = 0;
    RoutineHandle self;
    self = host->StartCoroutine([](RoutineHandle* h, int* s) -> Routine {
        // Needed before Stop: the first step runs inside StartCoroutine, when self has not been
        // assigned yet and is still an empty handle.
        co_await Wait::NextFrame();
        ++*s;
        h->Stop();
        ++*s;  // runs: stopping takes effect at the next suspension
        co_await Wait::NextFrame();
        ++*s;
    }(&self, &steps));
    StepFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(Routines, DestroyingOrDeactivatingTheOwnerEndsItsRoutines) {
    struct Case {
        const char* name;
        void (*end)(GameObject*);
    };
    const Case cases[] = {
        {"deferred destroy", [](GameObject* g) { Object::Destroy(g); }},
        {"destroy immediate", [](GameObject* g) { Object::DestroyImmediate(g); }},
        {"deactivate", [](GameObject* g) { g->SetActive(false); }},
        {"destroy the parent", [](GameObject* g) { Object::Destroy(g->transform()->parent()->gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by Ref because one case destroys the parent itself, before the clean-up at the end
        // of the loop asks for it.
        Ref<GameObject> parent = GameObject::Create("parent");
        auto* owner = GameObject::Create("owner", parent->transform())->AddComponent<Host>();
        int steps = 0;
        owner->StartCoroutine([](int* s) -> Routine {
            for (;;) {
                co_await Wait::NextFrame();
                ++*s;
            }
        }(&steps));
        owner->StartCoroutine([](int* s) -> Routine {
            co_await Wait::Seconds(0.01f);
            ++*s;
        }(&steps));
        StepFrames(1);
        // One step from each routine, as 0.01 seconds pass within the first frame. The second
        // routine is now finished, so the endless one is what the case has to end.
        EXPECT_EQ(steps, 2);
        c.end(owner->gameObject());
        StepFrames(3);
        EXPECT_EQ(steps, 2);
        // A count of zero shows the routine was removed, not just skipped while its owner is gone
        // or inactive.
        EXPECT_EQ(RoutineRunner::Count(), 0u);
        Object::DestroyImmediate(parent.Get());
    }
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsNothingAndLogsAnError) {
    host->gameObject()->SetActive(false);
    bool ran = false;
    auto handle = host->StartCoroutine([](bool* r) -> Routine {
        *r = true;
        co_return;
    }(&ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(HasLog("inactive", LogType::Error));
}

TEST_F(Routines, StepObjectsRunAsRoutines) {
    int i = 0;
    std::vector<int> frames;
    // The lambda is called again whenever the wait it returned is over. With i at 1 and 2 it asks
    // for the end of the frame, at 3 it returns Done: calls fall at the start, at the end of frame
    // 0 and at the end of frame 1.
    host->StartCoroutine(Routine::FromStep([&]() -> Wait {
        frames.push_back(Time::frameCount());
        return ++i < 3 ? Wait::EndOfFrame() : Wait::Done();
    }));
    StepFrames(4);
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1}));
}

TEST_F(Routines, ResumeInTheOrderTheyWereStarted) {
    Trace trace;
    for (const char* name : {"a", "b", "c"})
        host->StartCoroutine([](Trace* t, std::string n) -> Routine {
            co_await Wait::NextFrame();
            t->push_back(n);
        }(&trace, name));
    StepFrames(1);
    EXPECT_EQ(trace, (Trace{"a", "b", "c"}));
}

}  // namespace

namespace {

class Routines2 : public TestSupport::EngineFixture {};

struct Request {
    bool done = false;
    bool IsDone() const { return done; }
};
std::function<bool()> DoneFn(std::shared_ptr<Request> r) {
    // Captures the pointer by value, so the returned function keeps the request alive by itself
    // after r is gone.
    return [r] { return r->IsDone(); };
}

// Guards the compiler workaround: what a waiting routine captures is kept exactly once and freed
// when the routine ends.
TEST_F(Routines2, WaitConditionsKeepTheirCapturesAlive) {
    struct Host2 : Behaviour {};
    auto* host = Spawn<Host2>("host");
    auto a = std::make_shared<Request>();
    auto b = std::make_shared<Request>();
    auto c = std::make_shared<Request>();
    host->StartCoroutine([](std::shared_ptr<Request> r) -> Routine { co_await Wait::UntilDone(r); }(a));
    host->StartCoroutine([](std::shared_ptr<Request> r) -> Routine {
        auto ready = [r] { return r->IsDone(); };
        co_await Wait::Until(ready);
    }(b));
    host->StartCoroutine([](std::shared_ptr<Request> r) -> Routine {
        co_await Wait::Until(DoneFn(r));
    }(c));
    // The conditions have been tested by now and are still false, so the counts below are those of
    // suspended routines.
    StepFrames(2);
    EXPECT_EQ(a.use_count(), 3);  // a, the routine's parameter, the wait's copy
    EXPECT_EQ(b.use_count(), 4);  // and the named lambda
    EXPECT_EQ(c.use_count(), 4);  // DoneFn's own parameter lives to the end of the co_await
    // Noticed when the conditions are next tested, in the following frame. The routines then end
    // and give up their references, leaving the test's own.
    a->done = b->done = c->done = true;
    StepFrames(1);
    EXPECT_EQ(RoutineRunner::Count(), 0u);
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(b.use_count(), 1);
    EXPECT_EQ(c.use_count(), 1);
}

}  // namespace
