// What an ad back end fulfils for the ads service.
#pragma once

#include <functional>

#include "framework/services/ads/MediationEvents.h"

namespace Zelt::Framework::Services::Ads {

class IMediationAdapter {
public:
    virtual ~IMediationAdapter() = default;
    virtual void Initialize() = 0;
    // Turns true once and stays true.
    virtual bool IsSdkInitialized() const = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual bool IsBannerAvailable() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    // The callback runs exactly once, when the ad ends.
    virtual void ShowInterstitial(std::function<void()> onComplete) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // The callback runs exactly once, with true only when the reward was earned.
    virtual void ShowRewardedVideo(std::function<void(bool)> onComplete) = 0;
    virtual void RegisterEvents() = 0;
    // Subscribe and unsubscribe through the events themselves (Add / Remove).
    virtual MediationEvents& Events() = 0;
};

}  // namespace Zelt::Framework::Services::Ads
