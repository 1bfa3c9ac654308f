/*
 * Connects three ad units to the ad simulator: calls go out through AdSimulator::Instance, and
 * results come back as events on the shared AdSimulator::Events(). Each unit subscribes in its
 * constructor and unsubscribes in its destructor. For the two full-screen units, Request sets a
 * fill timer, the loaded event makes the unit ready, Show opens the ad, and a closing event ends
 * the show through the base class's Complete. Instance is tested before each use, so without a
 * simulator the calls change only the unit's own state.
 */
#include "framework/services/ads/AdSimulatorUnits.h"

#include "framework/services/ads/AdSimulator.h"
#include "framework/services/ads/AdsSettings.h"

namespace Zelt::Framework::Services::Ads {

namespace {
MediationEvents& Overlay() { return AdSimulator::Events(); }
}  // namespace

// ---- banner ----

AdSimulatorBanner::AdSimulatorBanner() : BannerAd(kId) { RegisterEvents(); }
// The handlers are bound to this raw pointer, so they must be removed before the unit is gone.
AdSimulatorBanner::~AdSimulatorBanner() { UnregisterEvents(); }

void AdSimulatorBanner::Show() {
    isShowing = true;
    if (AdSimulator::Instance) AdSimulator::Instance->ShowBanner(adUnit, true);
}

// The simulator is told to hide only if this unit was shown; a second Hide, or one before Show,
// sends nothing.
void AdSimulatorBanner::Hide() {
    if (isShowing && AdSimulator::Instance) AdSimulator::Instance->ShowBanner(adUnit, false);
    isShowing = false;
}

// Takes a visible banner down but leaves the event handlers subscribed; those go in the
// destructor.
void AdSimulatorBanner::Destroy() {
    if (isShowing && AdSimulator::Instance) AdSimulator::Instance->ShowBanner(adUnit, false);
}

void AdSimulatorBanner::RegisterEvents() {
    Overlay().OnAdLoadedEvent.Add<&AdSimulatorBanner::OnLoaded>(this);
    Overlay().OnAdFailedEvent.Add<&AdSimulatorBanner::OnFailed>(this);
    Overlay().OnAdClickedEvent.Add<&AdSimulatorBanner::OnClicked>(this);
}

void AdSimulatorBanner::UnregisterEvents() {
    Overlay().OnAdLoadedEvent.Remove<&AdSimulatorBanner::OnLoaded>(this);
    Overlay().OnAdFailedEvent.Remove<&AdSimulatorBanner::OnFailed>(this);
    Overlay().OnAdClickedEvent.Remove<&AdSimulatorBanner::OnClicked>(this);
}

// ---- interstitial ----

AdSimulatorInterstitial::AdSimulatorInterstitial(AdsSettings* settings) : InterstitialAd(kId), settings(settings) {
    // Inside a constructor this virtual call runs this class's version; made from the base
    // constructor, it would run the base version and bind no handlers.
    RegisterEvents();
}
AdSimulatorInterstitial::~AdSimulatorInterstitial() { UnregisterEvents(); }

void AdSimulatorInterstitial::Request() {
    // Only a unit with nothing loaded or pending may start a fetch, so repeated calls neither
    // restart the timer nor throw away a ready ad.
    if (state != AdUnitState::NOT_LOADED) return;
    state = AdUnitState::FETCHING;
    // With the simulator enabled and interstitialFillDuration at 2.5 the timer becomes 2.5; with
    // it disabled, or with null settings, it becomes 0.
    if (AdSimulator::Instance)
        AdSimulator::Instance->interstitialTimer =
            settings && settings->isAdSimulatorEnabled ? settings->interstitialFillDuration : 0.f;
}

// Does not check for READY, so the caller must ask IsLoaded first. The show ends when the
// dismissed event reaches Complete.
void AdSimulatorInterstitial::Show() {
    state = AdUnitState::SHOWING;
    if (AdSimulator::Instance) AdSimulator::Instance->ShowInterstitialAd(adUnit);
}

void AdSimulatorInterstitial::RegisterEvents() {
    InterstitialAd::RegisterEvents();
    Overlay().OnInterstitialLoadedEvent.Add<&AdSimulatorInterstitial::OnLoaded>(this);
    Overlay().OnInterstitialFailedEvent.Add<&AdSimulatorInterstitial::OnFailed>(this);
    Overlay().OnInterstitialExpiredEvent.Add<&AdSimulatorInterstitial::OnExpired>(this);
    Overlay().OnInterstitialDismissedEvent.Add<&AdSimulatorInterstitial::OnDismissed>(this);
    Overlay().OnInterstitialShownEvent.Add<&AdSimulatorInterstitial::OnShown>(this);
}

// Runs from the destructor and also from the base's Destroy(), so it can run twice for one unit.
// Each Add in RegisterEvents needs its Remove here, or the event would keep a handler for a dead
// object.
void AdSimulatorInterstitial::UnregisterEvents() {
    Overlay().OnInterstitialLoadedEvent.Remove<&AdSimulatorInterstitial::OnLoaded>(this);
    Overlay().OnInterstitialFailedEvent.Remove<&AdSimulatorInterstitial::OnFailed>(this);
    Overlay().OnInterstitialExpiredEvent.Remove<&AdSimulatorInterstitial::OnExpired>(this);
    Overlay().OnInterstitialDismissedEvent.Remove<&AdSimulatorInterstitial::OnDismissed>(this);
    Overlay().OnInterstitialShownEvent.Remove<&AdSimulatorInterstitial::OnShown>(this);
    // Clears OnComplete, so a callback still waiting is dropped without being run.
    InterstitialAd::UnregisterEvents();
}

void AdSimulatorInterstitial::OnLoaded(const std::string& id) {
    if (id == adUnit) OnAdLoadedCallback();
}
// The error text is dropped; the state falls back to NOT_LOADED, which lets the next Request
// through.
void AdSimulatorInterstitial::OnFailed(const std::string& id, const std::string&) {
    if (id == adUnit) OnAdFailedCallback();
}
void AdSimulatorInterstitial::OnExpired(const std::string& id) {
    if (id == adUnit) OnAdExpiredCallback();
}
void AdSimulatorInterstitial::OnDismissed(const std::string& id) {
    if (id == adUnit) Complete();
}

// ---- rewarded video ----

AdSimulatorRewardedVideo::AdSimulatorRewardedVideo(AdsSettings* settings) : RewardedVideoAd(kId), settings(settings) {
    RegisterEvents();
}
AdSimulatorRewardedVideo::~AdSimulatorRewardedVideo() { UnregisterEvents(); }

void AdSimulatorRewardedVideo::Request() {
    if (state != AdUnitState::NOT_LOADED) return;
    state = AdUnitState::FETCHING;
    // The timer is a separate field from the interstitial's, so both kinds of ad can be fetched at
    // the same time.
    if (AdSimulator::Instance)
        AdSimulator::Instance->rewardedVideoTimer =
            settings && settings->isAdSimulatorEnabled ? settings->rewardedVideoFillDuration : 0.f;
}

void AdSimulatorRewardedVideo::Show() {
    state = AdUnitState::SHOWING;
    if (AdSimulator::Instance) AdSimulator::Instance->ShowRewardedVideo(adUnit);
}

// Calls no base version because RewardedVideoAd's is empty; UnregisterEvents does call its base,
// which clears OnComplete.
void AdSimulatorRewardedVideo::RegisterEvents() {
    Overlay().OnRewardedVideoLoadedEvent.Add<&AdSimulatorRewardedVideo::OnLoaded>(this);
    Overlay().OnRewardedVideoFailedEvent.Add<&AdSimulatorRewardedVideo::OnFailed>(this);
    Overlay().OnRewardedVideoExpiredEvent.Add<&AdSimulatorRewardedVideo::OnExpired>(this);
    Overlay().OnRewardedVideoFailedToPlayEvent.Add<&AdSimulatorRewardedVideo::OnFailedToPlay>(this);
    Overlay().OnRewardedVideoClosedEvent.Add<&AdSimulatorRewardedVideo::OnClosed>(this);
    Overlay().OnRewardedVideoReceivedRewardEvent.Add<&AdSimulatorRewardedVideo::OnReward>(this);
}

void AdSimulatorRewardedVideo::UnregisterEvents() {
    Overlay().OnRewardedVideoLoadedEvent.Remove<&AdSimulatorRewardedVideo::OnLoaded>(this);
    Overlay().OnRewardedVideoFailedEvent.Remove<&AdSimulatorRewardedVideo::OnFailed>(this);
    Overlay().OnRewardedVideoExpiredEvent.Remove<&AdSimulatorRewardedVideo::OnExpired>(this);
    Overlay().OnRewardedVideoFailedToPlayEvent.Remove<&AdSimulatorRewardedVideo::OnFailedToPlay>(this);
    Overlay().OnRewardedVideoClosedEvent.Remove<&AdSimulatorRewardedVideo::OnClosed>(this);
    Overlay().OnRewardedVideoReceivedRewardEvent.Remove<&AdSimulatorRewardedVideo::OnReward>(this);
    RewardedVideoAd::UnregisterEvents();
}

void AdSimulatorRewardedVideo::OnLoaded(const std::string& id) {
    if (id == adUnit) OnAdLoadedCallback();
}
void AdSimulatorRewardedVideo::OnFailed(const std::string& id, const std::string& error) {
    if (id == adUnit) OnAdFailedCallback(error);
}
void AdSimulatorRewardedVideo::OnExpired(const std::string& id) {
    if (id == adUnit) OnAdExpiredCallback();
}
// A video that could not play still completes, with false, so the waiting callback is not left
// hanging.
void AdSimulatorRewardedVideo::OnFailedToPlay(const std::string& id, const std::string& error) {
    if (id == adUnit) OnAdFailedToPlayCallback(error);
}
void AdSimulatorRewardedVideo::OnClosed(const std::string& id) {
    if (id == adUnit) OnAdClosedCallback();
}
// Order matters: a reward followed by a close gives the callback true, and the close then finds
// OnComplete empty. Were the close to come first, the callback would get false and the later
// reward would reach nobody. Reward type and amount are ignored.
void AdSimulatorRewardedVideo::OnReward(const std::string& id, const std::string&, float) {
    if (id == adUnit) OnAdReceivedRewardCallback();
}

}  // namespace Zelt::Framework::Services::Ads
