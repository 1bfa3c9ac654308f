/*
 * Loads the ads settings as a resource, caches them and fills the ad-unit ids from JSON.
 * Instance() loads on first use, and an engine reset empties the cache so that the next call loads
 * again.
 */
#include "framework/services/ads/AdsSettings.h"

#include "platform/core/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace Zelt::Framework::Services::Ads {

AdsSettings* AdsSettings::instance = nullptr;

AdsSettings* AdsSettings::Instance() {
    if (!instance) instance = Load();
    return instance;
}

AdsSettings* AdsSettings::Load() {
    static bool subscribed = false;
    // Load can run many times, so this flag keeps the reset handler from being added more than
    // once.
    if (!subscribed) {
        subscribed = true;
        Platform::Engine::resetting().Add([] { ResetInstance(); });
    }
    return Platform::Resources::Load<AdsSettings>(path);
}

// Only forgets the pointer and deletes nothing; pointers handed out earlier are not updated.
void AdsSettings::ResetInstance() { instance = nullptr; }

void AdsSettings::ReadFields(const Platform::Json::Json& object) { PopulateCopy(object, *this); }

void AdsSettings::FillFields(const std::string& json) {
    ZeltSettingsObject::FillFields(json);
    const auto object = Platform::Json::Parse(json);
    const auto text = [&](const char* key) {
        const auto it = object.find(key);
        // A value of another type, such as the number 12, fails like a missing key, while an empty
        // string is accepted.
        if (it == object.end() || !it->is_string())
            throw Platform::KeyNotFoundException(std::string("ZeltAdsSettings: the ad-unit entry \"") + key + "\" is missing");
        return it->get<std::string>();
    };
    // Both records are complete before either member is assigned, so a bad key throws without
    // leaving a mix of old and new ids. Fields already set by the base call stay set.
    AdUnits ios{text("ios_banner_ad_unit"), text("ios_interstitial_ad_unit"), text("ios_rewarded_video_ad_unit")};
    AdUnits android{text("android_banner_ad_unit"), text("android_interstitial_ad_unit"),
                    text("android_rewarded_video_ad_unit")};
    iosAdUnits = std::move(ios);
    androidAdUnits = std::move(android);
}

}  // namespace Zelt::Framework::Services::Ads
