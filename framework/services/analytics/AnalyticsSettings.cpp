/*
 * Loads the analytics settings asset on demand and shares it through a static pointer until the
 * engine resets. Filling it has two stages: the base class handles the JSON, then keys that are
 * still empty are looked up in the environment.
 */
#include "framework/services/analytics/AnalyticsSettings.h"

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace Zelt::Framework::Services::Analytics {

AnalyticsSettings* AnalyticsSettings::instance = nullptr;

namespace {
void FromEnvironmentWhenEmpty(std::string& field, const char* variable) {
    if (!field.empty()) return;
    if (const char* value = std::getenv(variable)) field = value;
}
}  // namespace

AnalyticsSettings* AnalyticsSettings::Instance() {
    if (!instance) instance = Load();
    return instance;
}

AnalyticsSettings* AnalyticsSettings::Load() {
    // Load runs again after a reset or a failed lookup, but the reset handler must be added only
    // once.
    static bool subscribed = false;
    if (!subscribed) {
        subscribed = true;
        Platform::Engine::resetting().Add([] { ResetInstance(); });
    }
    return Platform::Resources::Load<AnalyticsSettings>(path);
}

// Only forgets the pointer, so the next Instance call loads again; pointers already handed out are
// not updated.
void AnalyticsSettings::ResetInstance() { instance = nullptr; }

void AnalyticsSettings::ReadFields(const Platform::Json::Json& object) { PopulateCopy(object, *this); }

void AnalyticsSettings::FillFields(const std::string& json) {
    // Must come first: the environment fills only what is still empty, so a value in the asset
    // wins over its variable.
    ZeltSettingsObject::FillFields(json);
    FromEnvironmentWhenEmpty(socialClientId, "TESSERA_SOCIAL_CLIENT_ID");
    FromEnvironmentWhenEmpty(attributionDevKey, "TESSERA_ATTRIBUTION_DEV_KEY");
    FromEnvironmentWhenEmpty(extraAnalyticsIosGameKey, "TESSERA_EXTRA_ANALYTICS_IOS_GAME_KEY");
    FromEnvironmentWhenEmpty(extraAnalyticsIosSecretKey, "TESSERA_EXTRA_ANALYTICS_IOS_SECRET_KEY");
    FromEnvironmentWhenEmpty(extraAnalyticsAndroidGameKey, "TESSERA_EXTRA_ANALYTICS_ANDROID_GAME_KEY");
    FromEnvironmentWhenEmpty(extraAnalyticsAndroidSecretKey, "TESSERA_EXTRA_ANALYTICS_ANDROID_SECRET_KEY");
}

}  // namespace Zelt::Framework::Services::Analytics
