// The game's analytics events (names, parameter keys, types and order) and the load funnel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/record/SessionData.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/analytics/AppLoadFunnelEventController.h"
#include "shell/analytics/OnlineServicesCore.h"
#include "shell/analytics/RewardResult.h"
#include "shell/analytics/ServicesCoreAnalyticsAdapter.h"
#include "shell/startup/LoadFunnelStep.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/PopupEventArgs.h"
#include "ui/framework/UIPopupLayer.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::Value;
using Zelt::Framework::Services::Analytics::EventData;
using Zelt::Framework::Services::Analytics::Payload;
using Zelt::Framework::Services::Analytics::PayloadValue;

// Records what the game hands to the analytics service.
class RecordingAnalytics : public Zelt::Framework::Services::Analytics::IAnalyticsService {
public:
    // Holds the name and data by value, because TrackCustomEvent receives references that may not
    // outlive the call, while the tests read the events later.
    struct Event {
        std::string name;
        EventData data;
    };
    std::vector<Event> events;
    std::vector<std::string> mmpEvents;
    Payload payload;
    Payload eventPayload;
    // Starts in the first session, where the first-session events are sent; a test sets it to 2 to
    // shut them off.
    int sessionIndex = 1;

    void TrackCustomEvent(const std::string& name, const EventData& data) override { events.push_back({name, data}); }
    void TrackMMPEvent(const std::string& name) override { mmpEvents.push_back(name); }
    void AddToPayload(const std::string& key, PayloadValue value) override {
        // The first value given for a key stays, and a later one for the same key is dropped.
        if (!payload.ContainsKey(key)) payload.Add(key, std::move(value));
    }
    const Payload& GetPayload() const override { return payload; }
    void AddToEventPayload(const std::string& key, PayloadValue value) override { eventPayload.Add(key, std::move(value)); }
    const Payload& GetEventPayload() const override { return eventPayload; }
    Zelt::Framework::Services::Analytics::AnalyticsSettings* GetSettings() const override { return nullptr; }
    // The index is the number of events recorded so far, so it falls back to 0 when a test clears
    // the list.
    int GetEventIndex() const override { return static_cast<int>(events.size()); }
    int GetSessionIndex() const override { return sessionIndex; }
    float GetSessionDuration() const override { return 0; }
    float GetTotalDuration() const override { return 0; }
};

std::vector<std::string> Keys(const EventData& data) {
    std::vector<std::string> keys;
    // Keys are listed in the order the data is walked, so comparing with a fixed list checks the
    // order of the fields as well as their names.
    for (const auto& [key, value] : data) keys.push_back(key);
    return keys;
}

class AnalyticsHandlerServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A new world replaces that of the test before. This has to come before the handler is
        // made, because the handler keeps the Meta context it finds at construction.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        handler = std::make_unique<AnalyticsHandlerService>(&analytics);
        // From here the handler also hears popups opening, through the static event of the popup
        // layer.
        handler->OnInit();
    }
    // Needs at least one recorded event, since back() on an empty vector is undefined. The
    // reference is good until the next event is recorded, as the vector may then move its
    // elements.
    const RecordingAnalytics::Event& Last() { return analytics.events.back(); }

    // Declared before the handler, which holds a pointer to it, so that it is destroyed after the
    // handler.
    RecordingAnalytics analytics;
    std::unique_ptr<AnalyticsHandlerService> handler;
};

TEST_F(AnalyticsHandlerServiceTest, GameEventsCarryTheSessionFieldsInOrder) {
    SessionData data;
    data.sessionGameIndex = 3;
    data.lastScore = 480;
    data.isHighScoreAchieved = true;
    data.duration = 61.5f;
    // Zero on purpose: the end event must still carry the "moves" key and not leave it out as
    // empty.
    data.moves = 0;
    // The start event takes just the game index from the session data and adds the given type;
    // score and duration are set but must not appear.
    handler->SendStartEvent(data, "resume");
    EXPECT_EQ(Last().name, "game_start");
    EXPECT_EQ(Keys(Last().data), (std::vector<std::string>{"g_index", "type"}));
    EXPECT_EQ(Last().data["g_index"].As<std::int32_t>(), 3);
    EXPECT_EQ(Last().data["type"].As<std::string>(), "resume");

    // The same data now yields all its fields, and the type is "end" without being passed in.
    handler->SendEndEvent(data);
    EXPECT_EQ(Last().name, "game_end");
    EXPECT_EQ(Keys(Last().data),
              (std::vector<std::string>{"g_index", "score", "is_highscore", "duration", "moves", "type"}));
    EXPECT_EQ(Last().data["score"].As<std::int32_t>(), 480);
    EXPECT_TRUE(Last().data["is_highscore"].As<bool>());
    EXPECT_EQ(Last().data["duration"].As<float>(), 61.5f);
    EXPECT_EQ(Last().data["type"].As<std::string>(), "end");
}

TEST_F(AnalyticsHandlerServiceTest, EconomyTaskBoxAndRewardEvents) {
    handler->SendEconEarnEvent("gold", "shop", 25, "pack_1");
    EXPECT_EQ(Last().name, "econ_earn");
    EXPECT_EQ(Keys(Last().data), (std::vector<std::string>{"currency", "type", "item_id", "amount"}));
    EXPECT_EQ(Last().data["amount"].As<std::int32_t>(), 25);
    handler->SendEconSpendEvent("energy", "energy_refill", 1, "energy");
    EXPECT_EQ(Last().name, "econ_spend");

    AnalyticsHandlerService::Rewards rewards;
    rewards.Add("gold", 100);
    rewards.Add("star", 2.5);
    // The rewards travel as one JSON text, not as nested data. Amounts are written as floating
    // point numbers, so 100 becomes 100.0 and 2.5 stays 2.5.
    handler->SendTaskCompleteEvent("task_1", "set_a", rewards);
    EXPECT_EQ(Last().name, "task_complete");
    EXPECT_EQ(Keys(Last().data), (std::vector<std::string>{"task_id", "type", "rewards"}));
    EXPECT_EQ(Last().data["rewards"].As<std::string>(), R"({"gold":100.0,"star":2.5})");
    // Without rewards the field is still sent, as an empty JSON object.
    handler->SendBoxOpenEvent("chest_2", "daily_reward_chest", AnalyticsHandlerService::Rewards{});
    EXPECT_EQ(Last().name, "box_open");
    EXPECT_EQ(Last().data["rewards"].As<std::string>(), "{}");
    handler->SendDailyRewardEvent(4);
    EXPECT_EQ(Last().name, "daily_reward");
    EXPECT_EQ(Last().data["reward_id"].As<std::int32_t>(), 4);
    RewardResult opened;
    opened.currencies.Add("gem", 3);
    // This overload takes the currencies out of a whole reward result: 3 gems become {"gem":3.0},
    // in the same form as the other overload.
    handler->SendBoxOpenEvent("chest_0", "set_a", opened);
    EXPECT_EQ(Last().name, "box_open");
    EXPECT_EQ(Keys(Last().data), (std::vector<std::string>{"box_id", "type", "rewards"}));
    EXPECT_EQ(Last().data["rewards"].As<std::string>(), R"({"gem":3.0})");
    handler->SendBoxOpenEvent("chest_1", "set_a", RewardResult{});
    EXPECT_EQ(Last().data["rewards"].As<std::string>(), "{}");
}

TEST_F(AnalyticsHandlerServiceTest, LevelUpIsFollowedByTheMilestoneOfTheLevelJustCompleted) {
    struct Case {
        int currentLevel;  // 0: no player level yet
        std::vector<std::string> milestones;
    };
    // The milestone belongs to the level below the current one: 3 reports 2 and 6 reports 5. Level
    // 7 would report 6, which is not a listed milestone, and with no level there is none to
    // report.
    const Case cases[] = {{3, {"level_completed_2"}}, {6, {"level_completed_5"}}, {7, {}}, {0, {}}};
    for (const auto& c : cases) {
        // Each case gets its own world, so that no level is left over and the last case really has
        // none. The fixture's handler was made with an earlier Meta context, which is why a new
        // one is built below.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        if (c.currentLevel > 0) Contexts::sharedInstance().meta->SetPlayerLevel(c.currentLevel);
        AnalyticsHandlerService fresh(&analytics);  // reads the Meta context it was made with
        analytics.events.clear();
        analytics.mmpEvents.clear();
        fresh.SendLevelUp();
        // The level_up event is expected once in every case, even with no player level; only the
        // milestone depends on the level.
        ASSERT_EQ(analytics.events.size(), 1u) << c.currentLevel;
        EXPECT_EQ(analytics.events[0].name, "level_up");
        EXPECT_EQ(analytics.events[0].data.Count(), 0);
        EXPECT_EQ(analytics.mmpEvents, c.milestones) << c.currentLevel;
    }
}

TEST_F(AnalyticsHandlerServiceTest, LevelMilestonesGoToAttributionOnlyWhenListed) {
    // Here the number passed is the completed level itself, with nothing subtracted: 2 gives
    // level_completed_2, the same milestone that SendLevelUp sends at level 3.
    for (int level : {1, 2, 5, 6, 1000, 1001}) handler->SendLevelCompleteEvent(level);
    EXPECT_EQ(analytics.mmpEvents,
              (std::vector<std::string>{"level_completed_2", "level_completed_5", "level_completed_1000"}));
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(AnalyticsHandlerServiceTest, FirstSessionEventsOnlyInTheFirstSession) {
    // Raised through the popup layer and not by calling the handler, so this also shows that it is
    // listening. The event type is the popup's id with "_open" added.
    Zelt::UI::UIPopupLayer::OnPopupOpen.Invoke(nullptr, Zelt::UI::PopupEventArgs{"main_popup"});
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(Last().name, "ftue");
    EXPECT_EQ(Last().data["type"].As<std::string>(), "main_popup_open");
    // Changed after the handler was made, so the session index has to be read at each send and not
    // remembered from the start.
    analytics.sessionIndex = 2;
    handler->OnPopupOpen("ingame_popup");
    handler->SendFTUEEvent("play_clicked");
    EXPECT_EQ(analytics.events.size(), 1u);

    // Back in the first session, so that only the missing listener can keep the count at 1. Left
    // at 2, the session check would hide a handler that still listens.
    analytics.sessionIndex = 1;
    handler->OnDestroy();  // no longer listening
    Zelt::UI::UIPopupLayer::OnPopupOpen.Invoke(nullptr, Zelt::UI::PopupEventArgs{"shop_popup"});
    EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(AnalyticsHandlerServiceTest, GoldPayloadAndEnergyTimerReadTheMetaContext) {
    handler->SetPayloads();
    ASSERT_TRUE(analytics.payload.ContainsKey("gold_amt"));
    // The payload stores a function, and the second pair of brackets calls it. Each call looks up
    // gold afresh, so it gives 0 now and 75 once the entity exists, without another SetPayloads.
    EXPECT_EQ(analytics.payload["gold_amt"]().As<double>(), 0.0);  // no gold yet
    MetaEntity* gold = Contexts::sharedInstance().meta->CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(75);
    EXPECT_EQ(analytics.payload["gold_amt"]().As<double>(), 75.0);

    // Zero stands for "nothing to wait for" in two cases: no energy entity at all, and, further
    // down, one without a recharge component.
    EXPECT_EQ(handler->GetRemainingTimerForNewLife(), 0.0f);
    MetaEntity* energy = Contexts::sharedInstance().meta->CreateEntity();
    energy->AddUniqueId("energy");
    EXPECT_EQ(handler->GetRemainingTimerForNewLife(), 0.0f);
    // The remaining time is the second value less the first: 600 - 100 = 500.
    energy->AddCurrencyRecharge(100, 600);
    EXPECT_EQ(handler->GetRemainingTimerForNewLife(), 500.0f);
}

class LoadFunnelTest : public AnalyticsHandlerServiceTest {};

TEST_F(LoadFunnelTest, StepsWaitForTheServicesAndLeaveOnePerFrameWithTheirOwnTimes) {
    auto* controller = Spawn<AppLoadFunnelEventController>("Boot");
    EXPECT_EQ(AppLoadFunnelEventController::Instance(), controller);
    controller->AddStep("InitializeAppStartupState");
    // No frame has run since the step was added, so this is the frame the step must report later,
    // however long it waits.
    int firstFrame = Platform::Time::frameCount();
    StepFrames(30);  // waiting for consent
    controller->AddStep("InitializeAppServicesStartupState");
    EXPECT_TRUE(analytics.events.empty());

    // Both steps are waiting by now. Giving the controller its service releases them in the order
    // they were added, one in each of the next two frames.
    controller->OnServicesInitialized(&analytics);
    StepFrames(1);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(Last().name, "load_funnel");
    EXPECT_EQ(Keys(Last().data), (std::vector<std::string>{"step", "duration", "frame"}));
    EXPECT_EQ(Last().data["step"].As<std::string>(), "InitializeAppStartupState");
    EXPECT_EQ(Last().data["frame"].As<std::int32_t>(), firstFrame);
    StepFrames(1);
    ASSERT_EQ(analytics.events.size(), 2u);
    // The step was added 30 frames after the first and leaves two frames later still, yet it
    // reports the frame it was added in.
    EXPECT_EQ(Last().data["frame"].As<std::int32_t>(), firstFrame + 30);
    // Further frames show that a step, once sent, is not sent again.
    StepFrames(3);
    EXPECT_EQ(analytics.events.size(), 2u);
    // Destroying takes effect at once, so the static instance must already be cleared on the next
    // line, without a frame in between.
    Platform::Object::DestroyImmediate(controller->gameObject());
    EXPECT_EQ(AppLoadFunnelEventController::Instance(), nullptr);
}

// A reset destroys the controller without OnDestroy: the step of the next run must not reach it.
TEST_F(LoadFunnelTest, AnEngineResetForgetsTheController) {
    Spawn<AppLoadFunnelEventController>("Boot");
    Platform::Engine::Reset();
    EXPECT_EQ(AppLoadFunnelEventController::Instance(), nullptr);
    // There is no controller to take this step, and the call must cope with that. A pointer kept
    // from before the reset would be used here after its object was gone.
    AddLoadFunnelStep("InitializeGameServicesStartupState");
}

TEST_F(LoadFunnelTest, TheCoreAdapterStartsTheServicesAndIgnoresEvents) {
    // The state of the services is static, so it is put back first; otherwise an earlier start
    // could make this one look done.
    OnlineServicesCore::Reset();
    int raised = 0;
    ServicesCoreAnalyticsAdapter::OnInitialized().Add([&] { ++raised; });
    ServicesCoreAnalyticsAdapter adapter(nullptr);
    adapter.Initialize(&analytics);
    // Gives the start of the services frames to finish before their state is read.
    StepFrames(2);
    EXPECT_EQ(OnlineServicesCore::State(), ServicesInitializationState::Initialized);
    EXPECT_EQ(raised, 1);
    // The adapter was given the recording service to start with, but events sent through the
    // adapter must not arrive there.
    adapter.TrackCustomEvent("x", {}, {}, {});
    adapter.TrackMMPEvent("y");
    EXPECT_TRUE(analytics.events.empty());
    // The callback refers to the local variable `raised` while the event is static. Left in place,
    // it would write to a dead variable the next time the event is raised.
    ServicesCoreAnalyticsAdapter::OnInitialized().Clear();
}

}  // namespace
