// The three SDK adapters over the recording stand-ins: value texts, the order of the maps the
// attribution SDK receives, duplicate keys, switches and the social SDK's start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/hub/MonoService.h"
#include "framework/logging/Dbg.h"
#include "framework/services/analytics/AdapterValueText.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/AttributionAnalyticsAdapter.h"
#include "framework/services/analytics/ProductAnalyticsAdapter.h"
#include "framework/services/analytics/SocialSdkAdapter.h"
#include "platform/core/WallClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/ProductAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/framework/services/analytics/AnalyticsTestDoubles.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using namespace Zelt::Framework::Services::Analytics;
using AnalyticsTest::FixedAtt;
using AnalyticsTest::MemoryCoreRecord;
using AnalyticsTest::RecordingAdapter;
using Platform::DateTime;
using Platform::Value;
using Platform::Sdk::AttributionSdk;
using Platform::Sdk::ProductAnalyticsSdk;
using Platform::Sdk::SdkValues;
using Platform::Sdk::SocialSdk;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

TEST(AdapterValueText, FloatsGetTwoDecimalsAndOtherValuesTheirDefaultText) {
    // Floats are rounded, not cut, so -2.345 gives "-2.35" and 1.5 is padded to "1.50". Integers
    // keep their plain digits even beyond 32 bits, and a null value becomes empty text.
    const std::pair<Value, std::string> cases[] = {
        {Value(0.1f), "0.10"},        {Value(1.5), "1.50"},
        {Value(150.0), "150.00"},     {Value(-2.345), "-2.35"},
        {Value(7), "7"},              {Value(std::int64_t{10000000000}), "10000000000"},
        {Value(true), "True"},        {Value(false), "False"},
        {Value("text"), "text"},      {Value(DateTime(2026, 1, 2, 3, 4, 5)), "01/02/2026 03:04:05"},
        {Value(), ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(AdapterValueText(value), text) << value.TypeName();
}

class SdkAdaptersTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AttributionSdk::Reset();
        ProductAnalyticsSdk::Reset();
        SocialSdk::Reset();
        hub = std::make_shared<Mono::MonoService>();
        // A "login" would otherwise be the first entry in the SDK event lists and shift the
        // positions the tests use.
        record.Set("session_save", DateTime::Now());  // no "login" at start-up
    }
    void TearDown() override {
        // The service and its adapters were given references to *hub, so the service goes first.
        service.reset();
        hub.reset();
        AttributionSdk::Reset();
        ProductAnalyticsSdk::Reset();
        SocialSdk::Reset();
        EngineFixture::TearDown();
    }
    // The adapters in the shell's order, with a recording adapter last.
    void Start(bool canSend = true) {
        attribution = std::make_shared<AttributionAnalyticsAdapter>(*hub, canSend);
        product = std::make_shared<ProductAnalyticsAdapter>(*hub, canSend);
        social = std::make_shared<SocialSdkAdapter>(*hub, att);
        last = std::make_shared<RecordingAdapter>();
        service = std::make_unique<AnalyticsService>(
            record, att, *hub, std::vector<std::shared_ptr<IAnalyticsAdapter>>{attribution, product, social, last});
        // The two registrations go to different payloads: user_id joins the event payload ahead of
        // the service's own entries because it comes before OnInit, while gold_amt goes to the
        // user payload. The second function reads the member at each send, so a test may change
        // `gold` after the start.
        service->AddToEventPayload("user_id", [] { return Value("user-1"); });
        service->OnInit();
        service->AddToPayload("gold_amt", [this] { return Value(gold); });
    }
    // Keeps the order of the values, which is part of what the attribution test checks.
    static std::vector<std::string> Keys(const SdkValues& values) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : values) keys.push_back(k);
        return keys;
    }

    std::shared_ptr<Mono::MonoService> hub;
    MemoryCoreRecord record;
    FixedAtt att;
    double gold = 150;
    std::shared_ptr<AttributionAnalyticsAdapter> attribution;
    std::shared_ptr<ProductAnalyticsAdapter> product;
    std::shared_ptr<SocialSdkAdapter> social;
    std::shared_ptr<RecordingAdapter> last;
    std::unique_ptr<AnalyticsService> service;
};

TEST_F(SdkAdaptersTest, AttributionGetsEventDataThenUserPayloadThenEventPayloadAsTexts) {
    Start();
    EventData data;
    data.Add("price", 0.1f);
    data.Add("count", 7);
    service->TrackCustomEvent("shop_buy", data);

    // Exactly one event also confirms that start-up sent no "login".
    ASSERT_EQ(AttributionSdk::Events().size(), 1u);
    const auto& sent = AttributionSdk::Events()[0];
    EXPECT_EQ(sent.name, "shop_buy");
    // The first two keys are the event's own data, gold_amt is the user payload, and the rest is
    // the event payload in order of registration. There attribution_id stands after user_id but
    // before the service's own entries.
    EXPECT_THAT(Keys(sent.values),
                ElementsAre("price", "count", "gold_amt", "user_id", "attribution_id", "event_index", "app_name",
                            "app_version", "bundle_id", "build_no", "platform", "is_prod", "att_status",
                            "local_timestamp", "utc_timestamp", "user_tz", "session_index", "session_time",
                            "total_duration"));
    const auto value = [&](const std::string& key) {
        for (const auto& [k, v] : sent.values)
            if (k == key) return v;
        // A marker is returned rather than empty text, because empty text is what a null value is
        // sent as.
        return std::string("<absent>");
    };
    EXPECT_EQ(value("price"), "0.10");
    EXPECT_EQ(value("count"), "7");
    EXPECT_EQ(value("gold_amt"), "150.00");
    EXPECT_EQ(value("is_prod"), "True");
    EXPECT_EQ(value("attribution_id"), AttributionSdk::GetAttributionId());
}

TEST_F(SdkAdaptersTest, ProductAnalyticsGetsOnlyTheEventsOwnData) {
    Start();
    EventData data;
    data.Add("price", 0.1f);
    data.Add("count", 7);
    service->TrackCustomEvent("shop_buy", data);
    service->TrackMMPEvent("purchase");
    EXPECT_EQ(ProductAnalyticsSdk::InitializeCount(), 1);
    ASSERT_EQ(ProductAnalyticsSdk::Events().size(), 2u);
    // gold_amt and user_id are registered by Start, yet neither appears here; values from both
    // payloads are left out for this SDK.
    EXPECT_THAT(ProductAnalyticsSdk::Events()[0].values, ElementsAre(Pair("price", "0.10"), Pair("count", "7")));
    EXPECT_EQ(ProductAnalyticsSdk::Events()[1].name, "purchase");
    // An MMP event carries a name only, and it lands in the same list as the custom events.
    EXPECT_TRUE(ProductAnalyticsSdk::Events()[1].values.empty());
}

TEST_F(SdkAdaptersTest, AKeyInBothEventDataAndPayloadFailsTheCallAfterEarlierAdapters) {
    Start();
    // The index is read before the call so that the test compares against it instead of assuming a
    // starting value.
    const int index = service->GetEventIndex();
    EventData data;
    // Start has registered "user_id" in the event payload too. The attribution adapter joins both
    // sources into one map, which refuses the second entry with the same key.
    data.Add("user_id", "mine");
    EXPECT_THROW(service->TrackCustomEvent("clash", data), Platform::DuplicateKeyException);
    EXPECT_TRUE(AttributionSdk::Events().empty());
    EXPECT_TRUE(ProductAnalyticsSdk::Events().empty());  // comes after the attribution adapter
    EXPECT_TRUE(last->events.empty());
    // The exception left the fan-out early, so the event was not counted.
    EXPECT_EQ(service->GetEventIndex(), index);
}

TEST_F(SdkAdaptersTest, SwitchedOffCustomEventsStillSendMmpEvents) {
    Start(false);
    service->TrackCustomEvent("game_start", {});
    service->TrackMMPEvent("af_purchase");
    ASSERT_EQ(AttributionSdk::Events().size(), 1u);
    EXPECT_EQ(AttributionSdk::Events()[0].name, "af_purchase");
    EXPECT_TRUE(AttributionSdk::Events()[0].values.empty());
    ASSERT_EQ(ProductAnalyticsSdk::Events().size(), 1u);
    EXPECT_EQ(ProductAnalyticsSdk::Events()[0].name, "af_purchase");
    // The recording adapter still gets the custom event, so the switch works inside the two SDK
    // adapters and the service does not filter.
    EXPECT_EQ(last->EventNames(), std::vector<std::string>{"game_start"});
}

TEST_F(SdkAdaptersTest, ANullValueIsSentAsEmptyTextAndDoesNotStopTheEvent) {
    Start();
    EventData data;
    data.Add("nothing", Value());
    service->AddToPayload("missing", [] { return Value(); });
    service->TrackCustomEvent("e", data);
    ASSERT_EQ(AttributionSdk::Events().size(), 1u);
    // Event data comes first in the map, so "nothing" is at position 0. It is present with empty
    // text, not left out.
    EXPECT_EQ(AttributionSdk::Events()[0].values[0], std::make_pair(std::string("nothing"), std::string()));
    EXPECT_EQ(last->EventNames(), std::vector<std::string>{"e"});
}

TEST_F(SdkAdaptersTest, TheAttributionListenerStartsTheSdkOnAPersistentObject) {
    // The key must be in the asset before Start, since the SDK is started with it during OnInit.
    Platform::Resources::SetMemory("ZeltAnalyticsSettings", R"({"attribution_dev_key": "s3cr3t-key"})");
    Start();
    EXPECT_TRUE(AttributionSdk::IsStarted());
    EXPECT_EQ(AttributionSdk::DevKey(), "s3cr3t-key");
    EXPECT_EQ(AttributionSdk::AppId(), "");
    auto* object = Platform::GameObject::Find(AttributionAnalyticsAdapter::LISTENER_OBJECT);
    ASSERT_NE(object, nullptr);
    // The listener has to outlast a scene change, because the SDK may report back at any later
    // time.
    EXPECT_TRUE(object->IsPersistent());
    // The developer key must not turn up in any log line, whatever the level.
    for (const auto& line : logLines()) EXPECT_EQ(line.text.find("s3cr3t-key"), std::string::npos) << line.text;

    // Calls the listener as the SDK would when conversion data cannot be fetched; the failure text
    // is passed on unchanged.
    AttributionSdk::Listener()->onConversionDataFail("no network");
    EXPECT_THAT(AttributionSdk::DebugLines(), ElementsAre(Pair("onConversionDataFail", "no network")));
}

TEST_F(SdkAdaptersTest, AMissingDeveloperKeyIsReportedInRedAndTheSdkStartsAnyway) {
    // The report is debug output, so logging is needed only around Start. The captured lines can
    // still be searched after it is switched off.
    Zelt::Framework::Utils::Dbg::isLoggable = true;
    Start();
    Zelt::Framework::Utils::Dbg::isLoggable = false;
    EXPECT_TRUE(AttributionSdk::IsStarted());
    EXPECT_EQ(AttributionSdk::DevKey(), "");
    // FF0000 is the hex code for pure red, used to colour the message.
    EXPECT_TRUE(HasLog("FF0000"));
    EXPECT_TRUE(HasLog("developer key is missing"));
}

TEST_F(SdkAdaptersTest, SocialSdkIsStartedThenActivatedWithTheTrackingFlag) {
    Start();
    // The order matters here: the app is activated after Init has completed, and the tracking flag
    // follows. AUTHORIZED gives True.
    EXPECT_THAT(SocialSdk::Calls(), ElementsAre("Init", "ActivateApp", "SetAdvertiserTrackingEnabled True"));
}

TEST_F(SdkAdaptersTest, AnAlreadyStartedSocialSdkIsOnlyActivated) {
    SocialSdk::SetInitialized(true);
    Start();
    // ElementsAre matches the whole list, so this also says that neither Init nor the tracking
    // flag call was made.
    EXPECT_THAT(SocialSdk::Calls(), ElementsAre("ActivateApp"));
}

TEST_F(SdkAdaptersTest, TheTrackingFlagFollowsTheTrackingStatus) {
    att.status = Att::AttStatus::DENIED;
    // Holding the completion back separates the two halves: only Init is seen at first, and
    // activation and the flag follow once it completes.
    SocialSdk::SetCompleteAtOnce(false);
    Start();
    EXPECT_THAT(SocialSdk::Calls(), ElementsAre("Init"));
    SocialSdk::CompletePending();
    // DENIED from the tracking double turns into False, where the default AUTHORIZED gives True.
    EXPECT_THAT(SocialSdk::Calls(), ElementsAre("Init", "ActivateApp", "SetAdvertiserTrackingEnabled False"));
}

}  // namespace
