/*
 * Checks the simulated ads overlay from its template up to a full ad shown through the adapter.
 * The template puts an AdSimulator and its AdSimulatorOverlay on one object: the simulator holds
 * the state and raises the events, while the overlay shows the banner strip, the texts and the
 * buttons. Three tests instantiate the template and drive these two directly. The last one goes
 * through AdSimulatorAdapter with settings from memory and lets the frame clock run the waiting
 * times and the countdown. The template has to be registered before an overlay can be built.
 */
#include <gtest/gtest.h>

#include "framework/hub/MonoService.h"
#include "framework/services/ads/AdSimulatorAdapter.h"
#include "framework/services/ads/AdsSettings.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/AdSimulatorOverlay.h"

namespace {

using namespace Zelt::UI;
using namespace Zelt::Framework::Services::Ads;

class AdSimulatorOverlayTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AdSimulatorOverlay::RegisterTemplate();
    }
};

TEST_F(AdSimulatorOverlayTest, TemplateDrawsAboveTheGameInTheScenesCanvasLayer) {
    // This canvas must exist before the template is instantiated, because the overlay takes its
    // sorting layer from the scene.
    auto* sceneCanvas = Platform::GameObject::Create("Canvas")->AddComponent<Platform::Ui::Canvas>();
    sceneCanvas->sortingLayerName("UI");
    auto* root = Platform::Object::Instantiate(AdSimulator::kName);
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<Platform::Ui::Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 9999);
    EXPECT_EQ(canvas->sortingLayerName(), "UI");
    auto* simulator = root->GetComponent<AdSimulator>();
    auto* overlay = root->GetComponent<AdSimulatorOverlay>();
    ASSERT_TRUE(simulator && overlay);
    // The simulator reaches the overlay through its view, so the template has to link the two.
    EXPECT_EQ(simulator->view, overlay);
    EXPECT_FALSE(overlay->bannerContainer->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->videoAdContainer->activeSelf());
}

TEST_F(AdSimulatorOverlayTest, BannerStripIsPlacedByTheSettings) {
    auto* root = Platform::Object::Instantiate(AdSimulator::kName);
    auto* simulator = root->GetComponent<AdSimulator>();
    auto* overlay = root->GetComponent<AdSimulatorOverlay>();
    AdsSettings settings;
    settings.bannerType = BannerType::TopCenter;
    simulator->Initialize(nullptr, &settings);
    auto* banner = overlay->bannerContainer;
    // Anchor and pivot both lie at the middle of the top edge, so with a zero offset the strip
    // hangs flush from the top of the screen.
    EXPECT_EQ(banner->anchorMin(), (Platform::float2{0.5f, 1.f}));
    EXPECT_EQ(banner->pivot(), (Platform::float2{0.5f, 1.f}));
    EXPECT_EQ(banner->sizeDelta(), (Platform::float2{1080, 140}));
    EXPECT_EQ(banner->anchoredPosition(), (Platform::float2{0, 0}));
    // Initialize only places the strip; it becomes visible with ShowBanner.
    simulator->ShowBanner("bannerAdSimulator", true);
    EXPECT_TRUE(banner->gameObject()->activeSelf());
}

TEST_F(AdSimulatorOverlayTest, ButtonsCloseTheFullScreenAd) {
    auto* root = Platform::Object::Instantiate(AdSimulator::kName);
    auto* simulator = root->GetComponent<AdSimulator>();
    auto* overlay = root->GetComponent<AdSimulatorOverlay>();
    AdsSettings settings;
    simulator->Initialize(nullptr, &settings);
    int dismissed = 0;
    // The events are reached through a static call and can outlive this test. The handler writes
    // to a local, so it is removed by its key at the end.
    auto key = AdSimulator::Events().OnInterstitialDismissedEvent.Add([&](const std::string&) { ++dismissed; });
    simulator->ShowInterstitialAd("interstitialAdSimulator");
    EXPECT_TRUE(overlay->videoAdContainer->activeSelf());
    overlay->SetCloseButtonActive(false);
    overlay->SetDurationText("5");
    EXPECT_EQ(overlay->adDurationText->text(), "5");
    // One press raises the dismissed event once and hides the container in the same call, with no
    // frame in between.
    overlay->successButton->Press();
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(simulator->IsShowingAds());
    EXPECT_FALSE(overlay->videoAdContainer->activeSelf());
    AdSimulator::Events().OnInterstitialDismissedEvent.Remove(key);
}

// The adapter finds no overlay in the scene, so it builds one from the template.
TEST_F(AdSimulatorOverlayTest, AdapterDrivesTheCountdownAndButtonsOfTheBuiltOverlay) {
    // The settings must be in place before the adapter is initialized. Both fill durations are 1
    // s, which is why the test waits 1.5 s before it expects an ad.
    Platform::Resources::SetMemory(
        "ZeltAdsSettings",
        R"({"ios_banner_ad_unit":"","ios_interstitial_ad_unit":"","ios_rewarded_video_ad_unit":"",)"
        R"("android_banner_ad_unit":"","android_interstitial_ad_unit":"","android_rewarded_video_ad_unit":"",)"
        R"("isAdSimulatorEnabled":true,"canShowBanner":true,"canShowInterstitial":true,"canShowRewarded":true,)"
        R"("bannerType":0,"interstitialFillDuration":1.0,"rewardedVideoFillDuration":1.0})");
    Zelt::Framework::Services::Mono::MonoService hub;
    hub.OnInit();
    {
        // The adapter uses the hub, so this inner scope destroys it before hub.OnDestroy runs.
        AdSimulatorAdapter adapter(&hub);
        adapter.Initialize();
        auto* overlay = AdSimulator::Instance->GetComponent<AdSimulatorOverlay>();
        ASSERT_NE(overlay, nullptr);
        StepSeconds(1.5f);
        // Prints the log before the assertion ends the test, to show why no ad was filled.
        if (!adapter.IsInterstitialAvailable()) PrintLog();
        ASSERT_TRUE(adapter.IsInterstitialAvailable());
        int completed = 0;
        adapter.ShowInterstitial([&] { ++completed; });
        StepFrames(1);
        EXPECT_TRUE(overlay->videoAdContainer->activeSelf());
        EXPECT_EQ(overlay->adInformationText->text(), "Interstitial");
        EXPECT_TRUE(overlay->adDurationContainer->activeSelf());
        EXPECT_FALSE(overlay->closeButton->gameObject()->activeSelf());
        EXPECT_EQ(overlay->adDurationText->text(), "5");
        // The countdown starts at 5, so after 5.1 s the ad has closed by itself and reported
        // completion once, without a button.
        StepSeconds(5.1f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(overlay->videoAdContainer->activeSelf());

        // Another wait longer than the fill duration, this time before the rewarded video is asked
        // for.
        StepSeconds(1.5f);
        ASSERT_TRUE(adapter.IsRewardedVideoAvailable());
        std::vector<bool> rewarded;
        adapter.ShowRewardedVideo([&](bool success) { rewarded.push_back(success); });
        StepFrames(1);
        EXPECT_EQ(overlay->adInformationText->text(), "Rewarded Video");
        overlay->failButton->Press();
        // Collecting the results in a vector checks the value and the number of calls together:
        // one call, with false.
        EXPECT_EQ(rewarded, std::vector<bool>{false});
    }
    hub.OnDestroy();
}

}  // namespace
