/*
 * Checks a state machine by registering states that write their calls into a string trace and
 * comparing that trace with an expected list. The fixture owns the trace and the machine, and the
 * states and the event handlers append to the same trace, so its order shows how the callbacks
 * interleave. A test registers states, adds transitions, attaches the handlers and then starts the
 * machine; several clear the trace after Start so that only the event under test remains.
 */
#include "framework/fsm/FSM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/logging/Dbg.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"

namespace {

using namespace Zelt::Framework::Fsm;

enum class Step { Zero, A, B, C, Failed };
enum class Ev { Success, Fail, Done };

std::string ToString(Step s) {
    switch (s) {
        case Step::Zero: return "Zero";
        case Step::A: return "A";
        case Step::B: return "B";
        case Step::C: return "C";
        case Step::Failed: return "Failed";
    }
    return "?";
}

using Trace = std::vector<std::string>;

// A state that records its calls and may send an event from OnEnter.
class Recording : public FSMState<Step, Ev> {
public:
    Recording(std::string name, Trace& trace) : name_(std::move(name)), trace_(trace) {}
    void OnEnter() override {
        // The two entries bracket the callback, so a transition started from inside onEnter shows
        // up between "enter" and "entered".
        trace_.push_back("enter " + name_);
        if (onEnter) onEnter(*this);
        trace_.push_back("entered " + name_);
    }
    void OnExit() override { trace_.push_back("exit " + name_); }
    // Lets the onEnter callbacks, which are lambdas outside the class, send events through the
    // state itself.
    void Send(Ev e) { SendEvent(e); }
    std::function<void(Recording&)> onEnter;

private:
    std::string name_;
    Trace& trace_;
};

class FSMTest : public ::testing::Test {
protected:
    std::shared_ptr<Recording> Add(Step id, bool initial = false) {
        auto state = std::make_shared<Recording>(ToString(id), trace);
        fsm.AddState(id, state, initial);
        return state;
    }
    void ListenToChanges() {
        fsm.OnStateChanged.Add([this](FSM<Step, Ev>& sender, const StateChangedEventArgs<Step>& e) {
            // Compared by address, so a handler given a copy of the machine would fail here.
            EXPECT_EQ(&sender, &fsm);
            trace.push_back("changed " + ToString(e.state));
        });
        fsm.OnCompleted.Add([this](FSM<Step, Ev>& sender) {
            EXPECT_EQ(&sender, &fsm);
            trace.push_back("completed");
        });
    }

    // Declared before fsm and therefore destroyed after it; the states registered in fsm keep a
    // reference to this vector.
    Trace trace;
    FSM<Step, Ev> fsm;
};

TEST_F(FSMTest, StartWithoutInitialMarkEntersZeroValue) {
    // A is registered first, yet Zero is entered: without a mark the start state is the enum's
    // zero value, not the first one added.
    Add(Step::A);
    Add(Step::Zero);
    ListenToChanges();
    fsm.Start();
    EXPECT_TRUE(fsm.IsRunning());
    EXPECT_EQ(fsm.CurrentState(), Step::Zero);
    EXPECT_EQ(trace, (Trace{"changed Zero", "enter Zero", "entered Zero"}));
}

TEST_F(FSMTest, LaterInitialMarkWinsEvenWhenItsAddFails) {
    Add(Step::A, true);
    Add(Step::B, true);
    EXPECT_EQ(fsm.InitialState(), Step::B);
    EXPECT_THROW(Add(Step::A, true), Platform::DuplicateKeyException);
    // The mark was taken before the duplicate was refused.
    EXPECT_EQ(fsm.InitialState(), Step::A);
    EXPECT_EQ(fsm.states.size(), 2u);
}

TEST_F(FSMTest, TransitionOrderIsExitThenChangedThenEnter) {
    Add(Step::A, true);
    Add(Step::B);
    fsm.AddTransition(Step::A, Ev::Success, Step::B);
    ListenToChanges();
    fsm.Start();
    trace.clear();
    fsm.SendEvent(Ev::Success);
    EXPECT_EQ(trace, (Trace{"exit A", "changed B", "enter B", "entered B"}));
    EXPECT_EQ(fsm.CurrentState(), Step::B);
}

TEST_F(FSMTest, TransitionWinsOverEndEventAndUnknownEventsAreIgnored) {
    Add(Step::A, true);
    Add(Step::B);
    // Both kinds are accepted for the same state and event; when Success arrives the transition is
    // taken and the machine runs on in B.
    fsm.AddEndTransition(Step::A, Ev::Success);
    fsm.AddTransition(Step::A, Ev::Success, Step::B);
    ListenToChanges();
    fsm.Start();
    trace.clear();
    fsm.SendEvent(Ev::Fail);  // neither a transition nor an end event
    EXPECT_TRUE(trace.empty());
    fsm.SendEvent(Ev::Success);
    EXPECT_TRUE(fsm.IsRunning());
    EXPECT_EQ(fsm.CurrentState(), Step::B);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "completed"), 0);
}

TEST_F(FSMTest, EndExitsLastStateRaisesCompletedOnceAndWritesNoLine) {
    Add(Step::A, true);
    fsm.AddEndTransition(Step::A, Ev::Done);
    fsm.AddEndTransition(Step::A, Ev::Done);  // repeats are allowed
    ListenToChanges();
    std::vector<std::string> lines;
    auto hook = Platform::Log::AddHandler(
        [&](const std::string& text, const std::string&, Platform::LogType) { lines.push_back(text); });
    // The switch is on while Done is sent, so the empty list at the end means that ending writes
    // nothing, not that output was off.
    Zelt::Framework::Utils::Dbg::isLoggable = true;
    fsm.Start();
    lines.clear();
    trace.clear();
    fsm.SendEvent(Ev::Done);
    Zelt::Framework::Utils::Dbg::isLoggable = false;
    Platform::Log::RemoveHandler(hook);
    EXPECT_EQ(trace, (Trace{"exit A", "completed"}));
    EXPECT_FALSE(fsm.IsRunning());
    // Ending keeps the current state, which is why a later event can still find A's transitions.
    EXPECT_EQ(fsm.CurrentState(), Step::A);
    EXPECT_TRUE(lines.empty());
}

TEST_F(FSMTest, EventAfterEndReentersWithoutExit) {
    Add(Step::A, true);
    Add(Step::B);
    fsm.AddEndTransition(Step::A, Ev::Done);
    fsm.AddTransition(Step::A, Ev::Success, Step::B);
    fsm.Start();
    fsm.SendEvent(Ev::Done);
    trace.clear();
    // A was already exited by Done, so its transition goes straight to entering B and sets the
    // machine running again.
    fsm.SendEvent(Ev::Success);
    EXPECT_EQ(trace, (Trace{"enter B", "entered B"}));
    EXPECT_TRUE(fsm.IsRunning());
}

TEST_F(FSMTest, StateSendingFromOnEnterIsExitedBeforeItsEnterReturns) {
    auto a = Add(Step::A, true);
    Add(Step::B);
    Add(Step::C);
    fsm.AddTransition(Step::A, Ev::Success, Step::B);
    fsm.AddTransition(Step::B, Ev::Success, Step::C);
    a->onEnter = [](Recording& self) { self.Send(Ev::Success); };
    // GetState returns the base type, so the cast is needed to reach onEnter; it holds because Add
    // registers only Recording objects.
    std::static_pointer_cast<Recording>(fsm.GetState(Step::B))->onEnter = [](Recording& self) {
        self.Send(Ev::Success);
    };
    ListenToChanges();
    fsm.Start();
    // SendEvent completes the whole transition before it returns, so the calls nest. A is exited
    // while its own OnEnter is still on the stack, and the "entered" lines come out in reverse, C,
    // B, A, as the calls unwind.
    EXPECT_EQ(trace, (Trace{"changed A", "enter A", "exit A", "changed B", "enter B", "exit B", "changed C",
                            "enter C", "entered C", "entered B", "entered A"}));
    EXPECT_EQ(fsm.CurrentState(), Step::C);
}

TEST_F(FSMTest, AnyTransitionReachesOnlyStatesPresentAtTheCall) {
    for (Step s : {Step::Zero, Step::A, Step::B, Step::C, Step::Failed}) Add(s, s == Step::A);
    // Failed is registered too, so it gets a transition to itself, which the loop below also
    // expects.
    fsm.AddAnyTransition(Ev::Fail, Step::Failed);
    for (Step s : {Step::Zero, Step::A, Step::B, Step::C, Step::Failed})
        EXPECT_EQ(fsm.states.at(s).transitions.at(Ev::Fail), Step::Failed);

    FSM<int, Ev> numbers;
    struct Plain : FSMState<int, Ev> {
        void OnEnter() override {}
        void OnExit() override {}
    };
    numbers.AddState(1, std::make_shared<Plain>(), true);
    // State 2 is the target but is not registered yet: the call accepts that and gives the
    // transition to state 1 only. Adding state 2 afterwards does not apply it retroactively.
    numbers.AddAnyTransition(Ev::Fail, 2);
    numbers.AddState(2, std::make_shared<Plain>(), false);
    EXPECT_TRUE(numbers.states.at(1).transitions.contains(Ev::Fail));
    EXPECT_FALSE(numbers.states.at(2).transitions.contains(Ev::Fail));
}

TEST_F(FSMTest, AnyTransitionStopsAtFirstDuplicateKeepingEarlierStates) {
    Add(Step::A, true);
    Add(Step::B);
    Add(Step::C);
    fsm.AddTransition(Step::B, Ev::Fail, Step::A);
    // A receives the transition, B already has one for Fail and causes the throw, and C is not
    // reached. Nothing is rolled back, and B keeps its old target A.
    EXPECT_THROW(fsm.AddAnyTransition(Ev::Fail, Step::Failed), Platform::DuplicateKeyException);
    EXPECT_EQ(fsm.states.at(Step::A).transitions.at(Ev::Fail), Step::Failed);
    EXPECT_EQ(fsm.states.at(Step::B).transitions.at(Ev::Fail), Step::A);
    EXPECT_FALSE(fsm.states.at(Step::C).transitions.contains(Ev::Fail));
}

TEST_F(FSMTest, BuildErrorsAndIgnoredCalls) {
    Add(Step::A, true);
    // B is not registered here; a target is looked up when the transition is taken, not when it is
    // added.
    fsm.AddTransition(Step::A, Ev::Success, Step::B);
    // State and event alone form the key, so a different target is still a duplicate.
    EXPECT_THROW(fsm.AddTransition(Step::A, Ev::Success, Step::C), Platform::DuplicateKeyException);
    // Unknown `from` states are ignored.
    fsm.AddTransition(Step::C, Ev::Success, Step::A);
    fsm.AddEndTransition(Step::C, Ev::Done);
    EXPECT_FALSE(fsm.states.contains(Step::C));
    EXPECT_THROW(fsm.GetState(Step::C), Platform::KeyNotFoundException);
    EXPECT_THROW(fsm.AddState(Step::B, nullptr, false), Platform::ArgumentNullException);
}

TEST_F(FSMTest, TransitionToUnregisteredStateFailsAfterChangeWasAnnounced) {
    Add(Step::A, true);
    fsm.AddTransition(Step::A, Ev::Success, Step::B);  // B never registered
    ListenToChanges();
    fsm.Start();
    trace.clear();
    // The target is looked up only after A's exit and the announcement, so the throw leaves B as
    // the current state with nothing entered.
    EXPECT_THROW(fsm.SendEvent(Ev::Success), Platform::KeyNotFoundException);
    EXPECT_EQ(trace, (Trace{"exit A", "changed B"}));
    EXPECT_EQ(fsm.CurrentState(), Step::B);
    // The current state is now unknown, so further events fail too.
    EXPECT_THROW(fsm.SendEvent(Ev::Success), Platform::KeyNotFoundException);
}

TEST_F(FSMTest, StartWithUnregisteredInitialStateThrows) {
    // With no mark the initial state is Zero, which is not registered here.
    Add(Step::A);
    EXPECT_THROW(fsm.Start(), Platform::KeyNotFoundException);
}

TEST_F(FSMTest, GatedLinesNameTheStates) {
    Add(Step::A, true);
    Add(Step::B);
    fsm.AddTransition(Step::A, Ev::Success, Step::B);
    std::vector<std::string> lines;
    auto hook = Platform::Log::AddHandler(
        [&](const std::string& text, const std::string&, Platform::LogType) { lines.push_back(text); });
    fsm.Start();  // switch off: nothing
    EXPECT_TRUE(lines.empty());
    Zelt::Framework::Utils::Dbg::isLoggable = true;
    fsm.SendEvent(Ev::Success);
    Zelt::Framework::Utils::Dbg::isLoggable = false;
    Platform::Log::RemoveHandler(hook);
    // Must stop the test on a mismatch, since both elements are read below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("[FSM][A] Exiting State"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("[FSM][B] Entering State"), std::string::npos) << lines[1];
}

}  // namespace
