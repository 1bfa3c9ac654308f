// The ads front shows nothing: no ad reaches the ads service and no completion runs, while the
// timer and the one-time banner check keep going.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/hub/MonoService.h"
#include "framework/services/ads/IAdsService.h"
#include "framework/services/ads/IMediationAdapter.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "shell/effects/AdsHandlerService.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"

namespace {

using namespace Zelt::Framework::Services;
using Platform::DateTime;
using Platform::TimeSpan;

// Interstitials and rewarded videos are always reported as ready, so when none is shown the reason
// lies in the service under test and not in a lack of ads. Only the banner answer can be switched
// by a test.
class FakeMediation : public Ads::IMediationAdapter {
public:
    bool bannerAvailable = false;
    // Mutable because the const availability query records each question here.
    mutable std::vector<int> bannerQuestions;  // frames asked on
    Ads::MediationEvents events;

    void Initialize() override {}
    bool IsSdkInitialized() const override { return true; }
    void SetConsent(bool) override {}
    bool IsBannerAvailable() const override {
        bannerQuestions.push_back(Platform::Time::frameCount());
        return bannerAvailable;
    }
    void ShowBanner() override { ++shown; }
    void HideBanner() override {}
    bool IsInterstitialAvailable() const override { return true; }
    // The completion runs at once, so a request that got through would show up both in this
    // counter and in the caller's callback.
    void ShowInterstitial(std::function<void()> done) override { ++shown; if (done) done(); }
    bool IsRewardedVideoAvailable() const override { return true; }
    void ShowRewardedVideo(std::function<void(bool)> done) override { ++shown; if (done) done(true); }
    void RegisterEvents() override {}
    Ads::MediationEvents& Events() override { return events; }
    int shown = 0;
};

// Counts every show request; the real service would show ads that are ready.
class FakeAds : public Ads::IAdsService {
public:
    FakeMediation mediation;
    int shows = 0;

    void OnInit() override {}
    void OnDestroy() override {}
    ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
    Ads::IMediationAdapter* GetMediation() override { return &mediation; }
    Ads::AdsSettings* GetSettings() override { return nullptr; }
    void ShowBanner() override { ++shows; }
    void HideBanner() override {}
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial(std::function<void()> done, const std::string&) override { ++shows; if (done) done(); }
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(std::function<void(bool)> done, const std::string&) override { ++shows; if (done) done(true); }
};

class AdsHandlerServiceTest : public TestSupport::EngineFixture {
protected:
    // The manual wall clock is installed before the service is built, and the hub is initialized
    // before the service receives it. The lambda reads gameRunning at each call, so a test can
    // change the answer after construction.
    void SetUp() override {
        EngineFixture::SetUp();
        wall = std::make_shared<Platform::ManualWallClock>(DateTime(2026, 5, 4, 9, 30, 0).Ticks(), TimeSpan{});
        scopedWall = std::make_unique<Platform::ScopedWallClock>(wall);
        hub = std::make_unique<Mono::MonoService>();
        hub->OnInit();
        service = std::make_unique<AdsHandlerService>(&ads, hub.get(), &contexts, [this] { return gameRunning; });
    }
    void TearDown() override {
        // A test may already have destroyed and released the service, hence the null check. The
        // service goes before the hub it was given, and the engine fixture is torn down last.
        if (service) service->OnDestroy();
        service.reset();
        hub->OnDestroy();
        hub.reset();
        scopedWall.reset();
        EngineFixture::TearDown();
    }
    // The pause change is only queued, and the frame stepped here lets the engine deliver it. Each
    // call therefore also costs one frame, 1/60 s of game time.
    void Pause(bool paused) {
        Platform::Engine::QueuePause(paused);
        StepFrames(1);
    }

    // Members are destroyed in reverse order, so the service, declared last, never outlives the
    // contexts, ads and hub whose pointers it was given.
    std::shared_ptr<Platform::ManualWallClock> wall;
    std::unique_ptr<Platform::ScopedWallClock> scopedWall;
    Contexts contexts;
    FakeAds ads;
    bool gameRunning = false;
    std::unique_ptr<Mono::MonoService> hub;
    std::unique_ptr<AdsHandlerService> service;
};

TEST_F(AdsHandlerServiceTest, NoAdIsShownAndNoCompletionRuns) {
    service->OnInit();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::INITIALIZED);
    int completions = 0;
    for (const char* placement : {"end_game", "restart"}) service->ShowInterstitial([&] { ++completions; }, placement);
    service->ShowRewarded([&](bool) { ++completions; }, "revive");
    service->ShowBanner();
    EXPECT_FALSE(service->CanShowInterstitial());
    EXPECT_FALSE(service->CanShowRewarded());
    EXPECT_FALSE(service->CanShowBanner());
    // Two seconds of frames give a deferred show or completion time to appear.
    StepFrames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ads.shows, 0);
    EXPECT_EQ(ads.mediation.shown, 0);
}

TEST_F(AdsHandlerServiceTest, TimerCountsGameTimeAndTimeAwayFromSixtyAfterStart) {
    EXPECT_FLOAT_EQ(service->Timer(), 45);
    StepFrames(60);  // counted from construction on
    EXPECT_NEAR(service->Timer(), 46, 1e-3);
    service->OnInit();
    // Initialization sets the timer to 60 and does not add to it: the 46 reached so far is
    // dropped. The next 30 frames add half a second.
    EXPECT_FLOAT_EQ(service->Timer(), 60);
    StepFrames(30);
    EXPECT_NEAR(service->Timer(), 60.5f, 1e-3);

    Pause(true);
    // Only the wall clock moves here, with no frame stepped. The reading taken next therefore
    // precedes the resume, which adds the 120 seconds away on top of its own frame.
    wall->Advance(TimeSpan::FromSeconds(120));
    const float beforeResume = service->Timer();
    gameRunning = true;  // resuming inside a game asks for an interstitial, which shows nothing
    Pause(false);
    EXPECT_NEAR(service->Timer() - beforeResume, 120 + 1 / 60.f, 1e-2);
    EXPECT_EQ(ads.shows, 0);
}

// With no pause before it, a resume has no starting moment to measure from, so the timer grows
// only by the one frame that Pause steps.
TEST_F(AdsHandlerServiceTest, ResumeWithoutAPauseAddsNoTimeAway) {
    service->OnInit();
    const float before = service->Timer();
    Pause(false);
    EXPECT_NEAR(service->Timer() - before, 1 / 60.f, 1e-3);
}

// The banner question goes out on frames that are multiples of 20 until the first yes.
TEST_F(AdsHandlerServiceTest, BannerCheckAsksEveryTwentiethFrameUntilTheFirstYes) {
    service->OnInit();
    // Frame 0 counts as a multiple of 20, so the first question is asked there; 45 frames then
    // cover 20 and 40 as well.
    StepFrames(45);
    EXPECT_EQ(ads.mediation.bannerQuestions, (std::vector<int>{0, 20, 40}));
    ads.mediation.bannerAvailable = true;
    // The run goes on to frame 85. The yes arrives at frame 60, so the question due at frame 80 is
    // no longer asked.
    StepFrames(40);
    // The flag records that the check got its yes, not that a banner appeared: the show counter
    // stays at 0.
    EXPECT_TRUE(service->DidShowBannerTriggered());
    EXPECT_EQ(ads.mediation.bannerQuestions, (std::vector<int>{0, 20, 40, 60}));
    EXPECT_EQ(ads.shows, 0);
}

// Destruction must undo both the ad event subscription and the hub callbacks. The service is freed
// before frames run again, so a callback left behind would reach a dead object. 41 frames are sure
// to cross two multiples of 20, and the pause and resume exercise the other callbacks.
TEST_F(AdsHandlerServiceTest, DestroyedServiceIsNoLongerCalled) {
    service->OnInit();
    EXPECT_EQ(ads.mediation.events.OnSdkInitializedEvent.Count(), 1u);
    service->OnDestroy();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::DESTROYED);
    EXPECT_EQ(ads.mediation.events.OnSdkInitializedEvent.Count(), 0u);
    service.reset();
    ads.mediation.bannerQuestions.clear();
    StepFrames(41);
    Pause(true);
    Pause(false);
    EXPECT_TRUE(ads.mediation.bannerQuestions.empty());
}

}  // namespace
