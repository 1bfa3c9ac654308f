/*
 * Fakes interstitial and rewarded ads with one timer per kind, which Update counts down. A request
 * loads the timer with a fill delay; once it is below zero and the unit is FETCHING, a loaded or
 * failed event goes out. Showing an ad reloads the same timer with its play time, and the end of
 * that time or a button leads to CloseFullScreenAd. Initialize has to come first, since Update
 * does nothing without an adapter.
 */
#include "framework/services/ads/AdSimulator.h"

#include <cmath>

#include "framework/services/ads/AdSimulatorAdapter.h"
#include "framework/services/ads/AdSimulatorUnits.h"
#include "framework/services/ads/AdsSettings.h"
#include "platform/engine/Time.h"

namespace Zelt::Framework::Services::Ads {

AdSimulator* AdSimulator::Instance = nullptr;

// Built on first use, so a listener can subscribe before Initialize has run, as the adapter's
// constructor does.
MediationEvents& AdSimulator::Events() {
    static MediationEvents events;
    return events;
}

void AdSimulator::Initialize(AdSimulatorAdapter* owner, AdsSettings* adsSettings) {
    // These are set before the events go out, because the adapter answers the first event inside
    // this call by creating its units and starting its request loop.
    Instance = this;
    adapter = owner;
    settings = adsSettings;
    if (view) view->BindButtons([this] { OnClose(); }, [this] { OnSuccess(); }, [this] { OnFail(); });
    Events().OnSdkInitializedEvent.Invoke(kName);
    Events().OnAdLoadedEvent.Invoke(AdSimulatorBanner::kId, 100.f);
    SetBannerPosition();
}

void AdSimulator::SetBannerPosition() {
    if (!settings || !view) return;
    if (settings->bannerType == BannerType::BottomCenter) view->PlaceBanner(0.5f, 0.f);
    else if (settings->bannerType == BannerType::TopCenter) view->PlaceBanner(0.5f, 1.f);
}

void AdSimulator::ShowBanner(const std::string&, bool show) {
    if (view) view->SetBannerActive(show);
}

// Without settings, or with the simulator disabled in them, the delay is 0. The next Update that
// counts it gets 0 - 0.02 = -0.02, already below zero, and answers the request.
void AdSimulator::RequestInterstitialAd(const std::string&) {
    interstitialTimer = settings && settings->isAdSimulatorEnabled ? settings->interstitialFillDuration : 0.f;
}

void AdSimulator::RequestRewardedVideo(const std::string&) {
    rewardedVideoTimer = settings && settings->isAdSimulatorEnabled ? settings->rewardedVideoFillDuration : 0.f;
}

void AdSimulator::ShowInterstitialAd(const std::string& adUnit) {
    isShowingAds = true;
    interstitialTimer = settings && settings->isAdSimulatorEnabled ? kInterstitialShowSeconds : 0.f;
    type = AdUnitType::INTERSTITIAL;
    if (view) view->SetVideoPanelActive(true);
    Events().OnInterstitialShownEvent.Invoke(adUnit);
    OnApplicationPause.Invoke(true);
}

void AdSimulator::ShowRewardedVideo(const std::string&) {
    isShowingAds = true;
    rewardedVideoTimer = settings && settings->isAdSimulatorEnabled ? kRewardedShowSeconds : 0.f;
    type = AdUnitType::REWARDED_VIDEO;
    if (view) view->SetVideoPanelActive(true);
    // This id, not the unit's: the clicked event is the simulator's own report.
    Events().OnRewardedVideoClickedEvent.Invoke("rewardedAdSimulator");
    OnApplicationPause.Invoke(true);
}

void AdSimulator::OnFail() { CloseFullScreenAd(false); }
void AdSimulator::OnSuccess() { CloseFullScreenAd(true); }
void AdSimulator::OnClose() { CloseFullScreenAd(false); }

// The events go out before isShowingAds is cleared, so their listeners still see the ad as
// showing. For an interstitial, success makes no difference.
void AdSimulator::CloseFullScreenAd(bool success) {
    if (type == AdUnitType::REWARDED_VIDEO) {
        if (success) {
            Events().OnRewardedVideoReceivedRewardEvent.Invoke(AdSimulatorRewardedVideo::kId, "test", 0.f);
            Events().OnRewardedVideoShownEvent.Invoke(AdSimulatorRewardedVideo::kId);
        }
        Events().OnRewardedVideoClosedEvent.Invoke(AdSimulatorRewardedVideo::kId);
    } else if (type == AdUnitType::INTERSTITIAL) {
        Events().OnInterstitialDismissedEvent.Invoke(AdSimulatorInterstitial::kId);
    }
    if (view) view->SetVideoPanelActive(false);
    isShowingAds = false;
    OnApplicationPause.Invoke(false);
}

float AdSimulator::GetRemainingVideoDuration() const {
    return type == AdUnitType::INTERSTITIAL ? interstitialTimer : rewardedVideoTimer;
}

void AdSimulator::Update() {
    if (!adapter) return;
    const float dt = Platform::Time::deltaTime();
    if (isShowingAds) {
        if (type == AdUnitType::INTERSTITIAL && adapter->GetInterstitialAd()) {
            interstitialTimer -= dt;
            if (interstitialTimer < 0) CloseFullScreenAd(true);
        } else if (type == AdUnitType::REWARDED_VIDEO && adapter->GetRewardedVideoAd()) {
            rewardedVideoTimer -= dt;
            // Waiting out the full time counts as success, so it earns the reward just as the
            // success button does.
            if (rewardedVideoTimer < 0) CloseFullScreenAd(true);
        }
    } else {
        // Fill delays stand still while an ad is on screen. The unit has to leave FETCHING on the
        // loaded or failed event, otherwise the next Update raises it again.
        if (auto* unit = adapter->GetInterstitialAd(); unit && unit->GetState() == AdUnitState::FETCHING) {
            interstitialTimer -= dt;
            if (interstitialTimer < 0) {
                if (canFillInterstitial) Events().OnInterstitialLoadedEvent.Invoke(AdSimulatorInterstitial::kId);
                else Events().OnInterstitialFailedEvent.Invoke(AdSimulatorInterstitial::kId, "error");
            }
        }
        if (auto* unit = adapter->GetRewardedVideoAd(); unit && unit->GetState() == AdUnitState::FETCHING) {
            rewardedVideoTimer -= dt;
            if (rewardedVideoTimer < 0) {
                if (canFillRewarded) Events().OnRewardedVideoLoadedEvent.Invoke(AdSimulatorRewardedVideo::kId);
                else Events().OnRewardedVideoFailedEvent.Invoke(AdSimulatorRewardedVideo::kId, "error");
            }
        }
    }
    if (view) {
        const float remaining = GetRemainingVideoDuration();
        // Halves go to the even neighbour.
        const Shown now{view, remaining <= 0, remaining > 0, static_cast<long>(std::nearbyint(remaining)), type};
        // shown_ starts with a null view, so the first pass writes everything. With 4.6 seconds
        // left the text is 5; at 4.5 it is rewritten as 4.
        if (now != shown_) {
            shown_ = now;
            view->SetCloseButtonActive(now.closable);
            view->SetDurationContainerActive(now.counting);
            view->SetDurationText(std::to_string(now.seconds));
            view->SetInformationText(type == AdUnitType::INTERSTITIAL ? "Interstitial" : "Rewarded Video");
        }
    }
}

void AdSimulator::OnDestroy() {
    // A simulator initialised later may have taken Instance over, and it must stay reachable.
    if (Instance == this) Instance = nullptr;
}

}  // namespace Zelt::Framework::Services::Ads
