// The mediation back end of this program: drives the ad simulator overlay and keeps an
// interstitial and a rewarded ad loaded through a request loop on the hub.
#pragma once

#include <memory>
#include <vector>

#include "framework/services/ads/AdSimulatorUnits.h"
#include "framework/services/ads/IMediationAdapter.h"
#include "platform/core/Event.h"
#include "platform/engine/Routine.h"

namespace Zelt::Framework::Services::Mono {
class IMonoService;
}

namespace Zelt::Framework::Services::Ads {

class AdSimulator;
class AdsSettings;

class AdSimulatorAdapter : public IMediationAdapter {
public:
    explicit AdSimulatorAdapter(Mono::IMonoService* monoService);
    ~AdSimulatorAdapter() override;

    void Initialize() override;
    bool IsSdkInitialized() const override { return isSdkInitialized; }
    void SetConsent(bool) override {}
    bool IsBannerAvailable() const override { return bannerAd != nullptr; }
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialAvailable() const override;
    void ShowInterstitial(std::function<void()> onComplete) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::function<void(bool)> onComplete) override;
    void RegisterEvents() override;
    MediationEvents& Events() override { return events; }

    BannerAd* GetBannerAd() const { return bannerAd.get(); }
    InterstitialAd* GetInterstitialAd() const { return interstitialAd.get(); }
    RewardedVideoAd* GetRewardedVideoAd() const { return rewardedVideoAd.get(); }
    AdSimulator* Simulator() const { return simulator; }

    // The request loop; it never ends while the hub runs.
    Platform::Routine RequestAds();

private:
    void OnSdkInitialized(const std::string& adUnit);

    std::unique_ptr<AdSimulatorBanner> bannerAd;
    std::unique_ptr<AdSimulatorInterstitial> interstitialAd;
    std::unique_ptr<AdSimulatorRewardedVideo> rewardedVideoAd;
    bool isSdkInitialized = false;
    AdSimulator* simulator = nullptr;
    AdsSettings* settings = nullptr;
    Mono::IMonoService* monoService;
    MediationEvents events;
    // The forwarders on the overlay's static events, removed again when the adapter goes.
    std::vector<std::function<void()>> unsubscribe;
};

}  // namespace Zelt::Framework::Services::Ads
