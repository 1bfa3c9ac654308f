// Tutorial flows end to end on the service: compiling, starting on an event, stepping, the
// analytics of finished steps, progress on a real store across a restart, required flows,
// disabling, and dispatch while listeners come and go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/hub/MonoService.h"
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

struct RecordingTutorialAnalytics : ITutorialAnalytics {
    std::vector<std::tuple<std::string, std::string, int>> steps;
    void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId, int index) override {
        steps.emplace_back(flowId, stepId, index);
    }
};

// One run of the program's save side over the fixture's data directory.
struct SaveSide {
    Mono::MonoService mono;
    DatabaseService db;
    std::unique_ptr<CorePersistenceService> core;
    std::unique_ptr<SaveService> save;
    SaveSide() {
        mono.OnInit();
        db.OnInit();
        core = std::make_unique<CorePersistenceService>(db);
        core->OnInit();
        save = std::make_unique<SaveService>(&db, core.get(), &mono);
        save->OnInit();
        save->SetGameLaunched(true);
    }
    ~SaveSide() {
        save->OnDestroy();
        core->OnDestroy();
        db.OnDestroy();
        mono.OnDestroy();
    }
};

SaveSide* currentSide = nullptr;
SaveService* CurrentSave() { return currentSide ? currentSide->save.get() : nullptr; }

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
        TutorialEventDispatcher::Clear();
        side = std::make_unique<SaveSide>();
        currentSide = side.get();
    }
    void TearDown() override {
        if (service) service->OnDestroy();
        service.reset();
        currentSide = nullptr;
        side.reset();
        TutorialEventDispatcher::Clear();
        EngineFixture::TearDown();
    }

    void Start(const char* flows) {
        if (flows) Platform::Resources::SetMemory(TutorialFlows::ResourcePath, flows);
        analytics = std::make_shared<RecordingTutorialAnalytics>();
        service = std::make_unique<TutorialService>(std::make_shared<TutorialPersistency>(&CurrentSave), analytics);
        service->OnInit();
    }
    void Restart() {
        service->OnDestroy();
        service.reset();
        currentSide = nullptr;
        side.reset();
        side = std::make_unique<SaveSide>();
        currentSide = side.get();
        Start(nullptr);
    }

    static void Open(const std::string& popup) { TutorialEvents::PopupOpened.SendEvent(PopupOpenedTutorialEventData(popup)); }
    static void Click(const std::string& id) { TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData(id)); }

    std::unique_ptr<SaveSide> side;
    std::shared_ptr<RecordingTutorialAnalytics> analytics;
    std::unique_ptr<TutorialService> service;
};

TEST_F(TutorialServiceTest, AFlowRunsThroughItsStepsAndIsRecordedOnTheStore) {
    Start(kShopFlow);
    ASSERT_EQ(service->ActiveFlows().size(), 1u);
    const auto& flow = *service->ActiveFlows()[0];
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
    EXPECT_TRUE(HasLog("Tutorial started before tutorial panel initialization!"));

    Click("whatever");
    EXPECT_EQ(service->CurrentStepId(), "b");
    Click("not done");
    EXPECT_EQ(service->CurrentStepId(), "b");
    Click("done");
    EXPECT_FALSE(service->IsTutorialActive());

    using Step = std::tuple<std::string, std::string, int>;
    EXPECT_EQ(analytics->steps, (std::vector<Step>{{"shop_intro", "a", 0}, {"shop_intro", "b", 1}}));
    EXPECT_TRUE(service->IsStepCompleted("a"));
    EXPECT_TRUE(service->IsStepCompleted("b"));
    EXPECT_TRUE(service->IsFlowCompleted("shop_intro"));
    EXPECT_TRUE(service->ActiveFlows().empty());  // a one-time flow leaves the list

    // Flushed with every change: a new program run reads it and does not load the flow again.
    Restart();
    EXPECT_TRUE(service->IsFlowCompleted("shop_intro"));
    EXPECT_EQ(service->GetTutorialData().completedSteps, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(service->ActiveFlows().empty());
    Open("shop_popup");
    EXPECT_FALSE(service->IsTutorialActive());
}

TEST_F(TutorialServiceTest, PatternsRequiredFlowsAndRepeatableFlows) {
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
    Click("");
    EXPECT_FALSE(service->IsTutorialActive());
    ASSERT_EQ(service->ActiveFlows().size(), 2u);  // not one-time: it stays

    Open("anything");
    EXPECT_EQ(service->CurrentFlowId(), "second");
    Click("");
    Open("again");
    EXPECT_EQ(service->CurrentFlowId(), "first");  // runs again
}

TEST_F(TutorialServiceTest, DisablingWithoutAPanelStoresTheFlagAndReEnablingStartsOver) {
    Start(kShopFlow);
    Open("shop_popup");
    ASSERT_EQ(service->CurrentStepId(), "a");

    service->IsEnabled(false);
    EXPECT_FALSE(service->IsTutorialActive());
    Open("shop_popup");
    EXPECT_FALSE(service->IsTutorialActive());

    service->IsEnabled(true);
    Open("shop_popup");
    EXPECT_EQ(service->CurrentStepId(), "a");
}

TEST_F(TutorialServiceTest, TheDeveloperCommandStoresThePreferenceEvenWithoutAService) {
    TutorialService::DisableTutorial();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(TutorialService::DisabledPreferenceKey), 1);
    TutorialService::NextTutorialStep();  // nothing runs: nothing happens
    Platform::PlayerPrefs::DeleteKey(TutorialService::DisabledPreferenceKey);
}

TEST_F(TutorialServiceTest, TheStoredPreferenceSwitchesTheTutorialOffFromTheStart) {
    Platform::PlayerPrefs::SetInt(TutorialService::DisabledPreferenceKey, 1);
    Start(kShopFlow);
    EXPECT_FALSE(service->IsEnabled());
    Open("shop_popup");
    EXPECT_FALSE(service->IsTutorialActive());
    Platform::PlayerPrefs::DeleteKey(TutorialService::DisabledPreferenceKey);
}

TEST_F(TutorialServiceTest, NextStepOnAFlowThatIsNotRunningDoesNothing) {
    Start(kShopFlow);
    service->GoToNextStep();
    EXPECT_FALSE(service->IsTutorialActive());
    Open("shop_popup");
    service->GoToNextStep();
    EXPECT_EQ(service->CurrentStepId(), "b");
    service->GoToNextStep();  // past the last step: the flow ends
    service->GoToNextStep();  // and further calls read nothing
    EXPECT_EQ(service->CurrentStepId(), std::nullopt);
}

TEST_F(TutorialServiceTest, CheckpointsAreStoredAndRestored) {
    Start(R"({"flows": [{"flow": {"flowId": "f", "nodes": [
        {"kind": "event", "id": "PopupOpened"}, {"kind": "step", "id": "one"},
        {"kind": "event", "id": "NextButtonClicked"}, {"kind": "step", "id": "two", "isCheckpoint": true},
        {"kind": "event", "id": "NextButtonClicked"}]}}]})");
    Open("x");
    Click("");
    EXPECT_EQ(service->GetTutorialData().checkpoint.stepId, "two");
    Restart();
    service->LoadCheckpoint();
    EXPECT_EQ(service->CurrentFlowId(), "f");
    EXPECT_EQ(service->CurrentStepId(), "two");
}

TEST_F(TutorialServiceTest, AMissingOrMalformedFlowsFileIsAClearErrorAndNothingRuns) {
    struct Case {
        const char* text;
        const char* expected;
    };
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
        Platform::Resources::RemoveMemory(TutorialFlows::ResourcePath);
        ClearLog();
        if (service) service->OnDestroy();
        Start(c.text);
        EXPECT_TRUE(HasLog(c.expected, Platform::LogType::Error));
        EXPECT_TRUE(service->ActiveFlows().empty());
        Open("shop_popup");
        EXPECT_FALSE(service->IsTutorialActive());
    }
}

TEST(TutorialEventDispatcherTest, ListenersRemovedOrAddedDuringADispatchAndNestedDispatches) {
    TutorialEventDispatcher::Clear();
    std::vector<std::string> calls;
    using Action = TutorialEventDispatcher::EventDispatchAction;
    Action second;
    Action first = [&](const std::string& type, const TutorialEventData*) {
        calls.push_back("first:" + type);
        TutorialEventDispatcher::RemoveEventListener("e", first);  // removes itself
    };
    second = [&](const std::string& type, const TutorialEventData*) {
        calls.push_back("second:" + type);
        TutorialEventDispatcher::RemoveEventListener("e", first);  // removes one not yet called
        TutorialEventDispatcher::AddEventListener("e", Action([&](const std::string&, const TutorialEventData*) {
            calls.push_back("late");
        }));
        if (type == "e") TutorialEventDispatcher::DispatchEvent("nested", nullptr);
    };
    Action any = [&](const std::string& type, const TutorialEventData*) { calls.push_back("any:" + type); };
    TutorialEventDispatcher::AddEventListener("e", first);
    TutorialEventDispatcher::AddEventListener("e", second);
    TutorialEventDispatcher::AddAnyEventListener(any);

    TutorialEventDispatcher::DispatchEvent("e", nullptr);
    // Last to first; the nested dispatch keeps its own snapshot; "first" was removed before its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"second:e", "any:nested", "any:e"}));
    TutorialEventDispatcher::Clear();
}

TEST(TutorialEventDataTest, PatternsMatchTheirOwnKindOnly) {
    PopupOpenedTutorialEventData any, shop("shop_popup");
    PopupOpenedTutorialEventData openedShop("shop_popup"), openedMain("main_popup");
    NextButtonClickedTutorialEventData next("shop_popup");
    EXPECT_TRUE(any.DataEqual(&openedMain));
    EXPECT_TRUE(shop.DataEqual(&openedShop));
    EXPECT_FALSE(shop.DataEqual(&openedMain));
    EXPECT_FALSE(shop.DataEqual(&next));
    EXPECT_FALSE(any.DataEqual(nullptr));
    EmptyTutorialEventData empty;
    EXPECT_TRUE(empty.DataEqual(&empty));
    EXPECT_FALSE(empty.DataEqual(&next));
}

}  // namespace
