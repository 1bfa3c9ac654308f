// The on-screen ad simulator: a behaviour on the overlay object that fakes a banner strip and
// full-screen ads with a countdown and three buttons. It reports only through its static events;
// the simulated units call it through Instance. The overlay's look (buttons, labels, panels) is
// behind IAdSimulatorView, which the overlay template implements.
#pragma once

#include <string>

#include "framework/services/ads/AdTypes.h"
#include "framework/services/ads/MediationEvents.h"
#include "platform/core/Event.h"
#include "platform/engine/Behaviour.h"

namespace Zelt::Framework::Services::Ads {

class AdSimulatorAdapter;
class AdsSettings;

class IAdSimulatorView {
public:
    virtual ~IAdSimulatorView() = default;
    virtual void BindButtons(std::function<void()> onClose, std::function<void()> onSuccess,
                             std::function<void()> onFail) = 0;
    virtual void SetCloseButtonActive(bool active) = 0;
    virtual void SetDurationContainerActive(bool active) = 0;
    virtual void SetDurationText(const std::string& text) = 0;
    virtual void SetInformationText(const std::string& text) = 0;
    virtual void SetBannerActive(bool active) = 0;
    virtual void SetVideoPanelActive(bool active) = 0;
    // Anchor and pivot of the banner strip; it sits at the anchor with size 1080 x 140.
    virtual void PlaceBanner(float anchorX, float anchorY) = 0;
};

class AdSimulator : public Platform::Behaviour {
public:
    static constexpr const char* kName = "AdSimulator";
    static constexpr float kInterstitialShowSeconds = 5.f;
    static constexpr float kRewardedShowSeconds = 30.f;

    static AdSimulator* Instance;
    // The nineteen mediation events of the overlay, shared by every listener.
    static MediationEvents& Events();

    void Initialize(AdSimulatorAdapter* adapter, AdsSettings* settings);
    void SetBannerPosition();
    void ShowBanner(const std::string& adUnit, bool show);
    void RequestInterstitialAd(const std::string& adUnit);
    void ShowInterstitialAd(const std::string& adUnit);
    void RequestRewardedVideo(const std::string& adUnit);
    void ShowRewardedVideo(const std::string& adUnit);
    void OnFail();
    void OnSuccess();
    void OnClose();
    void CloseFullScreenAd(bool success = true);
    float GetRemainingVideoDuration() const;
    bool IsShowingAds() const { return isShowingAds; }

    void Update() override;
    void OnDestroy() override;

    IAdSimulatorView* view = nullptr;  // set by the overlay template; none when headless
    bool canFillInterstitial = true;
    bool canFillRewarded = true;
    float interstitialTimer = 0;
    float rewardedVideoTimer = 0;
    AdUnitType type = AdUnitType::BANNER;
    AdSimulatorAdapter* adapter = nullptr;
    AdsSettings* settings = nullptr;
    bool isShowingAds = false;
    Platform::Event<bool> OnApplicationPause;

private:
    // What Update last put on the countdown parts of `view` (close button, countdown, its text,
    // the kind of ad). Only Update writes those parts, so it writes them again only when one of
    // these changes or `view` is another view.
    struct Shown {
        IAdSimulatorView* view = nullptr;
        bool closable = false;
        bool counting = false;
        long seconds = 0;
        AdUnitType type = AdUnitType::BANNER;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
};

}  // namespace Zelt::Framework::Services::Ads
