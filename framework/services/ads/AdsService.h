// The ads service over one mediation adapter (here the built-in ad simulator).
#pragma once

#include <memory>

#include "framework/services/AbstractService.h"
#include "framework/services/ads/AdsAnalytics.h"
#include "framework/services/ads/IAdsService.h"
#include "framework/services/ads/IMediationAdapter.h"

namespace Zelt::Framework::Services::Ads {

// Does not own the adapter or the services passed in; it owns only its AdsAnalytics.
class AdsService : public AbstractService, public IAdsService {
public:
    AdsService(IMediationAdapter* mediationAdapter, ICorePersistenceService* corePersistenceService,
               Analytics::IAnalyticsService* analyticsService);
    ~AdsService() override;

    void OnInit() override;
    void OnDestroy() override;
    ServiceStatus GetStatus() override { return Status; }

    IMediationAdapter* GetMediation() override { return mediationAdapter; }
    AdsSettings* GetSettings() override { return settings; }  // nothing assigns it
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialAvailable() override;
    // Default arguments follow the static type of the call, so this default must stay equal to the
    // one in IAdsService, or the same call would send a different type through each.
    void ShowInterstitial(std::function<void()> onComplete, const std::string& type = "") override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& type = "") override;

    // Records what was asked for through this service, not what the adapter has on screen; a
    // banner shown directly through GetMediation() is not noticed.
    bool bannerShown = false;

private:
    void OnSdkInitialized(const std::string& adUnit);

    // Must stay valid until the destructor has run.
    IMediationAdapter* mediationAdapter;
    ICorePersistenceService* corePersistenceService;
    AdsSettings* settings = nullptr;
    // Built in the constructor and never replaced, so it is used without null checks.
    std::unique_ptr<AdsAnalytics> adsAnalytics;
};

}  // namespace Zelt::Framework::Services::Ads
