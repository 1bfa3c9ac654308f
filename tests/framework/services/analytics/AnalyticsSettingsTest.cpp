// The analytics asset: keys committed empty are taken from the environment at load time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/services/analytics/AnalyticsSettings.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

using Zelt::Framework::Services::Analytics::AnalyticsSettings;

namespace {

// Loads the analytics settings from an in-memory asset and checks where each key's value comes
// from. Text in the asset wins, and an empty value is replaced from an environment variable if
// there is one. The environment belongs to the whole process, so teardown removes both variables
// before another test can see them.
class AnalyticsSettingsTest : public TestSupport::EngineFixture {
protected:
    void TearDown() override {
        ::unsetenv("TESSERA_ATTRIBUTION_DEV_KEY");
        ::unsetenv("TESSERA_EXTRA_ANALYTICS_ANDROID_SECRET_KEY");
        EngineFixture::TearDown();
    }
};

TEST_F(AnalyticsSettingsTest, EmptySecretsComeFromTheEnvironmentAndSetOnesStay) {
    ::setenv("TESSERA_ATTRIBUTION_DEV_KEY", "from-env", 1);
    ::setenv("TESSERA_EXTRA_ANALYTICS_ANDROID_SECRET_KEY", "env-secret", 1);
    Platform::Resources::SetMemory(AnalyticsSettings::path,
                                   R"({"social_app_id": "123", "attribution_dev_key": "",)"
                                   R"( "extra_analytics_android_secret_key": "in-asset"})");
    // The variables and the asset must be in place before this call, because the empty keys are
    // filled while the asset loads.
    auto* settings = AnalyticsSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->socialAppId, "123");
    EXPECT_EQ(settings->attributionDevKey, "from-env");
    EXPECT_EQ(settings->extraAnalyticsAndroidSecretKey, "in-asset");
    // The test supplies this key neither in the asset nor through the environment, so it remains
    // empty.
    EXPECT_EQ(settings->extraAnalyticsIosSecretKey, "");
}

TEST_F(AnalyticsSettingsTest, AMissingAssetIsLookedUpAgainOnTheNextUse) {
    // A failed lookup must not be remembered: the null result here may not keep the second call
    // from finding the asset.
    EXPECT_EQ(AnalyticsSettings::Instance(), nullptr);
    Platform::Resources::SetMemory(AnalyticsSettings::path, "{}");
    EXPECT_NE(AnalyticsSettings::Instance(), nullptr);
}

TEST_F(AnalyticsSettingsTest, TheCommittedAssetCarriesNoSecrets) {
    UseRealAssets();
    // Reads the raw text instead of calling Instance(), which would fill empty keys from the
    // environment and so hide what the asset itself holds.
    const auto text = Platform::Resources::LoadText(AnalyticsSettings::path);
    ASSERT_TRUE(text.has_value());
    const auto json = Platform::Json::Json::parse(*text);
    for (const char* key : {"social_client_id", "attribution_dev_key", "extra_analytics_ios_game_key",
                            "extra_analytics_ios_secret_key", "extra_analytics_android_game_key",
                            "extra_analytics_android_secret_key"})
        EXPECT_EQ(json.at(key), "") << key;
}

}  // namespace
