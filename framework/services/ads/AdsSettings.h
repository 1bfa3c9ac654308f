// The ads settings asset, resource "ZeltAdsSettings".
#pragma once

#include <string>

#include "framework/services/ads/AdTypes.h"
#include "framework/settings/ZeltSettingsObject.h"

namespace Zelt::Framework::Services::Ads {

// Values the ad units and the ads service's users read at run time. The defaults below are what a
// field holds until the JSON sets it.
class AdsSettings : public Core::ZeltSettingsObject {
public:
    // The resource name that Load() looks up, so the asset must be stored under exactly this name.
    static constexpr const char* path = "ZeltAdsSettings";

    // FillFields replaces both records after the base call, so the flat keys decide the ids
    // whatever the base put here.
    AdUnits iosAdUnits;
    AdUnits androidAdUnits;
    std::string networkIOSAppId;      // "network_ios_app_id"
    std::string networkAndroidAppId;  // "network_android_app_id"
    std::string mediationAppId;       // "mediation_app_id"
    // When false, the simulated full-screen units set their fill timers to 0 and ignore the
    // durations below.
    bool isAdSimulatorEnabled = true;
    bool canShowBanner = true;
    BannerType bannerType = BannerType::BottomCenter;
    bool canShowInterstitial = true;
    bool canShowRewarded = true;
    float bannerFillDuration = 0;
    // Copied into the simulator's timer when a request starts, so a change affects the next
    // request and not one already waiting.
    float interstitialFillDuration = 0;
    float rewardedVideoFillDuration = 0;

    std::string VisibleName() const override { return "Ads"; }

    // The six ad-unit ids are read from the keys "ios_banner_ad_unit", "ios_interstitial_ad_unit",
    // "ios_rewarded_video_ad_unit" and the same with "android_"; all six must be present.
    void FillFields(const std::string& json) override;

    static AdsSettings* Instance();  // null (and retried) while the asset is missing
    // Goes to the resources on each call and does not touch the cache; use Instance() for the
    // shared object.
    static AdsSettings* Load();
    static void ResetInstance();

    // The three app ids use MakeField because their JSON keys differ from their member names; the
    // other fields are listed by member name. Renaming one of those members can therefore change
    // the key it is read from.
    TESSERA_REFLECT_MEMBERS(AdsSettings, TESSERA_FIELD(iosAdUnits), TESSERA_FIELD(androidAdUnits),
                            ::Platform::Reflection::MakeField("network_ios_app_id", &TesseraSelf::networkIOSAppId),
                            ::Platform::Reflection::MakeField("network_android_app_id", &TesseraSelf::networkAndroidAppId),
                            ::Platform::Reflection::MakeField("mediation_app_id", &TesseraSelf::mediationAppId),
                            TESSERA_FIELD(isAdSimulatorEnabled), TESSERA_FIELD(canShowBanner), TESSERA_FIELD(bannerType),
                            TESSERA_FIELD(canShowInterstitial), TESSERA_FIELD(canShowRewarded),
                            TESSERA_FIELD(bannerFillDuration), TESSERA_FIELD(interstitialFillDuration),
                            TESSERA_FIELD(rewardedVideoFillDuration))

protected:
    void ReadFields(const Platform::Json::Json& object) override;

private:
    // Null until the first successful load and again after a reset. It is not an owning pointer
    // here, since nothing in this class deletes it.
    static AdsSettings* instance;
};

}  // namespace Zelt::Framework::Services::Ads
