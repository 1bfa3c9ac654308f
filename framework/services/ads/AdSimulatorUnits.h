// The three simulated ad units; each acts only on events that carry its own unit id.
#pragma once

#include <string>

#include "framework/services/ads/AdUnitsBase.h"

namespace Zelt::Framework::Services::Ads {

class AdsSettings;

class AdSimulatorBanner : public BannerAd {
public:
    static constexpr const char* kId = "bannerAdSimulator";
    AdSimulatorBanner();
    ~AdSimulatorBanner() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    // These empty handlers match the argument lists of the banner events they are bound to. Banner
    // events change nothing here: isShowing follows the unit's own calls, not the simulator's
    // reports.
    void OnLoaded(const std::string&, float) {}
    void OnFailed(const std::string&, const std::string&) {}
    void OnClicked(const std::string&) {}
};

class AdSimulatorInterstitial : public InterstitialAd {
public:
    // Becomes adUnit in the base and is compared with the id in each event, so the simulator must
    // send exactly this text or the unit never leaves FETCHING.
    static constexpr const char* kId = "interstitialAdSimulator";
    explicit AdSimulatorInterstitial(AdsSettings* settings);
    ~AdSimulatorInterstitial() override;
    void Request() override;
    void Show() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnLoaded(const std::string& id);
    void OnFailed(const std::string& id, const std::string& error);
    void OnExpired(const std::string& id);
    void OnDismissed(const std::string& id);
    // Nothing is left to do, since Show sets SHOWING before it asks the simulator.
    void OnShown(const std::string&) {}
    // Borrowed and never deleted here. It may be null, but otherwise must stay valid for as long
    // as Request can be called.
    AdsSettings* settings;
};

// Unlike an interstitial, its show ends with a result: a reward reports true, a close or a
// playback failure reports false, and the first to arrive decides.
class AdSimulatorRewardedVideo : public RewardedVideoAd {
public:
    static constexpr const char* kId = "rewardedVideoAdSimulator";
    explicit AdSimulatorRewardedVideo(AdsSettings* settings);
    ~AdSimulatorRewardedVideo() override;
    void Request() override;
    void Show() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnLoaded(const std::string& id);
    void OnFailed(const std::string& id, const std::string& error);
    void OnExpired(const std::string& id);
    void OnFailedToPlay(const std::string& id, const std::string& error);
    void OnClosed(const std::string& id);
    void OnReward(const std::string& id, const std::string& rewardType, float amount);
    AdsSettings* settings;
};

}  // namespace Zelt::Framework::Services::Ads
