// Entity timers frame by frame: ticks per whole second, running out, blocked entities, skips.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/input/BlockedExtensions.h"
#include "board/systems/SkipTimerSystem.h"
#include "board/systems/TimerSystem.h"
#include "board/timers/TimerExtensions.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/core/Exceptions.h"
#include "shell/services/ITimeService.h"
#include "world/cleanup/GameCleanupSystems.h"
#include "world/contexts/Contexts.h"
#include "world/events/GameEventSystems.h"

namespace {

class FixedTime : public ITimeService {
public:
    // Read anew through DeltaTime(), so a test may change it between frames.
    float delta = 0.5f;
    Platform::DateTime Now() override { return {}; }
    float DeltaTime() override { return delta; }
};

// Hears the Timer event: one call per frame however many replacements it had.
class Listener : public ITimerListener {
public:
    struct Heard {
        int frame;
        std::vector<std::string> expired;
    };
    std::vector<Heard> heard;
    int frame = 0;
    void OnTimer(GameEntity*, const std::shared_ptr<Platform::OrderedMap<std::string, std::shared_ptr<TimerData>>>&,
                 const std::shared_ptr<Platform::OrderedMap<std::string, std::shared_ptr<TimerData>>>& expired) override {
        // A plain tick is recorded too, with an empty expired list. That is how a test tells a
        // tick from the call that reports a timer as run out.
        heard.push_back({frame, expired->Keys()});
    }
};

class TimerSystemsTest : public ::testing::Test {
protected:
    // The order of the systems is part of what is tested. Skip requests come first, so a skipped
    // timer is advanced past its end in the same frame. Events follow the timers they report, and
    // the cleanup comes last, since it takes away the spent requests and empty timer components.
    void SetUp() override {
        loop.Add(std::make_unique<SkipTimerSystem>(contexts))
            .Add(std::make_unique<TimerSystem>(contexts, &time))
            .Add(std::make_unique<GameEventSystems>(contexts))
            .Add(std::make_unique<GameCleanupSystems>(contexts));
        loop.Initialize();
    }
    // The counter goes up before the systems run, so the first frame is heard as 1. Cleanup
    // belongs to the frame: without it a timer component would outlive its last timer and a skip
    // request would stay on its entity.
    void Frame() {
        ++listener.frame;
        loop.Execute();
        loop.Cleanup();
    }
    GameEntity* WithListener() {
        GameEntity* e = contexts.game->CreateEntity();
        e->AddTimerListener(&listener);
        return e;
    }

    // The loop is declared last and so destroyed first, while the contexts and the clock its
    // systems were given still exist.
    Contexts contexts;
    FixedTime time;
    Listener listener;
    Platform::Ecs::Feature loop{"Loop"};
};

// A timer reaching exactly its duration only ticks. It needs one more advance to run out.
TEST_F(TimerSystemsTest, TicksOnWholeSecondsAndRunsOutOnceStrictlyPastItsDuration) {
    GameEntity* e = WithListener();
    TimerExtensions::AddTimer(*e, "build", 2.0f);
    // The second add under a name in use throws and must leave the first timer as it was. Had the
    // 1.0 s duration taken over, the timer would run out on frame 3.
    EXPECT_THROW(TimerExtensions::AddTimer(*e, "build", 1.0f), Platform::DuplicateKeyException);
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_GE(listener.heard.size(), 3u);
    // The add itself is heard on frame 1; then ticks at 1.0 s (frame 2) and 2.0 s (frame 4), and
    // 2.5 s on frame 5 runs it out.
    std::vector<int> frames;
    for (const auto& h : listener.heard) frames.push_back(h.frame);
    // Frame 3 at 1.5 s is missing because no new whole second was reached. Frame 6 is missing
    // because the timer was already gone: running out is heard once.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(listener.heard.back().expired, (std::vector<std::string>{"build"}));
    EXPECT_FALSE(e->hasTimer()) << "the cleanup took the component with the last timer";
}

// A NaN duration never ran out and a NaN start ticked every frame: neither is added.
TEST_F(TimerSystemsTest, ATimerThatIsNotFiniteIsNotAdded) {
    GameEntity* e = WithListener();
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        // The names repeat in each round. Had an earlier round added "d" or "s", the next add
        // would throw for the duplicate.
        TimerExtensions::AddTimer(*e, "d", bad);
        TimerExtensions::AddTimer(*e, "s", 1.f, false, nullptr, bad);
    }
    EXPECT_FALSE(e->hasTimer());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(TimerSystemsTest, ABlockedEntityStandsStillAndAStartPastTheDurationRunsOutAtOnce) {
    // Blocked without being advanced first, so its time must still read exactly 0 after four
    // frames.
    GameEntity* blocked = contexts.game->CreateEntity();
    TimerExtensions::AddTimer(*blocked, "t", 1.0f);
    BlockedExtensions::Block(*blocked, "tutorial");
    GameEntity* late = contexts.game->CreateEntity();
    // The last argument is the start: 5.0 s is already beyond the 1.0 s duration, and the timer
    // must go rather than count on from there.
    TimerExtensions::AddTimer(*late, "t", 1.0f, false, nullptr, 5.0f);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FLOAT_EQ(blocked->timer()->activeTimers->At("t")->current, 0.0f);
    EXPECT_FALSE(late->hasTimer());

    BlockedExtensions::Unblock(*blocked, "tutorial");
    Frame();
    // One frame after unblocking gives 0.5, not 2.5: the four blocked frames are not caught up.
    EXPECT_FLOAT_EQ(blocked->timer()->activeTimers->At("t")->current, 0.5f);

    // A removed last timer leaves the component until the next cleanup.
    TimerExtensions::RemoveTimer(*blocked, "t");
    // Removing a name the entity doesn't have is accepted without an exception.
    TimerExtensions::RemoveTimer(*blocked, "unknown");
    EXPECT_TRUE(blocked->hasTimer());
    Frame();
    EXPECT_FALSE(blocked->hasTimer());
}

// The same request is made twice, with 10 gold and then with 30, against a price of 25.
TEST_F(TimerSystemsTest, SkippingSpendsThePriceOnlyWhenItCanBePaid) {
    MetaEntity* gold = contexts.meta->CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(10);
    auto price = std::make_shared<TimerSkipData>(TimerSkipData{"gold", 25});
    GameEntity* e = WithListener();
    TimerExtensions::AddTimer(*e, "t", 100.0f, false, price);

    e->AddSkipTimer("t");
    Frame();
    // The 0.5 is the ordinary advance of this frame. A paid skip would have put the timer at its
    // 100 s duration first.
    EXPECT_FLOAT_EQ(e->timer()->activeTimers->At("t")->current, 0.5f) << "too poor: nothing happens";
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(*contexts.meta, "gold"), 10);
    EXPECT_FALSE(e->hasSkipTimer()) << "the request goes with the cleanup anyway";

    gold->ReplaceCurrency(30);
    // Forgets the earlier calls, so the checks below can only be met by the frame of the paid
    // skip.
    listener.heard.clear();
    e->AddSkipTimer("t");
    Frame();
    // The price is taken once: 30 - 25 = 5.
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(*contexts.meta, "gold"), 5);
    ASSERT_FALSE(listener.heard.empty());
    // The skip moves the timer to 100 and the advance after it to 100.5, which is past the
    // duration.
    EXPECT_EQ(listener.heard.back().expired, (std::vector<std::string>{"t"})) << "run out by the same frame's advance";
}

// Shows the two halves of a skip apart: the request only moves the timer to its duration, and it
// takes a later advance to end it.
TEST_F(TimerSystemsTest, AtZeroDeltaASkippedTimerWaitsAtItsDuration) {
    MetaEntity* gold = contexts.meta->CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(100);
    GameEntity* e = contexts.game->CreateEntity();
    TimerExtensions::AddTimer(*e, "t", 3.0f, false, std::make_shared<TimerSkipData>(TimerSkipData{"gold", 1}));
    time.delta = 0;
    e->AddSkipTimer("t");
    Frame();
    // The second frame has no request left. The timer must stay at 3.0 and not run out merely for
    // standing at its end.
    Frame();
    ASSERT_TRUE(TimerExtensions::HasTimer(*e, "t"));
    EXPECT_FLOAT_EQ(e->timer()->activeTimers->At("t")->current, 3.0f);
    // Any positive step is enough now: 3.0 + 0.1 is past 3.0.
    time.delta = 0.1f;
    Frame();
    EXPECT_FALSE(e->hasTimer());
}

}  // namespace
