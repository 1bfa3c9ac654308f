// Action queues: one action at a time, actions that complete in Start worked off inside one
// push, completions of waiting actions ignored, pausing, waits on scaled frame time, popups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/actions/AbstractAction.h"
#include "shell/actions/ActionQueue.h"
#include "shell/actions/ActionQueueService.h"
#include "shell/actions/CallbackAction.h"
#include "shell/actions/ShowPopupAction.h"
#include "shell/actions/WaitForSecondsAction.h"
#include "shell/services/ITimeService.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/UIPopupLayer.h"

namespace {

// Drives ActionQueue with actions that write each life-cycle call into a shared list, so a test
// can compare the exact order of Create, Start, Update and End. A push creates the action at once,
// but Start waits until nothing else is running; completion brings End and lets the next waiting
// action start. The recording actions hold the Journal by reference, so it is declared before the
// queue and outlives it. The later tests use callback, timed and popup actions instead and watch
// HasAction to see when they finish.
struct Journal {
    std::vector<std::string> lines;
};

// Records its life cycle; completes in Start or in Create when asked to.
class RecordingAction : public AbstractAction {
public:
    RecordingAction(Journal& journal, std::string name, bool completeInStart, bool completeInCreate = false)
        : journal(journal), name(std::move(name)), completeInStart(completeInStart), completeInCreate(completeInCreate) {}
    void Create() override {
        journal.lines.push_back(name + ".Create");
        if (completeInCreate) CompleteAction();
    }
    void Start() override {
        // The line is written before completing, because CompleteAction can run End, and the next
        // action's Start, before it returns. With the two swapped, a.End could stand ahead of
        // a.Start.
        journal.lines.push_back(name + ".Start");
        if (completeInStart) CompleteAction();
    }
    void End() override { journal.lines.push_back(name + ".End"); }
    void Update() override { journal.lines.push_back(name + ".Update"); }

    Journal& journal;
    std::string name;
    bool completeInStart;
    bool completeInCreate;
};

TEST(ActionQueueTest, ActionsThatCompleteInStartAreWorkedOffInsideThePush) {
    Journal j;
    ActionQueue queue;
    queue.Push(std::make_shared<RecordingAction>(j, "a", true));
    queue.Push(std::make_shared<RecordingAction>(j, "b", true));
    queue.Push(std::make_shared<RecordingAction>(j, "c", true));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Create", "a.Start", "a.End", "b.Create", "b.Start", "b.End",
                                                 "c.Create", "c.Start", "c.End"}));
    EXPECT_FALSE(queue.HasAction());
}

TEST(ActionQueueTest, OneActionRunsAtATimeAndTheNextStartsOnCompletion) {
    Journal j;
    ActionQueue queue;
    auto first = std::make_shared<RecordingAction>(j, "a", false);
    queue.Push(first);
    // Completing while waiting (in Create) is ignored; once started it must complete again.
    auto second = std::make_shared<RecordingAction>(j, "b", false, true);
    queue.Push(second);
    // Update reaches the running action and passes over the waiting one, so there is an a.Update
    // but no b.Update. b.Create comes earlier because the push made it.
    queue.Update();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Create", "a.Start", "b.Create", "a.Update"}));

    j.lines.clear();
    // Called from outside the queue, with no Update after it: the hand-over from a to b happens
    // inside CompleteAction. b shows no second Create, since it was created when pushed.
    first->CompleteAction();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.End", "b.Start"}));
    EXPECT_EQ(queue.CurrentAction(), second.get());

    j.lines.clear();
    queue.Status(ActionQueueStatus::Paused);
    queue.Update();
    EXPECT_TRUE(j.lines.empty());
    // Pausing holds back updates and starts, but not completion or creation: b still gets its End,
    // and c its Create when pushed.
    second->CompleteAction();
    auto third = std::make_shared<RecordingAction>(j, "c", false);
    queue.Push(third);
    // Paused: nothing starts after b ends.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b.End", "c.Create"}));
    // Running again starts the waiting action at once, without another push.
    queue.Status(ActionQueueStatus::Running);
    EXPECT_EQ(queue.CurrentAction(), third.get());
    EXPECT_EQ(j.lines.back(), "c.Start");
    queue.Status(ActionQueueStatus::Running);  // already running: nothing more
    // c is still running, so d is created and left waiting.
    queue.Push(std::make_shared<RecordingAction>(j, "d", false));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b.End", "c.Create", "c.Start", "d.Create"}));
}

TEST(ActionQueueTest, TheServiceKeepsQueuesByNameAndUpdatesThemInCreationOrder) {
    Journal j;
    ActionQueueService service;
    // The addresses are compared, so Item must hand out the one stored queue for a name and not a
    // copy.
    EXPECT_EQ(&service.Item("x"), &service.Item("x"));
    // "x" was asked for first and is the older queue. Sorted by name, "default" would come before
    // it, so x.Update ahead of d.Update below can come from creation order but not from the names.
    EXPECT_EQ(&service.DefaultQueue(), &service.Item("default"));
    service.Item("x").Push(std::make_shared<RecordingAction>(j, "x", false));
    service.DefaultQueue().Push(std::make_shared<RecordingAction>(j, "d", false));
    // Drops the Create and Start lines of both pushes, leaving the lines of the one Update to
    // compare.
    j.lines.clear();
    service.Update();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"x.Update", "d.Update"}));
    EXPECT_EQ(service.QueueCount(), 2u);
}

TEST(ActionQueueTest, CallbackActionCompletesOnTheFirstTrueResult) {
    int calls = 0;
    ActionQueue queue;
    // Each call raises the count and the third returns true. Three updates make three calls, so
    // the push itself makes none; if it did, the action would be gone after the second update.
    queue.Push(std::make_shared<CallbackAction>([&] { return ++calls == 3; }));
    queue.Update();
    queue.Update();
    EXPECT_TRUE(queue.HasAction());
    queue.Update();
    EXPECT_FALSE(queue.HasAction());
    EXPECT_EQ(calls, 3);
}

struct FixedDeltaTime : ITimeService {
    // An eighth is exact in binary floating point, so adding it up brings no rounding that could
    // move completion by a frame.
    float delta = 0.125f;
    Platform::DateTime Now() override { return Platform::DateTime(0, Platform::DateTimeKind::Utc); }
    float DeltaTime() override { return delta; }
};

TEST(ActionQueueTest, WaitForSecondsCompletesOnTheFrameTheScaledDeltasReachIt) {
    FixedDeltaTime time;
    ActionQueue queue;
    queue.Push(std::make_shared<WaitForSecondsAction>(0.5f, &time));
    int frame = 0;
    // The sum runs 0.125, 0.25, 0.375, 0.5, so the fourth update reaches the wait. The limit of 10
    // turns an action that never completes into a failed check and not a hang.
    while (queue.HasAction() && frame < 10) {
        ++frame;
        queue.Update();
    }
    EXPECT_EQ(frame, 4);
}

class ShowPopupWithoutUITest : public TestSupport::EngineFixture {};

TEST_F(ShowPopupWithoutUITest, WithoutAControlModuleTheActionSaysSoAndCompletes) {
    ActionQueue queue;
    auto action = std::make_shared<ShowPopupAction>("reward_popup");
    // The event is static and may have other listeners, so the count is taken before the push and
    // compared afterwards, with no assumption that it starts at zero.
    const auto listening = Zelt::UI::UIPopupLayer::OnPopupClose.Count();
    queue.Push(action);
    EXPECT_FALSE(queue.HasAction()) << "nothing could open, so nothing would ever close";
    EXPECT_TRUE(HasLog("No UI control module to show the popup \"reward_popup\"", Platform::LogType::Error));
    EXPECT_EQ(Zelt::UI::UIPopupLayer::OnPopupClose.Count(), listening) << "ended: it no longer listens";
}

}  // namespace
