/*
 * Checks how a progress tracker counts a state machine's steps: each state entered adds 1, a
 * fraction sent by the current state is added on top for that report, and the maximum is the
 * number of registered states. The fixture builds eight states in a row plus a failure state and
 * collects the tracker's reports; tests register states, start the machine, send events and
 * compare.
 */
#include "framework/fsm/FSMProgression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace {

using namespace Zelt::Framework::Fsm;

// The loops cast 0 to 7 to S1 to S8, so these eight must stay first and in this order.
enum class Step { S1, S2, S3, S4, S5, S6, S7, S8, Failed };
enum class Ev { Success, Fail };

class Quiet : public FSMState<Step, Ev> {
public:
    void OnEnter() override {}
    void OnExit() override {}
    void Send(Ev e) { SendEvent(e); }
};

struct Report {
    float current;
    float max;
    friend bool operator==(const Report&, const Report&) = default;
};

// GoogleTest finds this by argument lookup and prints a failed comparison as, say, 1.5/9 instead
// of raw bytes.
void PrintTo(const Report& r, std::ostream* os) { *os << r.current << "/" << r.max; }

class FSMProgressionTest : public ::testing::Test {
protected:
    // Eight states in a row, each Success leading to the next; the last ends the machine.
    void SetUp() override {
        for (int i = 0; i < 8; ++i) {
            auto id = static_cast<Step>(i);
            states.push_back(std::make_shared<Quiet>());
            fsm.AddState(id, states.back(), i == 0);
            if (i < 7) fsm.AddTransition(id, Ev::Success, static_cast<Step>(i + 1));
        }
        failed = std::make_shared<Quiet>();
        fsm.AddState(Step::Failed, failed, false);
        // Success from Failed leads to S2, so a failure in S1 takes a detour and enters S2 as the
        // third state.
        fsm.AddTransition(Step::Failed, Ev::Success, Step::S2);
        fsm.AddAnyTransition(Ev::Fail, Step::Failed);
        fsm.AddEndTransition(Step::S8, Ev::Success);
        progression = std::make_unique<FSMProgression<Step, Ev>>(fsm);
        progression->OnProgression.Add(
            [this](FSMProgression<Step, Ev>& sender, const FSMProgressionEventArgs& e) {
                EXPECT_EQ(&sender, progression.get());
                reports.push_back({e.current, e.max});
            });
    }

    void RegisterAll() {
        for (int i = 0; i < 8; ++i) progression->RegisterState(static_cast<Step>(i));
        progression->RegisterState(Step::Failed);
    }

    FSM<Step, Ev> fsm;
    std::vector<std::shared_ptr<Quiet>> states;
    std::shared_ptr<Quiet> failed;
    // Declared after fsm, so it is destroyed before the machine it listens to.
    std::unique_ptr<FSMProgression<Step, Ev>> progression;
    std::vector<Report> reports;
};

TEST_F(FSMProgressionTest, WalkReportsEntriesAndPartialProgress) {
    for (int i = 0; i < 8; ++i) progression->RegisterState(static_cast<Step>(i));
    progression->RegisterState(Step::Failed);
    fsm.Start();
    states[0]->CurrentProgression(0.5f);
    states[0]->CurrentProgression(0.5f);  // an unchanged value still reports
    for (int i = 0; i < 7; ++i) states[i]->Send(Ev::Success);
    // The state that was left no longer reports.
    states[0]->CurrentProgression(0.9f);
    states[7]->CurrentProgression(0.25f);
    // Start enters S1 as 1, and 0.5 gives 1 + 0.5 = 1.5 twice. S2 to S8 give 2 to 8, and 0.25 in
    // S8 gives 8.25. The maximum is 8 + 1 for Failed.
    std::vector<Report> expected{{1, 9}, {1.5f, 9}, {1.5f, 9}};
    for (int i = 2; i <= 8; ++i) expected.push_back({static_cast<float>(i), 9});
    expected.push_back({8.25f, 9});
    EXPECT_EQ(reports, expected);
    // The stored count holds whole entries; the 0.25 was only in the report.
    EXPECT_EQ(progression->CurrentProgression(), 8.f);
    EXPECT_EQ(progression->MaxProgression(), 9.f);
}

TEST_F(FSMProgressionTest, ReturningToEarlierStateCountsAboveMax) {
    RegisterAll();
    fsm.Start();
    states[0]->Send(Ev::Fail);
    failed->Send(Ev::Success);
    EXPECT_EQ(reports, (std::vector<Report>{{1, 9}, {2, 9}, {3, 9}}));
    // S3 to S8 bring the count from 3 to 9 by i = 6; the pass with i = 7 takes the end transition
    // and reports nothing.
    for (int i = 1; i < 8; ++i) states[i]->Send(Ev::Success);
    EXPECT_EQ(reports.back(), (Report{9, 9}));
    states[7]->Send(Ev::Success);  // end: no entry, no report
    EXPECT_EQ(reports.size(), 9u);
    EXPECT_GT(progression->CurrentProgression(), 0.f);
}

TEST_F(FSMProgressionTest, ReportComesBeforeTheNewStateEnters) {
    RegisterAll();
    struct Probe : FSMState<Step, Ev> {
        std::vector<Report>* reports = nullptr;
        std::size_t seenAtEnter = 0;
        // A size of 1 here means the tracker reported the entry before OnEnter ran.
        void OnEnter() override { seenAtEnter = reports->size(); }
        void OnExit() override {}
    };
    FSM<Step, Ev> machine;
    auto probe = std::make_shared<Probe>();
    probe->reports = &reports;
    machine.AddState(Step::S1, probe, true);
    FSMProgression<Step, Ev> tracker(machine);
    tracker.RegisterState(Step::S1);
    tracker.OnProgression.Add([this](FSMProgression<Step, Ev>&, const FSMProgressionEventArgs& e) {
        reports.push_back({e.current, e.max});
    });
    machine.Start();
    EXPECT_EQ(probe->seenAtEnter, 1u);
}

TEST_F(FSMProgressionTest, RegistrationErrors) {
    progression->RegisterState(Step::S1);
    EXPECT_THROW(progression->RegisterState(Step::S1), Platform::DuplicateKeyException);
    // A refused registration leaves the maximum as it was.
    EXPECT_EQ(progression->MaxProgression(), 1.f);
    FSM<Step, Ev> empty;
    FSMProgression<Step, Ev> tracker(empty);
    EXPECT_THROW(tracker.RegisterState(Step::S1), Platform::KeyNotFoundException);
    EXPECT_EQ(tracker.MaxProgression(), 0.f);
}

TEST_F(FSMProgressionTest, EnteringAnUnregisteredStateIsCountedButNotFollowed) {
    progression->RegisterState(Step::S1);
    fsm.Start();
    EXPECT_NO_THROW(states[0]->Send(Ev::Success));
    EXPECT_EQ(fsm.CurrentState(), Step::S2);  // the state ran
    // The maximum is 1 because one state is registered, yet the second entry still counts, giving
    // 2 of 1.
    EXPECT_EQ(reports, (std::vector<Report>{{1, 1}, {2, 1}}));
    // Neither the state it left nor the unregistered one is followed.
    states[0]->CurrentProgression(0.5f);
    states[1]->CurrentProgression(0.5f);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FSMProgressionTest, DestroyedTrackerStopsListening) {
    RegisterAll();
    fsm.Start();
    // The machine goes on running without its tracker; only the report from Start remains, and the
    // state's event has no handler left.
    progression.reset();
    states[0]->CurrentProgression(0.5f);
    states[0]->Send(Ev::Success);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(states[0]->ProgressionChanged.Empty());
}

}  // namespace
