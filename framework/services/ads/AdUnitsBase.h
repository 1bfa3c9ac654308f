// The ad-unit base classes adapters derive from. A full-screen unit drops its callback after
// calling it, so a show's callback runs at most once however many closing signals follow.
#pragma once

#include <functional>
#include <string>

#include "framework/services/ads/AdTypes.h"
#include "platform/core/Event.h"

namespace Zelt::Framework::Services::Ads {

// The base only tracks the flag. A derived unit that overrides Show or Hide to reach its back end
// must keep isShowing up to date itself.
class BannerAd {
public:
    explicit BannerAd(std::string adUnit) : adUnit(std::move(adUnit)) {}
    virtual ~BannerAd() = default;
    virtual void Show() { isShowing = true; }
    virtual void Hide() { isShowing = false; }
    virtual void Destroy() {}
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}
    bool IsShowing() const { return isShowing; }

    std::string adUnit;
    bool isShowing = false;
};

// Holds the load state and the waiting callback of one interstitial. A derived unit starts the
// fetch or the show and turns back-end signals into calls of the callback methods below, which
// move the state. The base does not check their order, so guards such as refusing a second request
// belong in the derived unit.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnit) : adUnit(std::move(adUnit)) {}
    virtual ~InterstitialAd() = default;
    virtual void Request() { state = AdUnitState::FETCHING; }
    virtual void Show() { state = AdUnitState::SHOWING; }
    // False while fetching and also while showing, so an ad on screen cannot be taken for one that
    // is ready.
    virtual bool IsLoaded() const { return state == AdUnitState::READY; }
    virtual void RegisterEvents();
    // An override should call this as well, or the callback of an unfinished show stays attached.
    virtual void UnregisterEvents() { OnComplete.Clear(); }

    void Complete();
    void OnAdLoadedCallback() { state = AdUnitState::READY; }
    void OnAdFailedCallback() { state = AdUnitState::NOT_LOADED; }
    void OnAdExpiredCallback() { state = AdUnitState::NOT_LOADED; }
    void OnAdClosedCallback() { Complete(); }
    AdUnitState GetState() const { return state; }
    // Not virtual itself, but it runs the derived UnregisterEvents, so the unit also stops hearing
    // its back end. The state is left as it was.
    void Destroy() { UnregisterEvents(); }

    std::string adUnit;
    // Handlers are added from outside, before the show ends; this class only calls and clears
    // them.
    Platform::Event<> OnComplete;
    AdUnitState state = AdUnitState::NOT_LOADED;
};

class RewardedVideoAd {
public:
    explicit RewardedVideoAd(std::string adUnit) : adUnit(std::move(adUnit)) {}
    virtual ~RewardedVideoAd() = default;
    virtual void Request() { state = AdUnitState::FETCHING; }
    virtual void Show() { state = AdUnitState::SHOWING; }
    virtual bool IsLoaded() const { return state == AdUnitState::READY; }
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() { OnComplete.Clear(); }

    void Complete(bool complete);
    void OnAdLoadedCallback() { state = AdUnitState::READY; }
    // The error text is accepted but not kept; after a failure only the state tells that no ad is
    // loaded.
    void OnAdFailedCallback(const std::string&) { state = AdUnitState::NOT_LOADED; }
    void OnAdExpiredCallback() { state = AdUnitState::NOT_LOADED; }
    void OnAdFailedToPlayCallback(const std::string&) { Complete(false); }
    void OnAdClosedCallback() { Complete(false); }
    void OnAdReceivedRewardCallback() { Complete(true); }
    AdUnitState GetState() const { return state; }
    void Destroy() { UnregisterEvents(); }

    std::string adUnit;
    // The argument is true when the reward was earned and false when the show ended without one.
    Platform::Event<bool> OnComplete;
    AdUnitState state = AdUnitState::NOT_LOADED;
};

}  // namespace Zelt::Framework::Services::Ads
