/*
 * Runs the ads service, its simulator adapter and the simulator overlay together against recorded
 * doubles. Build stores JSON settings, creates the overlay and starts the service; from then on a
 * loop in the hub requests ads as frames are stepped, and the overlay fills, shows and closes
 * them. Tests act through the service's show calls and the buttons bound to the recording view,
 * then compare unit states, callbacks, analytics events and stored totals. Build must come before
 * any helper that uses the adapter, the service or the overlay.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/hub/MonoService.h"
#include "framework/services/ads/AdSimulator.h"
#include "framework/services/ads/AdSimulatorAdapter.h"
#include "framework/services/ads/AdsService.h"
#include "framework/services/ads/AdsSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/framework/services/ads/AdsTestDoubles.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services::Ads;

namespace {

// The booleans are written as the bare words true and false, which JSON needs. The fill times are
// fixed at 2 s and 3 s, and the waits in the tests are worked out from them.
std::string Settings(bool simulated, bool banner, bool interstitial, bool rewarded, int bannerType = 7) {
    return std::string(R"({"ios_banner_ad_unit":"","ios_interstitial_ad_unit":"","ios_rewarded_video_ad_unit":"",)") +
           R"("android_banner_ad_unit":"","android_interstitial_ad_unit":"","android_rewarded_video_ad_unit":"",)" +
           "\"isAdSimulatorEnabled\":" + (simulated ? "true" : "false") + ",\"canShowBanner\":" +
           (banner ? "true" : "false") + ",\"canShowInterstitial\":" + (interstitial ? "true" : "false") +
           ",\"canShowRewarded\":" + (rewarded ? "true" : "false") + ",\"bannerType\":" + std::to_string(bannerType) +
           R"(,"interstitialFillDuration":2.0,"rewardedVideoFillDuration":3.0})";
}

class Ads : public TestSupport::EngineFixture {
protected:
    // Builds the hub, the overlay (with a recording view), the adapter and the service, and
    // starts them as the shell does.
    void Build(const std::string& settingsJson, bool fillInterstitial = true, bool fillRewarded = true) {
        // The settings must be in place before the service starts, as the units and the banner
        // position depend on them.
        Platform::Resources::SetMemory("ZeltAdsSettings", settingsJson);
        hub = std::make_unique<Zelt::Framework::Services::Mono::MonoService>();
        hub->OnInit();
        auto* overlay = Platform::GameObject::Create("AdSimulator")->AddComponent<AdSimulator>();
        // Set before OnInit, because the banner is placed during Build and a test reads that call
        // from this view.
        overlay->view = &view;
        overlay->canFillInterstitial = fillInterstitial;
        overlay->canFillRewarded = fillRewarded;
        adapter = std::make_unique<AdSimulatorAdapter>(hub.get());
        service = std::make_unique<AdsService>(adapter.get(), &record, &analytics);
        service->OnInit();
    }
    void TearDown() override {
        // The hub ends first, while the service and the adapter its coroutines work with still
        // exist. The others then go in reverse order of building, since the service holds a raw
        // pointer to the adapter and the adapter one to the hub. The null test covers a test that
        // fails before Build has made the hub.
        if (hub) hub->OnDestroy();
        service.reset();
        adapter.reset();
        hub.reset();
        EngineFixture::TearDown();
    }
    AdSimulator& overlay() { return *AdSimulator::Instance; }
    InterstitialAd& interstitial() { return *adapter->GetInterstitialAd(); }
    RewardedVideoAd& rewarded() { return *adapter->GetRewardedVideoAd(); }
    // Frames until both full-screen units are ready (fills of 2 s and 3 s).
    void LoadBoth() {
        // The extra 0.3 s covers the frames that pass before the later request is made.
        StepSeconds(3.3f);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(service->IsInterstitialAvailable());
        ASSERT_TRUE(service->IsRewardedVideoAvailable());
    }

    AdsTest::MemoryCoreRecord record;
    AdsTest::RecordingAnalytics analytics;
    AdsTest::RecordingView view;
    std::unique_ptr<Zelt::Framework::Services::Mono::MonoService> hub;
    std::unique_ptr<AdSimulatorAdapter> adapter;
    std::unique_ptr<AdsService> service;
};

}  // namespace

TEST_F(Ads, NothingLoadedMeansTheCallbackRunsAtOnce) {
    Build(Settings(true, true, true, true));
    EXPECT_TRUE(adapter->IsSdkInitialized());  // ready inside OnInit
    int calls = 0;
    // Starts as true so that the false checked below can only come from the callback.
    bool rewardedWith = true;
    service->ShowInterstitial([&] { ++calls; }, "level_end");
    service->ShowRewardedVideo([&](bool ok) { rewardedWith = ok; ++calls; }, "revive");
    // The callback is optional: with nothing loaded and no callback the call simply does nothing,
    // and the count stays at 2.
    service->ShowRewardedVideo(nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(rewardedWith);
    // A show that did not take place is not counted as watched.
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(service->GetSettings(), nullptr);
}

TEST_F(Ads, LoadsShowsAndCallsBackExactlyOnce) {
    Build(Settings(true, true, true, true));
    // The loop waits a frame for readiness and one for the overlay, requests the interstitial,
    // and a frame later the rewarded video.
    StepFrames(1);
    EXPECT_EQ(interstitial().GetState(), AdUnitState::NOT_LOADED);
    StepFrames(1);
    EXPECT_EQ(interstitial().GetState(), AdUnitState::FETCHING);
    EXPECT_EQ(rewarded().GetState(), AdUnitState::NOT_LOADED);
    StepFrames(1);
    EXPECT_EQ(rewarded().GetState(), AdUnitState::FETCHING);
    LoadBoth();

    int done = 0;
    service->ShowInterstitial([&] { ++done; }, "a");
    EXPECT_TRUE(overlay().IsShowingAds());
    EXPECT_TRUE(view.panelActive);
    StepFrames(1);
    EXPECT_EQ(view.informationText, "Interstitial");
    EXPECT_EQ(view.durationText, "5");
    EXPECT_FALSE(view.closeActive);  // no close while the countdown runs
    // Pressed while the countdown still stands at 5: the success button ends the ad without
    // waiting for it.
    view.onSuccess();
    view.onFail();  // a second closing signal changes nothing
    EXPECT_EQ(done, 1);
    EXPECT_EQ(interstitial().GetState(), AdUnitState::NOT_LOADED);
    EXPECT_FALSE(view.panelActive);

    std::vector<bool> results;
    service->ShowRewardedVideo([&](bool ok) { results.push_back(ok); }, "b");
    // Stops just short of the end of the countdown, to show that no result comes early.
    StepSeconds(29.9f);
    EXPECT_TRUE(results.empty());
    // The limit of 12 frames makes a countdown that never ends fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 12 && results.empty(); ++i) StepFrames(1);  // the countdown ends with success
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(rewarded().GetState(), AdUnitState::NOT_LOADED);  // until the loop's next pass

    // The `type` in each event is the placement text given to the show call.
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"interstitial_watched total_interstitial_watched=1 type=a",
                                                          "rewarded_watched total_rewarded_watched=1 type=b"}));
    EXPECT_EQ(record.values["total_interstitial_watched"], "1");
    EXPECT_EQ(record.values["total_rewarded_watched"], "1");
}

TEST_F(Ads, RewardedButtonsAndNoRequestsWhileShowing) {
    Build(Settings(true, false, true, true));
    StepFrames(3);
    LoadBoth();
    int interstitialDone = 0;
    service->ShowInterstitial([&] { ++interstitialDone; });
    // For an interstitial the close button is enough to run the callback, which takes no result.
    view.onClose();
    EXPECT_EQ(interstitialDone, 1);
    EXPECT_EQ(interstitial().GetState(), AdUnitState::NOT_LOADED);

    // The loop's next pass falls inside this show: it requests nothing until the ad closes.
    std::vector<bool> results;
    service->ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    // The loop's passes are 20 s apart, so 25 s is sure to contain one, yet it is too short for
    // the rewarded countdown to end by itself.
    StepSeconds(25.f);
    EXPECT_TRUE(overlay().IsShowingAds());
    EXPECT_EQ(interstitial().GetState(), AdUnitState::NOT_LOADED);
    view.onFail();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(rewarded().GetState(), AdUnitState::NOT_LOADED);
    service->ShowRewardedVideo([&](bool ok) { results.push_back(ok); });  // not loaded: false at once
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    StepFrames(2);  // the overlay check, then the interstitial request
    EXPECT_EQ(interstitial().GetState(), AdUnitState::FETCHING);
    StepFrames(1);
    EXPECT_EQ(rewarded().GetState(), AdUnitState::FETCHING);

    // A fetching unit keeps its countdown while another ad shows.
    StepSeconds(2.2f);
    ASSERT_TRUE(service->IsInterstitialAvailable());
    ASSERT_EQ(rewarded().GetState(), AdUnitState::FETCHING);
    service->ShowInterstitial(nullptr);
    const float held = overlay().rewardedVideoTimer;
    // Stays under the interstitial's countdown of 5 s, so the ad is showing for the whole wait.
    StepSeconds(3.f);
    EXPECT_FLOAT_EQ(overlay().rewardedVideoTimer, held);
    view.onSuccess();
    // Covers the 0.8 s or so that were left. Had the timer started again at 3 s, the unit would
    // not be ready here.
    StepSeconds(1.f);
    EXPECT_TRUE(service->IsRewardedVideoAvailable());
}

TEST_F(Ads, FailedFillsAndDisabledUnits) {
    Build(Settings(true, false, false, true), true, false);
    // A unit switched off in the settings does not exist at all, so code using the adapter must
    // expect a null pointer. The availability check below still answers false.
    EXPECT_EQ(adapter->GetInterstitialAd(), nullptr);
    int failures = 0;
    adapter->Events().OnRewardedVideoFailedEvent.Add([&](const std::string& id, const std::string& error) {
        EXPECT_EQ(id, "rewardedVideoAdSimulator");
        EXPECT_EQ(error, "error");
        ++failures;
    });
    // A failure comes 3 s after its request, so the third arrives at about 43 s, inside the 45 s.
    StepSeconds(45.f);  // three loop passes: at 0 s, 20 s and 40 s
    EXPECT_EQ(failures, 3);
    EXPECT_FALSE(service->IsInterstitialAvailable());
    EXPECT_FALSE(service->IsRewardedVideoAvailable());
}

TEST_F(Ads, WithoutSimulatedTimesEverythingTakesOneStep) {
    Build(Settings(false, false, true, true));
    StepFrames(2);
    EXPECT_EQ(interstitial().GetState(), AdUnitState::FETCHING);
    StepFrames(1);  // filled at the overlay's next step
    EXPECT_EQ(interstitial().GetState(), AdUnitState::READY);
    int done = 0;
    service->ShowInterstitial([&] { ++done; });
    // Even without simulated times the callback does not run inside the show call, so a caller can
    // finish its own work first.
    EXPECT_EQ(done, 0);
    StepFrames(1);  // closed with success at the step after the show
    EXPECT_EQ(done, 1);
}

TEST_F(Ads, MilestonesCountFromTheStoredTotal) {
    // Seeded before Build, so the next watched video is number 5.
    record.values["total_rewarded_watched"] = "4";
    Build(Settings(false, false, false, true));
    const auto showOnce = [&] {
        // Waits for the fill, with a limit so that a missing one fails the assertion below.
        for (int i = 0; i < 30 && !service->IsRewardedVideoAvailable(); ++i) StepFrames(1);
        ASSERT_TRUE(service->IsRewardedVideoAvailable());
        service->ShowRewardedVideo(nullptr, "t");
        StepFrames(1);
        // Passes the 20 s between two loop passes, so the unit just used is requested again and
        // the helper can be called a second time.
        StepSeconds(20.5f);
    };
    showOnce();
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"rewarded_watched total_rewarded_watched=5 type=t",
                                                          "mmp rewarded_watched_5"}));
    // In the record at once: the save on the way out runs before the services are destroyed.
    EXPECT_EQ(record.values["total_rewarded_watched"], "5");
    analytics.events.clear();
    showOnce();
    // The total of 6 gives the ordinary event but no milestone event.
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"rewarded_watched total_rewarded_watched=6 type=t"}));
    service->OnDestroy();
    EXPECT_EQ(record.values["total_rewarded_watched"], "6");
}

TEST_F(Ads, BannerStateAndPlacement) {
    Build(Settings(true, true, false, false, 1));
    EXPECT_EQ(view.placed, (std::vector<std::pair<float, float>>{{0.5f, 1.f}}));  // top centre
    service->ShowBanner();
    service->ShowBanner();
    service->HideBanner();
    service->HideBanner();
    // Repeated calls do not reach the view: two shows and two hides give one entry each.
    EXPECT_EQ(view.banner, (std::vector<bool>{true, false}));
}

TEST_F(Ads, CentredBannerKeepsTheTemplatePlacement) {
    Build(Settings(true, true, false, false, 3));
    EXPECT_TRUE(view.placed.empty());
}

// The overlay's countdown parts follow every change of what they show: the rounded seconds, the
// close button and countdown (also where the rounded seconds stay 0), the kind of ad, and a view
// set in place of the first one gets everything at once.
TEST_F(Ads, CountdownPartsFollowEveryChangeOfWhatTheyShow) {
    Build(Settings(true, false, true, true));
    StepFrames(3);
    LoadBoth();
    AdSimulator& ads = overlay();
    AdsTest::RecordingView other;
    struct Case {
        AdUnitType type;
        float interstitial, rewarded;
        AdsTest::RecordingView* target;
        const char* text;
        bool closable;
        const char* information;
    };
    // The order matters, as each row changes little from the one before. From 0.3 to -0.3 the text
    // stays "0" while the close button must appear; the next row changes only the kind of ad; 4.6
    // rounds to "5" and hides the button again; the last row changes nothing but the view.
    const Case cases[] = {
        {AdUnitType::INTERSTITIAL, 0.3f, 9.f, &view, "0", false, "Interstitial"},
        {AdUnitType::INTERSTITIAL, -0.3f, 9.f, &view, "0", true, "Interstitial"},
        {AdUnitType::REWARDED_VIDEO, -0.3f, -0.2f, &view, "0", true, "Rewarded Video"},
        {AdUnitType::REWARDED_VIDEO, -0.3f, 4.6f, &view, "5", false, "Rewarded Video"},
        {AdUnitType::REWARDED_VIDEO, -0.3f, 4.6f, &other, "5", false, "Rewarded Video"},
    };
    for (const Case& c : cases) {
        ads.type = c.type;
        ads.interstitialTimer = c.interstitial;
        ads.rewardedVideoTimer = c.rewarded;
        ads.view = c.target;
        // Called directly rather than by stepping frames, so exactly one update separates the new
        // values from the checks.
        ads.Update();
        EXPECT_EQ(c.target->durationText, c.text) << c.information << " " << c.rewarded;
        EXPECT_EQ(c.target->closeActive, c.closable) << c.information << " " << c.rewarded;
        EXPECT_EQ(c.target->durationActive, !c.closable) << c.information << " " << c.rewarded;
        EXPECT_EQ(c.target->informationText, c.information) << c.rewarded;
    }
}
