/*
 * Stands between the game and one mediation adapter, deciding whether a request to show an ad goes
 * through. Banner calls pass a chain of checks and are tracked in bannerShown. Full-screen calls
 * ask the adapter whether an ad is ready, then either hand it the callback and count the ad
 * through AdsAnalytics, or answer the callback themselves. The adapter reports its own start-up
 * through an event, which is only logged here.
 */
#include "framework/services/ads/AdsService.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"

namespace Zelt::Framework::Services::Ads {

using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::LogColor;

AdsService::AdsService(IMediationAdapter* mediationAdapter, ICorePersistenceService* corePersistenceService,
                       Analytics::IAnalyticsService* analyticsService)
    : mediationAdapter(mediationAdapter),
      corePersistenceService(corePersistenceService),
      adsAnalytics(std::make_unique<AdsAnalytics>(corePersistenceService, analyticsService)) {
    // The adapter is used at once, so it must not be null.
    mediationAdapter->Events().OnSdkInitializedEvent.Add<&AdsService::OnSdkInitialized>(this);
}

// The adapter must outlive this service, because it is used here; without the removal its event
// would keep a handler for a destroyed object.
AdsService::~AdsService() { mediationAdapter->Events().OnSdkInitializedEvent.Remove<&AdsService::OnSdkInitialized>(this); }

void AdsService::OnInit() {
    mediationAdapter->Initialize();
    Status = ServiceStatus::INITIALIZED;  // the back end reports its readiness later
}

void AdsService::OnSdkInitialized(const std::string& adUnit) { Dbg::Log("Initialized Sdk " + adUnit, LogColor::ORANGE); }

// The checks run in order and the first one that applies only logs. Just the last branch changes
// bannerShown and reaches the adapter, so repeated calls show the banner once.
void AdsService::ShowBanner() {
    if (!mediationAdapter->IsSdkInitialized()) {
        Dbg::Log("Banner will show after the mediation init", LogColor::ORANGE);
    } else if (!mediationAdapter->IsBannerAvailable()) {
        Dbg::Log("No registered banner ad unit.", LogColor::ORANGE);
    } else if (bannerShown) {
        Dbg::Log("Banner is already showing", LogColor::ORANGE);
    } else {
        Dbg::Log("Showing banner ...", LogColor::ORANGE);
        // Set before the adapter is called, so a nested ShowBanner would already find the banner
        // showing.
        bannerShown = true;
        mediationAdapter->ShowBanner();
    }
}

// Mirrors ShowBanner: the adapter is told to hide only a banner that was shown through this
// service.
void AdsService::HideBanner() {
    if (!mediationAdapter->IsSdkInitialized()) {
        Dbg::Log("Banner will no longer show after the mediation init", LogColor::ORANGE);
    } else if (!mediationAdapter->IsBannerAvailable()) {
        Dbg::Log("No registered banner ad unit.", LogColor::ORANGE);
    } else if (bannerShown) {
        Dbg::Log("Hiding banner ...", LogColor::ORANGE);
        bannerShown = false;
        mediationAdapter->HideBanner();
    } else {
        Dbg::Log("Banner is not displayed.", LogColor::ORANGE);
    }
}

bool AdsService::IsInterstitialAvailable() { return mediationAdapter->IsInterstitialAvailable(); }

bool AdsService::IsRewardedVideoAvailable() { return mediationAdapter->IsRewardedVideoAvailable(); }

void AdsService::ShowInterstitial(std::function<void()> onComplete, const std::string& type) {
    if (IsInterstitialAvailable()) {
        Dbg::Log("Displaying an interstitial ad ...", LogColor::ORANGE);
        // The callback is moved away and must not be used after this line; from here on, running
        // it is the adapter's duty.
        mediationAdapter->ShowInterstitial(std::move(onComplete));
        adsAnalytics->SendInterstitialWatchedEvent(type);  // counted when the show starts
    } else {
        Dbg::Log("Interstitial ad is not loaded yet.", LogColor::ORANGE);
        // The test is needed because calling an empty std::function throws std::bad_function_call.
        if (onComplete) onComplete();
    }
}

void AdsService::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& type) {
    if (IsRewardedVideoAvailable()) {
        Dbg::Log("Displaying a rewarded video ad ...", LogColor::ORANGE);
        mediationAdapter->ShowRewardedVideo(std::move(onComplete));
        // Counted without waiting for the outcome, so the total grows whether the callback gets
        // true or false.
        adsAnalytics->SendRewardedWatchedEvent(type);
    } else {
        Dbg::Log("Rewarded video ad is not loaded yet.", LogColor::ORANGE);
        // False means no reward was earned, so a caller can treat a missing ad like one closed
        // early. Nothing is counted.
        if (onComplete) onComplete(false);
    }
}

// The subscription to the adapter's event is not touched here; it lasts until the destructor.
void AdsService::OnDestroy() {
    adsAnalytics->OnDestroy();
    Status = ServiceStatus::DESTROYED;
}

}  // namespace Zelt::Framework::Services::Ads
