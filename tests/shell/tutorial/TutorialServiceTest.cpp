// Tutorial flows end to end on the service: compiling, starting on an event, stepping, the
// analytics of finished steps, progress on a real store across a restart, required flows,
// disabling, and dispatch while listeners come and go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/hub/MonoService.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "shell/save/SaveService.h"
#include "shell/tutorial/TutorialAnalytics.h"
#include "shell/tutorial/TutorialEvents.h"
#include "shell/tutorial/TutorialFlows.h"
#include "shell/tutorial/TutorialPersistency.h"
#include "shell/tutorial/TutorialService.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Zelt::Framework::Services;

using Analytics::EventData;

// What the real tutorial analytics hands to the analytics service.
struct RecordingAnalyticsService : Analytics::IAnalyticsService {
    // Kept in order of arrival with the data copied, so a test can check the sequence after the
    // flow has finished.
    std::vector<std::pair<std::string, EventData>> events;
    // Both payload getters return a reference, so they need an object that lives as long as the
    // service.
    Analytics::Payload payload;
    void TrackCustomEvent(const std::string& name, const EventData& data) override { events.emplace_back(name, data); }
    void TrackMMPEvent(const std::string&) override {}
    void AddToPayload(const std::string&, Analytics::PayloadValue) override {}
    const Analytics::Payload& GetPayload() const override { return payload; }
    void AddToEventPayload(const std::string&, Analytics::PayloadValue) override {}
    const Analytics::Payload& GetEventPayload() const override { return payload; }
    Analytics::AnalyticsSettings* GetSettings() const override { return nullptr; }
    int GetEventIndex() const override { return 0; }
    int GetSessionIndex() const override { return 0; }
    float GetSessionDuration() const override { return 0; }
    float GetTotalDuration() const override { return 0; }

    // (flow, step, index) of every "tutorial_complete", read by the documented parameter names.
    std::vector<std::tuple<std::string, std::string, int>> Steps() const {
        std::vector<std::tuple<std::string, std::string, int>> steps;
        for (const auto& [name, data] : events) {
            EXPECT_EQ(name, "tutorial_complete");
            std::vector<std::string> keys;
            for (const auto& [key, value] : data) keys.push_back(key);
            // The keys are compared as a sequence, so the same three in another order would fail.
            // EXPECT is used because GoogleTest's ASSERT macros only work in functions that return
            // void.
            EXPECT_EQ(keys, (std::vector<std::string>{"tutorial_flow_id", "tutorial_step_id", "tutorial_index"}));
            steps.emplace_back(data.At("tutorial_flow_id").As<std::string>(), data.At("tutorial_step_id").As<std::string>(),
                               data.At("tutorial_index").As<std::int32_t>());
        }
        return steps;
    }
};

// One run of the program's save side over the fixture's data directory.
struct SaveSide {
    // Declared in order of dependence: the core service takes the database, and the save service
    // takes the other three. Members are destroyed in reverse, so nothing is destroyed before its
    // user.
    Mono::MonoService mono;
    DatabaseService db;
    std::unique_ptr<CorePersistenceService> core;
    std::unique_ptr<SaveService> save;
    SaveSide() {
        mono.OnInit();
        db.OnInit();
        // Made here and not as plain members, so that their constructors run after the database
        // and the mono service have been initialised.
        core = std::make_unique<CorePersistenceService>(db);
        core->OnInit();
        save = std::make_unique<SaveService>(&db, core.get(), &mono);
        save->OnInit();
        save->SetGameLaunched(true);
    }
    // Shuts down in the reverse order of the constructor, so the save service closes while the
    // database and core service beneath it are still up.
    ~SaveSide() {
        save->OnDestroy();
        core->OnDestroy();
        db.OnDestroy();
        mono.OnDestroy();
    }
};

// The persistency is given the plain function CurrentSave, which has no access to the fixture, so
// the current side is kept at file level. It is set to null before a side is destroyed, and
// CurrentSave then returns null instead of a dangling pointer.
SaveSide* currentSide = nullptr;
SaveService* CurrentSave() { return currentSide ? currentSide->save.get() : nullptr; }

// A one-time flow of two visible steps. An empty id in an event's data matches any button, so any
// click leaves "a", while "b" is left only by a click on "done".
constexpr const char* kShopFlow = R"({"flows": [
  {"enabled": true, "flow": {"flowId": "shop_intro", "oneTime": true, "nodes": [
    {"kind": "event", "id": "PopupOpened", "data": {"popupId": "shop_popup"}},
    {"kind": "step", "id": "a"},
    {"kind": "event", "id": "NextButtonClicked", "data": {"id": ""}},
    {"kind": "step", "id": "b"},
    {"kind": "event", "id": "NextButtonClicked", "data": {"id": "done"}}]}}]})";

class TutorialServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The dispatcher's listeners are static and outlast a fixture, so they are cleared on both
        // sides of each test.
        TutorialEventDispatcher::Clear();
        side = std::make_unique<SaveSide>();
        currentSide = side.get();
    }
    void TearDown() override {
        // The service goes first, while the save service it writes through can still be reached.
        // Only then is the pointer cleared and the save side closed, with the engine fixture last.
        if (service) service->OnDestroy();
        service.reset();
        currentSide = nullptr;
        side.reset();
        TutorialEventDispatcher::Clear();
        EngineFixture::TearDown();
    }

    // Puts the text where the service looks for its flows and starts a new service. Null leaves
    // that resource as it is: Restart relies on this to reuse the earlier flows, and the
    // missing-file case removes the resource first. A caller that already has a service must call
    // its OnDestroy beforehand, because the assignment here only deletes the old object.
    void Start(const char* flows) {
        if (flows) Platform::Resources::SetMemory(TutorialFlows::ResourcePath, flows);
        service = std::make_unique<TutorialService>(std::make_shared<TutorialPersistency>(&CurrentSave),
                                                    std::make_shared<TutorialAnalytics>(&analytics));
        service->OnInit();
    }
    // Stands for quitting and launching the program again. The old side is closed completely
    // before the new one opens the same data directory, so whatever the new service knows has come
    // through the store. The analytics recorder is kept, and so are the flows in memory.
    void Restart() {
        service->OnDestroy();
        service.reset();
        currentSide = nullptr;
        side.reset();
        side = std::make_unique<SaveSide>();
        currentSide = side.get();
        Start(nullptr);
    }

    // Both helpers send through the static event objects and never touch the service, so what a
    // test sees is the work of the service's own listeners.
    static void Open(const std::string& popup) { TutorialEvents::PopupOpened.SendEvent(PopupOpenedTutorialEventData(popup)); }
    static void Click(const std::string& id) { TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData(id)); }

    // Destruction runs from the last member up, so even without TearDown the service would go
    // before the analytics recorder and the save side it uses.
    std::unique_ptr<SaveSide> side;
    RecordingAnalyticsService analytics;
    std::unique_ptr<TutorialService> service;
};

TEST_F(TutorialServiceTest, AFlowRunsThroughItsStepsAndIsRecordedOnTheStore) {
    Start(kShopFlow);
    ASSERT_EQ(service->ActiveFlows().size(), 1u);
    const auto& flow = *service->ActiveFlows()[0];
    // Five nodes compile into three steps, each made of the events it waits for and the step they
    // lead to: node 0 with 1, node 2 with 3, and node 4 alone. The last has nothing to show, hence
    // -1.
    ASSERT_EQ(flow.steps.size(), 3u);
    EXPECT_EQ(flow.steps[0].eventNodes, std::vector<int>{0});
    EXPECT_EQ(flow.steps[0].stepNode, 1);
    EXPECT_EQ(flow.steps[2].stepNode, -1);

    Click("anything");  // no flow starts on a click
    EXPECT_FALSE(service->IsTutorialActive());
    Open("main_popup");
    EXPECT_FALSE(service->IsTutorialActive());

    Open("shop_popup");
    EXPECT_EQ(service->CurrentFlowId(), "shop_intro");
    EXPECT_EQ(service->CurrentStepId(), "a");
    // No panel is created in this test. The flow starts regardless, and the service logs that it
    // did so without one.
    EXPECT_TRUE(HasLog("Tutorial started before tutorial panel initialization!"));

    Click("whatever");
    EXPECT_EQ(service->CurrentStepId(), "b");
    // The pattern is compared with the whole id, so "not done" does not match "done" and the flow
    // stays on "b".
    Click("not done");
    EXPECT_EQ(service->CurrentStepId(), "b");
    Click("done");
    EXPECT_FALSE(service->IsTutorialActive());

    using Step = std::tuple<std::string, std::string, int>;
    // The index counts from 0 within the flow. The closing event has no step of its own, so three
    // compiled steps give two records.
    EXPECT_EQ(analytics.Steps(), (std::vector<Step>{{"shop_intro", "a", 0}, {"shop_intro", "b", 1}}));
    EXPECT_TRUE(service->IsStepCompleted("a"));
    EXPECT_TRUE(service->IsStepCompleted("b"));
    EXPECT_TRUE(service->IsFlowCompleted("shop_intro"));
    EXPECT_TRUE(service->ActiveFlows().empty());  // a one-time flow leaves the list

    // Flushed with every change: a new program run reads it and does not load the flow again.
    Restart();
    EXPECT_TRUE(service->IsFlowCompleted("shop_intro"));
    // The finished steps come back from the store in the order they were completed.
    EXPECT_EQ(service->GetTutorialData().completedSteps, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(service->ActiveFlows().empty());
    Open("shop_popup");
    EXPECT_FALSE(service->IsTutorialActive());
}

TEST_F(TutorialServiceTest, PatternsRequiredFlowsAndRepeatableFlows) {
    // "second" stands first in the list and both flows accept any popup, so only its unmet
    // requirement lets "first" start. The null node in "first" is skipped and does not upset the
    // flow.
    Start(R"({"flows": [
      {"flow": {"flowId": "second", "requiredFlows": ["first"], "nodes": [
        {"kind": "event", "id": "PopupOpened", "data": {"popupId": ""}}, {"kind": "step", "id": "s2"},
        {"kind": "event", "id": "NextButtonClicked"}]}},
      {"flow": {"flowId": "first", "oneTime": false, "nodes": [
        null,
        {"kind": "event", "id": "PopupOpened", "data": {"popupId": ""}}, {"kind": "step", "id": "s1"},
        {"kind": "event", "id": "NextButtonClicked"}]}}]})");
    // "second" waits for "first"; an empty popup id matches any popup.
    Open("settings_popup");
    EXPECT_EQ(service->CurrentFlowId(), "first");
    // This event carries no data pattern in the flow, so any click satisfies it.
    Click("");
    EXPECT_FALSE(service->IsTutorialActive());
    ASSERT_EQ(service->ActiveFlows().size(), 2u);  // not one-time: it stays

    // Finishing "first" has met the requirement. Both flows now match this popup, and the one
    // earlier in the list wins.
    Open("anything");
    EXPECT_EQ(service->CurrentFlowId(), "second");
    Click("");
    // "second" leaves oneTime out and is treated as one-time, so once finished it no longer
    // competes for the popup and "first" gets its turn.
    Open("again");
    EXPECT_EQ(service->CurrentFlowId(), "first");  // runs again
}

TEST_F(TutorialServiceTest, DisablingWithoutAPanelStoresTheFlagAndReEnablingStartsOver) {
    Start(kShopFlow);
    Open("shop_popup");
    ASSERT_EQ(service->CurrentStepId(), "a");

    // Switching off in the middle of step "a" ends the running flow at once, and while it is off
    // the popup that normally starts the flow has no effect.
    service->IsEnabled(false);
    EXPECT_FALSE(service->IsTutorialActive());
    Open("shop_popup");
    EXPECT_FALSE(service->IsTutorialActive());

    service->IsEnabled(true);
    // Re-enabling does not resume by itself: the flow needs its opening event again and begins at
    // "a".
    Open("shop_popup");
    EXPECT_EQ(service->CurrentStepId(), "a");
}

TEST_F(TutorialServiceTest, TheDeveloperCommandStoresThePreferenceEvenWithoutAService) {
    // Start has not been called, so no service exists. The command is static and its effect is the
    // stored preference.
    TutorialService::DisableTutorial();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(TutorialService::DisabledPreferenceKey), 1);
    TutorialService::NextTutorialStep();  // nothing runs: nothing happens
    // Taken out again because a service started while the value is 1 comes up disabled.
    Platform::PlayerPrefs::DeleteKey(TutorialService::DisabledPreferenceKey);
}

TEST_F(TutorialServiceTest, TheStoredPreferenceSwitchesTheTutorialOffFromTheStart) {
    // Has to be set before Start: the service is already disabled when OnInit returns, with no
    // further call.
    Platform::PlayerPrefs::SetInt(TutorialService::DisabledPreferenceKey, 1);
    Start(kShopFlow);
    EXPECT_FALSE(service->IsEnabled());
    Open("shop_popup");
    EXPECT_FALSE(service->IsTutorialActive());
    Platform::PlayerPrefs::DeleteKey(TutorialService::DisabledPreferenceKey);
}

TEST_F(TutorialServiceTest, NextStepOnAFlowThatIsNotRunningDoesNothing) {
    Start(kShopFlow);
    // With no flow running there is no step to advance, and the call must not start one.
    service->GoToNextStep();
    EXPECT_FALSE(service->IsTutorialActive());
    Open("shop_popup");
    // Advances without waiting for the click the flow asks for, so "a" gives way to "b" although
    // no event was sent.
    service->GoToNextStep();
    EXPECT_EQ(service->CurrentStepId(), "b");
    service->GoToNextStep();  // past the last step: the flow ends
    service->GoToNextStep();  // and further calls read nothing
    EXPECT_EQ(service->CurrentStepId(), std::nullopt);
}

TEST_F(TutorialServiceTest, CheckpointsAreStoredAndRestored) {
    // Only "two" is marked as a checkpoint. The popup shows "one" and the click moves on to "two".
    Start(R"({"flows": [{"flow": {"flowId": "f", "nodes": [
        {"kind": "event", "id": "PopupOpened"}, {"kind": "step", "id": "one"},
        {"kind": "event", "id": "NextButtonClicked"}, {"kind": "step", "id": "two", "isCheckpoint": true},
        {"kind": "event", "id": "NextButtonClicked"}]}}]})");
    Open("x");
    Click("");
    // The checkpoint is recorded on reaching "two", not on finishing it, since the flow is still
    // waiting for the click that would end that step.
    EXPECT_EQ(service->GetTutorialData().checkpoint.stepId, "two");
    Restart();
    // A restart alone does not resume the flow. This call does, going straight to "two" with
    // neither the popup nor the click being sent again.
    service->LoadCheckpoint();
    EXPECT_EQ(service->CurrentFlowId(), "f");
    EXPECT_EQ(service->CurrentStepId(), "two");
}

TEST_F(TutorialServiceTest, AMissingOrMalformedFlowsFileIsAClearErrorAndNothingRuns) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // From the outside in: no resource, JSON cut short, an unknown node kind, an unknown condition
    // and a missing flow id. For the wrong kind and the missing id the expected text includes the
    // path to the value, such as flows[0].flow.nodes[0].kind, so an author can find it.
    const Case cases[] = {
        {nullptr, "Tutorial flows \"Tutorial/TutorialFlows\" not found"},
        {"{\"flows\": [", "Tutorial flows \"Tutorial/TutorialFlows\" cannot be read"},
        {R"({"flows": [{"flow": {"flowId": "f", "nodes": [{"kind": "jump", "id": "x"}]}}]})",
         "flows[0].flow.nodes[0].kind: expected \"event\", \"condition\" or \"step\""},
        {R"({"flows": [{"flow": {"flowId": "f", "nodes": [{"kind": "condition", "id": "Nope"}]}}]})",
         "no tutorial condition is named \"Nope\""},
        {R"({"flows": [{"flow": {"nodes": []}}]})", "flows[0].flow.flowId: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        // Start sets nothing when the text is null, so without this the first case would read
        // whatever was there before.
        Platform::Resources::RemoveMemory(TutorialFlows::ResourcePath);
        // Each case must log its own error; a line left over from the case before could otherwise
        // satisfy the check.
        ClearLog();
        // The first round has no service yet. Later rounds shut the old one down before Start
        // replaces it.
        if (service) service->OnDestroy();
        Start(c.text);
        EXPECT_TRUE(HasLog(c.expected, Platform::LogType::Error));
        EXPECT_TRUE(service->ActiveFlows().empty());
        Open("shop_popup");
        EXPECT_FALSE(service->IsTutorialActive());
    }
}

// Events sent from inside a step change: each waits until the change is over, so the outer
// event cannot overwrite what the inner one did.
TEST_F(TutorialServiceTest, AnEventSentFromInsideAStepChangeIsHandledAfterIt) {
    Start(R"({"flows": [
      {"flow": {"flowId": "again", "oneTime": false, "nodes": [
        {"kind": "event", "id": "PopupOpened", "data": {"popupId": "shop_popup"}}, {"kind": "step", "id": "a"},
        {"kind": "event", "id": "NextButtonClicked"}, {"kind": "step", "id": "b"},
        {"kind": "event", "id": "NextButtonClicked", "data": {"id": "done"}}]}},
      {"flow": {"flowId": "bonus", "nodes": [
        {"kind": "event", "id": "PopupOpened", "data": {"popupId": "bonus_popup"}}, {"kind": "step", "id": "x"},
        {"kind": "event", "id": "NextButtonClicked"}]}}]})");
    std::vector<std::string> started, ended;
    service->FlowStarted.Add([&](TutorialService*, const FlowEventArgs& e) { started.push_back(e.flowId); });
    service->FlowEnded.Add([&](TutorialService*, const FlowEventArgs& e) { ended.push_back(e.flowId); });
    std::string sendOn;  // the step whose start sends the next event
    std::function<void()> send;
    // sendOn and send are captured by reference, so each block below changes what this one
    // listener does by assigning to them. A change that brings no new step is passed over, which
    // also keeps the id from being read through null.
    service->StepChanged.Add([&](TutorialService*, const StepChangedEventArgs& e) {
        if (e.newStep && e.newStep->id == sendOn && send) send();
    });

    {
        SCOPED_TRACE("a repeatable flow ended from its own step change");
        sendOn = "b";
        send = [] { Click("done"); };
        Open("shop_popup");
        // This click moves "a" to "b", and the listener answers that change by sending "done"
        // while the click is still being handled. The inner event is taken up afterwards, finds
        // "b" in place and ends the flow, so one outer click completes it.
        Click("");
        EXPECT_FALSE(service->IsTutorialActive());
        EXPECT_TRUE(service->IsFlowCompleted("again"));
        // The repeatable flow keeps its place at the front of the list. If it still counted as
        // running there, no other flow could start.
        EXPECT_FALSE(service->ActiveFlows()[0]->IsRunning());
        EXPECT_EQ(ended, std::vector<std::string>{"again"});
        // It blocks nothing: another flow starts, and the repeatable one runs again after it.
        sendOn.clear();
        Open("bonus_popup");
        EXPECT_EQ(service->CurrentFlowId(), "bonus");
        Click("");
        Open("shop_popup");
        EXPECT_EQ(service->CurrentFlowId(), "again");
        EXPECT_EQ(service->CurrentStepId(), "a");
        Click("");
        Click("done");
        EXPECT_FALSE(service->IsTutorialActive());
    }
    {
        SCOPED_TRACE("a starting step that opens a popup");
        started.clear();
        sendOn = "a";
        send = [] { Open("bonus_popup"); };
        // "bonus" is one-time and done; a new flow waits for the same popup.
        service->OnDestroy();
        Start(R"({"flows": [
          {"flow": {"flowId": "again", "oneTime": false, "nodes": [
            {"kind": "event", "id": "PopupOpened", "data": {"popupId": "shop_popup"}}, {"kind": "step", "id": "a"},
            {"kind": "event", "id": "NextButtonClicked"}, {"kind": "step", "id": "b"},
            {"kind": "event", "id": "NextButtonClicked"}]}},
          {"flow": {"flowId": "other", "nodes": [
            {"kind": "event", "id": "PopupOpened", "data": {"popupId": "bonus_popup"}}, {"kind": "step", "id": "y"},
            {"kind": "event", "id": "NextButtonClicked"}]}}]})");
        // A new service begins without listeners, and those added above went with the old one, so
        // both are hooked up again.
        service->FlowStarted.Add([&](TutorialService*, const FlowEventArgs& e) { started.push_back(e.flowId); });
        service->StepChanged.Add([&](TutorialService*, const StepChangedEventArgs& e) {
            if (e.newStep && e.newStep->id == sendOn && send) send();
        });
        // Entering "a" opens the bonus popup from inside the start of "again". By the time that
        // event is handled "again" is running, so "other" does not start although the popup
        // matches it.
        Open("shop_popup");
        EXPECT_EQ(started, std::vector<std::string>{"again"}) << "one flow runs at a time";
        EXPECT_EQ(service->CurrentStepId(), "a");
        EXPECT_FALSE(service->ActiveFlows()[1]->IsRunning());
        // The listener only sends on "a", so this click is a plain one. Reaching "b" shows that
        // the flow kept its position through the nested event.
        Click("");
        EXPECT_EQ(service->CurrentStepId(), "b") << "the popup opened inside the step did not rewind the flow";
    }
}

TEST_F(TutorialServiceTest, ADamagedProgressRowIsKeptAsideAndTheTutorialStartsOver) {
    // The text is valid JSON and only completedFlows has the wrong type, a number where an array
    // belongs, so the fault appears when the tutorial data is read and not when the JSON is
    // parsed.
    const std::string damaged = R"({"appVersion": "1", "date": "2026-01-01T00:00:00Z", "data": {"completedFlows": 5}})";
    // Written straight to the database before Start, so the service meets the row when it first
    // loads its progress.
    side->db.SetJson(TutorialPersistency::Key, damaged, true);
    Start(kShopFlow);
    EXPECT_TRUE(HasLog("tutorial.data.completedFlows: expected an array", Platform::LogType::Error));
    EXPECT_TRUE(HasLog("its text is kept at", Platform::LogType::Error));
    // The tail of the file name is not fixed, so the file is searched for by its beginning; rfind
    // with position 0 can only match at the start of the name.
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        if (entry.path().filename().string().rfind("tutorial.unreadable-", 0) == 0) kept.push_back(entry.path());
    // An ASSERT, because kept[0] is read next and must exist. One file also means the damaged row
    // was set aside only once.
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0]);
    // The copy has to match character for character, so nothing of the player's old progress is
    // lost or reformatted.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);

    // Starting over: the shop's introduction runs, and its progress replaces the row.
    Open("shop_popup");
    Click("");
    EXPECT_TRUE(service->IsStepCompleted("a"));
    // Reading the progress back after this shows that the damaged row has been replaced by a
    // readable one. Only "a" is listed, because the flow was left while still on "b".
    Restart();
    EXPECT_EQ(service->GetTutorialData().completedSteps, std::vector<std::string>{"a"});
}

TEST_F(TutorialServiceTest, AuthoringFaultsThatKeepAFlowFromRunningAreWarnedAtLoad) {
    struct Case {
        const char* name;
        const char* flows;
        const char* warning;
    };
    // These files can be read and their flows compiled, so the faults are warnings and not errors.
    // Most cases use empty node lists, which keeps the fault under test the only thing to report.
    const Case cases[] = {
        {"two flows with one id",
         R"({"flows": [{"flow": {"flowId": "f", "nodes": []}}, {"flow": {"flowId": "f", "nodes": []}}]})",
         "Tutorial flow \"f\" (flows[1]): another flow has this id already"},
        {"a flow requiring itself", R"({"flows": [{"flow": {"flowId": "f", "requiredFlows": ["f"], "nodes": []}}]})",
         "Tutorial flow \"f\": requires itself"},
        {"a required id naming no flow",
         R"({"flows": [{"flow": {"flowId": "f", "requiredFlows": ["ghost"], "nodes": []}}]})",
         "Tutorial flow \"f\": requires \"ghost\", which names no flow"},
        {"a cycle of required flows",
         R"({"flows": [{"flow": {"flowId": "a", "requiredFlows": ["b"], "nodes": []}},
                       {"flow": {"flowId": "b", "requiredFlows": ["c"], "nodes": []}},
                       {"flow": {"flowId": "c", "requiredFlows": ["a"], "nodes": []}},
                       {"flow": {"flowId": "d", "requiredFlows": ["a"], "nodes": []}}]})",
         "Tutorial flow \"a\": \"a\" requires \"b\" requires \"c\" requires \"a\", a cycle"},
        {"an unknown event name",
         R"({"flows": [{"flow": {"flowId": "f", "nodes": [{"kind": "step", "id": "s"},
                                                         {"kind": "event", "id": "PopupClosed"}]}}]})",
         "Tutorial flow \"f\" nodes[1]: no tutorial event is named \"PopupClosed\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        if (service) service->OnDestroy();
        Start(c.flows);
        EXPECT_TRUE(HasLog(c.warning, Platform::LogType::Warning));
        // The count is strictest for the cycle: "a", "b" and "c" are all in it and "d" leads into
        // it, yet a single line starting from "a" reports it.
        EXPECT_EQ(CountLogs(Platform::LogType::Warning), 1) << "one line per fault";
    }
    ClearLog();
    service->OnDestroy();
    // The counterpart to the cases above: the same checks must stay silent on a flow that has
    // nothing wrong.
    Start(kShopFlow);
    EXPECT_EQ(CountLogs(Platform::LogType::Warning), 0) << "a sound file loads without a word";
}

TEST(TutorialEventDispatcherTest, ListenersRemovedOrAddedDuringADispatchAndNestedDispatches) {
    TutorialEventDispatcher::Clear();
    std::vector<std::string> calls;
    using Action = TutorialEventDispatcher::EventDispatchAction;
    // The lambda names the variable it is initialising. That works because it is captured by
    // reference and read only when the listener is called, after the initialisation is complete.
    Action first = [&](const std::string& type, const TutorialEventData*) {
        calls.push_back("first:" + type);
        TutorialEventDispatcher::RemoveEventListener("e", first);  // removes itself
    };
    Action second = [&](const std::string& type, const TutorialEventData*) {
        calls.push_back("second:" + type);
        TutorialEventDispatcher::RemoveEventListener("e", first);  // removes one not yet called
        // No handle to this listener is kept, so it cannot be removed by itself and stays until
        // Clear. Adding it in the middle of a walk must not make that walk longer.
        TutorialEventDispatcher::AddEventListener("e", Action([&](const std::string&, const TutorialEventData*) {
            calls.push_back("late");
        }));
    };
    Action any = [&](const std::string& type, const TutorialEventData*) { calls.push_back("any:" + type); };
    TutorialEventDispatcher::AddEventListener("e", first);
    TutorialEventDispatcher::AddEventListener("e", second);
    // Listeners for any event are called after the typed ones of the same dispatch, so "any:e"
    // ends the list.
    TutorialEventDispatcher::AddAnyEventListener(any);

    TutorialEventDispatcher::DispatchEvent("e", nullptr);
    // Last to first; "first" was removed before its turn; "late" waits for the next dispatch.
    EXPECT_EQ(calls, (std::vector<std::string>{"second:e", "any:e"}));
    // The listeners hold references to locals of this test while the dispatcher is static, so they
    // have to be gone before those locals are.
    TutorialEventDispatcher::Clear();
}

TEST(TutorialEventDispatcherTest, ATypedDispatchInsideATypedListenerLeavesTheOuterWalkIntact) {
    TutorialEventDispatcher::Clear();
    std::vector<std::string> calls;
    using Action = TutorialEventDispatcher::EventDispatchAction;
    // Walked last to first: "outer-last" dispatches "inner" (with two typed listeners of its
    // own, so its walk overwrites a shared snapshot); "outer-first" must still be called.
    TutorialEventDispatcher::AddEventListener("outer", Action([&](const std::string& type, const TutorialEventData*) {
        calls.push_back("outer-first:" + type);
    }));
    TutorialEventDispatcher::AddEventListener("outer", Action([&](const std::string& type, const TutorialEventData*) {
        calls.push_back("outer-last:" + type);
        // The dispatcher does not queue: the inner dispatch runs to its end before this listener
        // returns. Holding events back until a step change is over is the service's work.
        TutorialEventDispatcher::DispatchEvent("inner", nullptr);
    }));
    for (const char* name : {"inner-a", "inner-b"})
        TutorialEventDispatcher::AddEventListener("inner", Action([&calls, name](const std::string& type, const TutorialEventData*) {
            // The name is captured by value because the loop variable is gone by the time the
            // listener runs; the call list is shared by reference.
            calls.push_back(std::string(name) + ":" + type);
        }));
    Action any = [&](const std::string& type, const TutorialEventData*) { calls.push_back("any:" + type); };
    TutorialEventDispatcher::AddAnyEventListener(any);

    TutorialEventDispatcher::DispatchEvent("outer", nullptr);
    // The inner entries, with their own "any:inner", sit between the two outer listeners. The any
    // listener is called once for each dispatch, so "any:outer" comes only when the outer walk has
    // finished.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-last:outer", "inner-b:inner", "inner-a:inner", "any:inner",
                                               "outer-first:outer", "any:outer"}));
    TutorialEventDispatcher::Clear();
}

TEST(TutorialEventDataTest, PatternsMatchTheirOwnKindOnly) {
    // DataEqual is called on the pattern and given the event that happened. A pattern built
    // without an id accepts any popup, while "shop_popup" accepts only that one.
    PopupOpenedTutorialEventData any, shop("shop_popup");
    PopupOpenedTutorialEventData openedShop("shop_popup"), openedMain("main_popup");
    // Carries the same text as the shop popup on purpose of the check below: comparing ids alone
    // would call them equal, so the kind of event has to be compared too.
    NextButtonClickedTutorialEventData next("shop_popup");
    EXPECT_TRUE(any.DataEqual(&openedMain));
    EXPECT_TRUE(shop.DataEqual(&openedShop));
    EXPECT_FALSE(shop.DataEqual(&openedMain));
    EXPECT_FALSE(shop.DataEqual(&next));
    // Even the pattern that accepts any popup needs an event to compare with; null never matches
    // it.
    EXPECT_FALSE(any.DataEqual(nullptr));
    EmptyTutorialEventData empty;
    EXPECT_TRUE(empty.DataEqual(&empty));
    // Having no fields to compare does not make the empty data a match for everything: another
    // kind is still refused.
    EXPECT_FALSE(empty.DataEqual(&next));
}

}  // namespace
