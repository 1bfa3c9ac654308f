// Banners, interstitials and rewarded videos for the rest of the game.
#pragma once

#include <functional>
#include <string>

#include "framework/services/IService.h"

namespace Zelt::Framework::Services::Ads {

class IMediationAdapter;
class AdsSettings;

class IAdsService : public virtual IService {
public:
    virtual IMediationAdapter* GetMediation() = 0;
    virtual AdsSettings* GetSettings() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    // An ad that is not ready is no error: the callback runs at once.
    virtual void ShowInterstitial(std::function<void()> onComplete, const std::string& type = "") = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& type = "") = 0;
};

}  // namespace Zelt::Framework::Services::Ads
