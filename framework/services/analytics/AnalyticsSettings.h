// The analytics settings asset, resource "ZeltAnalyticsSettings". The SDK keys are secrets: the
// committed asset leaves them empty and each empty one is read from its environment variable
// when the asset loads. They are never logged.
#pragma once

#include <string>

#include "framework/settings/ZeltSettingsObject.h"
#include "platform/core/Reflection.h"

namespace Zelt::Framework::Services::Analytics {

class AnalyticsSettings : public Core::ZeltSettingsObject {
public:
    static constexpr const char* path = "ZeltAnalyticsSettings";

    std::string socialAppId;                     // "social_app_id"
    std::string socialClientId;                  // "social_client_id", or $TESSERA_SOCIAL_CLIENT_ID
    std::string attributionDevKey;               // "attribution_dev_key", or $TESSERA_ATTRIBUTION_DEV_KEY
    std::string extraAnalyticsIosGameKey;        // "extra_analytics_ios_game_key", or $TESSERA_EXTRA_ANALYTICS_IOS_GAME_KEY
    std::string extraAnalyticsIosSecretKey;      // "extra_analytics_ios_secret_key", or $TESSERA_EXTRA_ANALYTICS_IOS_SECRET_KEY
    std::string extraAnalyticsAndroidGameKey;    // "extra_analytics_android_game_key", or $TESSERA_EXTRA_ANALYTICS_ANDROID_GAME_KEY
    std::string extraAnalyticsAndroidSecretKey;  // "extra_analytics_android_secret_key", or $TESSERA_EXTRA_ANALYTICS_ANDROID_SECRET_KEY

    std::string VisibleName() const override { return "Analytics"; }
    void SetSocialAppId(const std::string& newId) { socialAppId = newId; }

    void FillFields(const std::string& json) override;

    // Loaded on first use; null (and looked up again next time) while the asset is missing.
    static AnalyticsSettings* Instance();
    static AnalyticsSettings* Load();
    static void ResetInstance();

    TESSERA_REFLECT_MEMBERS(
        AnalyticsSettings, ::Platform::Reflection::MakeField("social_app_id", &TesseraSelf::socialAppId),
        ::Platform::Reflection::MakeField("social_client_id", &TesseraSelf::socialClientId),
        ::Platform::Reflection::MakeField("attribution_dev_key", &TesseraSelf::attributionDevKey),
        ::Platform::Reflection::MakeField("extra_analytics_ios_game_key", &TesseraSelf::extraAnalyticsIosGameKey),
        ::Platform::Reflection::MakeField("extra_analytics_ios_secret_key", &TesseraSelf::extraAnalyticsIosSecretKey),
        ::Platform::Reflection::MakeField("extra_analytics_android_game_key", &TesseraSelf::extraAnalyticsAndroidGameKey),
        ::Platform::Reflection::MakeField("extra_analytics_android_secret_key",
                                          &TesseraSelf::extraAnalyticsAndroidSecretKey))

protected:
    void ReadFields(const Platform::Json::Json& object) override;

private:
    static AnalyticsSettings* instance;
};

}  // namespace Zelt::Framework::Services::Analytics
