// The analytics fan-out: event index, payload order and evaluation, adapter failures and the
// sessions kept on the core record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "framework/hub/MonoService.h"
#include "framework/logging/Dbg.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/SessionManager.h"
#include "framework/settings/CoreSettings.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "tests/framework/services/analytics/AnalyticsTestDoubles.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using namespace Zelt::Framework::Services::Analytics;
using AnalyticsTest::FixedAtt;
using AnalyticsTest::MemoryCoreRecord;
using AnalyticsTest::RecordingAdapter;
using Platform::DateTime;
using Platform::TimeSpan;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Runs AnalyticsService against an in-memory record, a fixed tracking status and two recording
// adapters, under a clock that tests move by hand. An event goes from the service to the adapters
// in list order, and both adapters write into one shared list, which makes the order between them
// visible. Tests seed the record first and then call Make or Started, so that the stored index and
// session values are there when the service first reads them. The service holds references to the
// record, the tracking double and the hub, so it is the first thing released.
class AnalyticsServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The clock stands still until a test advances it. That is what lets the tests compare a
        // stored save time with DateTime::Now() for exact equality.
        wall = std::make_shared<Platform::ManualWallClock>(DateTime(2026, 3, 1, 12, 0, 0).Ticks(), TimeSpan(1, 0, 0));
        scopedClock.emplace(wall);
        hub = std::make_shared<Mono::MonoService>();
        // The adapters keep a raw pointer to `order`, so the list must live at least as long as
        // they do; it is declared before them and therefore destroyed after them.
        first = std::make_shared<RecordingAdapter>("first", &order);
        second = std::make_shared<RecordingAdapter>("second", &order);
    }
    void TearDown() override {
        // The service was built with a reference to *hub, so it must go before the hub does. The
        // manual clock stays installed until both are gone.
        service.reset();
        hub.reset();
        scopedClock.reset();
        // The flag is static, so a test that switches logging on would otherwise leave it on for
        // the tests that follow.
        Zelt::Framework::Utils::Dbg::isLoggable = false;
        EngineFixture::TearDown();
    }
    // Builds the service without running OnInit, so a test can register payload entries or look at
    // the state before the start. A second call constructs the new service before the old one is
    // released, so both exist for a moment unless the test resets `service` first.
    AnalyticsService& Make() {
        service = std::make_unique<AnalyticsService>(record, att, *hub,
                                                     std::vector<std::shared_ptr<IAnalyticsAdapter>>{first, second});
        return *service;
    }
    // `service` is already set when OnInit runs, so a test can still inspect the service after a
    // start that throws.
    AnalyticsService& Started() {
        Make().OnInit();
        return *service;
    }
    // Puts the last save the given number of seconds before the current clock time. A small value
    // makes start-up continue the stored session and send no "login"; a value above 1200 opens a
    // new session.
    void StoreLastSave(double secondsAgo) {
        record.Set(SessionManager::LAST_SESSION_SAVE, DateTime::Now().AddSeconds(-secondsAgo));
    }
    // Returns -1 for an absent key, so a missing entry cannot pass for a stored 0.
    int Stored(const char* key) { return record.Get<int>(key, -1); }
    // Collects the keys in iteration order without calling the value functions, so the result
    // shows the order of registration.
    std::vector<std::string> EventPayloadKeys() const {
        std::vector<std::string> keys;
        for (const auto& [k, v] : service->GetEventPayload()) keys.push_back(k);
        return keys;
    }

    std::shared_ptr<Platform::ManualWallClock> wall;
    std::optional<Platform::ScopedWallClock> scopedClock;
    std::shared_ptr<Mono::MonoService> hub;
    MemoryCoreRecord record;
    FixedAtt att;
    std::vector<std::string> order;
    std::shared_ptr<RecordingAdapter> first, second;
    std::unique_ptr<AnalyticsService> service;
};

TEST_F(AnalyticsServiceTest, EveryAdapterGetsEachCallInListOrder) {
    Started();
    // Start-up on an empty record has already logged the Initialize calls and the "login" event;
    // clearing leaves only the two calls under test.
    order.clear();
    service->TrackCustomEvent("a", {});
    service->TrackMMPEvent("m");
    // The fan-out goes call by call, not adapter by adapter: "a" reaches both adapters before "m"
    // reaches either.
    EXPECT_THAT(order, ElementsAre("first.a", "second.a", "first.mmp.m", "second.mmp.m"));
    EXPECT_EQ(first->initializedWith, service.get());
}

TEST_F(AnalyticsServiceTest, CustomEventsCountFromTheStoredIndexAndMmpEventsDoNot) {
    record.Set(AnalyticsService::EVENT_INDEX, 41);
    StoreLastSave(5);  // no "login" at start-up
    Started();
    EXPECT_EQ(service->GetEventIndex(), 41);

    EventData data;
    data.Add("amount", 3);
    // Trace from the stored 41: "with_data" carries 41 and moves the index to 42, "empty" carries
    // 42 and moves it to 43, and the MMP event leaves it at 43. An event without data counts like
    // any other.
    service->TrackCustomEvent("with_data", data);
    service->TrackCustomEvent("empty", {});
    service->TrackMMPEvent("mmp_only");

    // The index an event carries is the one before its own increase.
    ASSERT_EQ(first->events.size(), 2u);
    EXPECT_EQ(*first->events[0].Payload("event_index"), Platform::Value(41));
    EXPECT_EQ(*first->events[1].Payload("event_index"), Platform::Value(42));
    EXPECT_EQ(service->GetEventIndex(), 43);
    EXPECT_EQ(Stored(AnalyticsService::EVENT_INDEX), 43);
}

TEST_F(AnalyticsServiceTest, TheIndexStopsAtTheLargestInt) {
    // One more increase from here would overflow a signed int, which is undefined behaviour in
    // C++, so the index has to stay where it is.
    record.Set(AnalyticsService::EVENT_INDEX, INT_MAX);
    Make();
    service->TrackCustomEvent("x", {});
    EXPECT_EQ(service->GetEventIndex(), INT_MAX);
}

TEST_F(AnalyticsServiceTest, AFailingAdapterStopsTheFanOutAndTheIndex) {
    Make();
    // The adapter writes to `order` before it throws, so "first.bad" appears although the call
    // failed, while the second adapter is not reached.
    first->throwOn = "bad";
    EXPECT_THROW(service->TrackCustomEvent("bad", {}), Platform::InvalidOperationException);
    EXPECT_THAT(order, ElementsAre("first.bad"));
    // 1 is the index on an empty record; the increase comes after the fan-out, so the exception
    // skips it.
    EXPECT_EQ(service->GetEventIndex(), 1);
    // Passes when the entry is absent and also when it holds 1, so the test does not depend on
    // whether the service stores the starting value on its first read.
    EXPECT_FALSE(record.Has(AnalyticsService::EVENT_INDEX) && Stored(AnalyticsService::EVENT_INDEX) != 1);
}

TEST_F(AnalyticsServiceTest, EventPayloadKeepsRegistrationOrderAfterEarlierEntries) {
    Platform::Resources::SetMemory("ZeltCoreSettings", R"({"buildNumber": "42"})");
    Make();
    // What the user service registers before the analytics service starts.
    service->AddToEventPayload("user_id", [] { return Platform::Value("u"); });
    service->OnInit();
    // "user_id" leads because it was registered before OnInit; the service appends its own entries
    // behind whatever is already there. Adapters pass this order on, so moving a registration
    // changes what is sent.
    EXPECT_THAT(EventPayloadKeys(),
                ElementsAre("user_id", "event_index", "app_name", "app_version", "bundle_id", "build_no", "platform",
                            "is_prod", "att_status", "local_timestamp", "utc_timestamp", "user_tz", "session_index",
                            "session_time", "total_duration"));
    const auto& payload = service->GetEventPayload();
    // The payload maps a key to a function, so At() finds the reader and the second pair of
    // parentheses runs it. The build number is text in the asset and comes out as the integer 42.
    EXPECT_EQ(payload.At("build_no")(), Platform::Value(42));
    EXPECT_EQ(payload.At("platform")(), Platform::Value("android"));
    EXPECT_EQ(payload.At("is_prod")(), Platform::Value(true));
    EXPECT_EQ(payload.At("att_status")(), Platform::Value("AUTHORIZED"));
    EXPECT_EQ(payload.At("app_version")(), Platform::Value(Platform::Application::version()));
}

TEST_F(AnalyticsServiceTest, BuildNumberThatIsNotAWholeNumberReadsAsZero) {
    // Four ways to miss a whole number: no digits, a trailing letter, a fraction, and a value far
    // above the largest 32-bit int, 2147483647.
    for (const char* text : {"", "12a", "1.5", "99999999999"}) {
        Platform::Resources::SetMemory("ZeltCoreSettings", std::string(R"({"buildNumber": ")") + text + "\"}");
        // The settings are a shared instance, so it is dropped in each pass; otherwise a later
        // pass would still see the text of an earlier one.
        Zelt::Framework::Core::CoreSettings::ResetInstance();
        Platform::Resources::UnloadAll();
        Started();
        EXPECT_EQ(service->GetEventPayload().At("build_no")(), Platform::Value(0)) << text;
    }
}

TEST_F(AnalyticsServiceTest, PayloadValuesAreReadAtEverySend) {
    Started();
    double gold = 10;
    // `gold` is captured by reference, so the change from 10 to 25 is seen by the second send
    // without a new registration.
    service->AddToPayload("gold_amt", [&gold] { return Platform::Value(gold); });
    service->TrackCustomEvent("a", {});
    gold = 25;
    wall->Advance(TimeSpan::FromSeconds(90));
    service->TrackCustomEvent("b", {});
    ASSERT_EQ(first->events.size(), 3u);  // "login", a, b
    // This is the user payload, where gold_amt is the only entry and so sits at position 0.
    EXPECT_EQ(first->events[1].payload[0].second, Platform::Value(10.0));
    EXPECT_EQ(first->events[2].payload[0].second, Platform::Value(25.0));
    const auto t1 = first->events[1].Payload("utc_timestamp")->As<DateTime>();
    const auto t2 = first->events[2].Payload("utc_timestamp")->As<DateTime>();
    // The timestamps follow the manual clock, so the difference is exactly the 90 seconds it was
    // advanced.
    EXPECT_EQ((t2 - t1).TotalSeconds(), 90.0);
}

TEST_F(AnalyticsServiceTest, TheFirstRegistrationOfAKeyWinsAndTheSecondIsNotLogged) {
    // The "Payload added" lines are debug output, so logging must be on before the first
    // registration.
    Zelt::Framework::Utils::Dbg::isLoggable = true;
    Make();
    service->AddToPayload("gold_amt", [] { return Platform::Value(1.0); });
    service->AddToPayload("gold_amt", [] { return Platform::Value(2.0); });
    service->AddToEventPayload("k", [] { return Platform::Value("first"); });
    service->AddToEventPayload("k", [] { return Platform::Value("second"); });
    EXPECT_EQ(service->GetPayload().At("gold_amt")(), Platform::Value(1.0));
    EXPECT_EQ(service->GetEventPayload().At("k")(), Platform::Value("first"));
    int logged = 0;
    // Counts matching lines because HasLog would be satisfied by one line and could not reveal a
    // second.
    for (const auto& line : LogTexts())
        if (line.find("Payload added=> [gold_amt") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);
    EXPECT_TRUE(HasLog("Event Payload added=> [k first]"));
}

// Seconds since the stored last save -> whether a new session ("login") starts.
struct ReturnCase {
    double secondsAway;
    bool newSession;
};

TEST_F(AnalyticsServiceTest, ANewSessionStartsOnlyAfterMoreThanTheThreshold) {
    // The limit itself still belongs to the old session: after 1200.0 seconds the index stays 4
    // and the time 30.5, and after 1200.001 seconds they become 5 and 0.
    const ReturnCase cases[] = {{0, false}, {1200.0, false}, {1200.001, true}, {86400, true}};
    for (const auto& c : cases) {
        // The cases share one fixture, so the record and the first adapter's events are emptied in
        // each pass; a "login" left from an earlier case would spoil the comparison of names.
        record.values.clear();
        first->events.clear();
        record.Set(SessionManager::SESSION_INDEX, 4);
        // 30.5 has an exact binary form, so the float can be compared with EXPECT_EQ after its
        // trip through the record.
        record.Set(SessionManager::SESSION_TIME, 30.5f);
        StoreLastSave(c.secondsAway);
        Started();
        SCOPED_TRACE(c.secondsAway);
        EXPECT_EQ(service->GetSessionIndex(), c.newSession ? 5 : 4);
        EXPECT_EQ(service->GetSessionDuration(), c.newSession ? 0.f : 30.5f);
        EXPECT_EQ(first->EventNames(), c.newSession ? std::vector<std::string>{"login"} : std::vector<std::string>{});
        // The old service is released here so that it is gone before the next pass empties and
        // seeds the record.
        service.reset();
    }
}

TEST_F(AnalyticsServiceTest, AFirstStartOpensSessionOneWithLoginAndDeviceFacts) {
    Started();
    ASSERT_EQ(first->EventNames(), std::vector<std::string>{"login"});
    std::vector<std::string> keys;
    for (const auto& [k, v] : first->events[0].data) keys.push_back(k);
    // The device facts travel in the event's own data, while the session index checked below comes
    // from the event payload.
    EXPECT_THAT(keys, ElementsAre("battery_level", "battery_status", "device_model", "device_type",
                                  "device_unique_identifier", "graphics_memory_size", "operating_system",
                                  "system_memory_size"));
    EXPECT_EQ(*first->events[0].Payload("session_index"), Platform::Value(1));
    EXPECT_EQ(Stored(SessionManager::SESSION_INDEX), 1);
    // The start itself saves the session, so the save time equals the current time without any
    // pause.
    EXPECT_EQ(record.Get<DateTime>(SessionManager::LAST_SESSION_SAVE, DateTime()), DateTime::Now());
}

TEST_F(AnalyticsServiceTest, FramesAddScaledPlayTimeAndAPauseOfTenMinutesKeepsTheSession) {
    Started();
    // The frames add up as 60 at full scale for 1.0 second and 60 at half scale for 0.5, which
    // gives 1.5 seconds at a step of 1/60. The tolerance covers the rounding of many small float
    // additions.
    StepFrames(60);
    Platform::Time::timeScale(0.5f);
    StepFrames(60);
    Platform::Time::timeScale(1.f);
    auto* session = service->GetSessionManager();
    EXPECT_NEAR(session->sessionTime, 1.5f, 1e-3f);
    EXPECT_NEAR(session->totalDuration, 1.5f, 1e-3f);

    const float before = session->sessionTime;
    session->OnPause(true);
    EXPECT_EQ(record.Get<float>(SessionManager::SESSION_TIME, -1.f), before);
    // 600 seconds is below the 1200 second limit, so the session goes on, and the time away is not
    // added to the play time.
    wall->Advance(TimeSpan::FromSeconds(600));
    session->OnPause(false);
    EXPECT_EQ(service->GetSessionIndex(), 1);
    EXPECT_EQ(session->sessionTime, before);
    EXPECT_EQ(first->EventNames(), std::vector<std::string>{"login"});

    // A longer absence opens session two on resume.
    session->OnPause(true);
    // The absence is measured from the pause just before, which stored a fresh save time; the
    // earlier 600 seconds do not count towards it.
    wall->Advance(TimeSpan::FromSeconds(1201));
    session->OnPause(false);
    EXPECT_EQ(service->GetSessionIndex(), 2);
    EXPECT_EQ(session->sessionTime, 0.f);
}

TEST_F(AnalyticsServiceTest, TheHubsPauseSavesTheSessionAndDestroySavesItToo) {
    Started();
    // Moves the clock away from the save made at start-up; without this the check below would pass
    // even if the pause saved nothing.
    wall->Advance(TimeSpan::FromSeconds(30));
    Platform::Engine::QueuePause(true);
    // The pause is only queued, so a frame has to run before it reaches the session by way of the
    // hub.
    StepFrames(1);
    EXPECT_EQ(record.Get<DateTime>(SessionManager::LAST_SESSION_SAVE, DateTime()), DateTime::Now());

    StepFrames(10);
    // Again separates the save expected now from the one before it, so that only a save made by
    // OnDestroy can match.
    wall->Advance(TimeSpan::FromSeconds(5));
    service->OnDestroy();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::DESTROYED);
    EXPECT_EQ(record.Get<DateTime>(SessionManager::LAST_SESSION_SAVE, DateTime()), DateTime::Now());
    EXPECT_EQ(record.Get<float>(SessionManager::TOTAL_DURATION, -1.f), service->GetTotalDuration());
}

// A session whose start fails leaves nothing behind that could call into it: no hub listener
// and payloads that read nothing.
TEST_F(AnalyticsServiceTest, ASessionThatFailsToStartRegistersNothingThatOutlivesIt) {
    // On an empty record "login" is sent while the session starts, so the exception leaves through
    // OnInit.
    first->throwOn = "login";
    EXPECT_THROW(Started(), Platform::InvalidOperationException);
    EXPECT_EQ(service->GetSessionManager(), nullptr);
    // Frames and a pause would reach any listener still on the hub, and it would then call into a
    // session that no longer exists.
    StepFrames(3);
    Platform::Engine::QueuePause(true);
    StepFrames(1);
    first->throwOn.clear();
    service->TrackCustomEvent("after", {});
    ASSERT_FALSE(first->events.empty());
    const Platform::Value* index = first->events.back().Payload(SessionManager::SESSION_INDEX);
    // Two kinds of nothing are told apart: a null pointer would mean the key was not registered,
    // whereas the entry is there and its function returns a null Value.
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->IsNull());
}

// The quit path runs the quit listeners and then the last save, before any service ends.
TEST_F(AnalyticsServiceTest, QuitStoresThePlayTimeBeforeTheLastSave) {
    Started();
    StepFrames(90);
    const float played = service->GetTotalDuration();
    // 90 frames at 1/60 of a second make about 1.5 seconds; the lower bound of 1.4 leaves room for
    // float rounding.
    ASSERT_GT(played, 1.4f);
    // With the entry erased, a later match can come only from what the quit path writes.
    record.values.erase(SessionManager::TOTAL_DURATION);
    hub->controller()->OnApplicationQuit();
    EXPECT_EQ(record.Get<float>(SessionManager::TOTAL_DURATION, -1.f), played);
    EXPECT_EQ(record.Get<float>(SessionManager::SESSION_TIME, -1.f), service->GetSessionDuration());
}

// The owner ends the session while the hub still exists; the hub may be freed first afterwards.
TEST_F(AnalyticsServiceTest, TheHubMayGoBeforeTheServiceOnceDestroyed) {
    Started();
    service->OnDestroy();
    // This is the reverse of the fixture's own order. TearDown then resets two pointers that are
    // already empty, which does nothing.
    hub.reset();
    service.reset();
}

TEST_F(AnalyticsServiceTest, AMissingSettingsAssetIsLoggedAndTheServiceStillWorks) {
    Make();
    // The error is logged while the service is being built, before OnInit, and the settings
    // pointer then stays null.
    EXPECT_TRUE(HasLog("Could not find Zelt Analytics Settings at Resources/ZeltAnalyticsSettings", Platform::LogType::Error));
    EXPECT_EQ(service->GetSettings(), nullptr);
    service->OnInit();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::INITIALIZED);
}

}  // namespace
