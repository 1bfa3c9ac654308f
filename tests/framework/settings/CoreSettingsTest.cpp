/*
 * Tests how the core settings are found and filled. One group of tests puts JSON text into the
 * in-memory resource ZeltCoreSettings and asks for the shared instance; the other calls FillFields
 * on a local object, which needs no resource. The first group depends on the engine's resource
 * state, so the order of storing, loading and resetting within a test matters.
 */
#include "framework/settings/CoreSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/engine/Resources.h"
#include "tests/framework/hub/HubFixture.h"

namespace {

using Zelt::Framework::Core::CoreSettings;

class CoreSettingsTest : public Zelt::Framework::Testing::EngineTest {};

TEST_F(CoreSettingsTest, EveryAccessRetriesWhileTheAssetIsMissing) {
    // A miss must not be remembered: after two null results, the call that follows SetMemory still
    // has to find the asset.
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
    Platform::Resources::SetMemory("ZeltCoreSettings", R"({"buildNumber": "417", "bundle_id": "org.tessera"})");
    CoreSettings* settings = CoreSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->buildNumber, "417");
    EXPECT_EQ(settings->bundleId, "org.tessera");
    EXPECT_EQ(settings->branch, "");
    EXPECT_EQ(CoreSettings::Instance(), settings);
    EXPECT_EQ(settings->VisibleName(), "Core");
    EXPECT_EQ(settings->Priority(), -1);
}

TEST_F(CoreSettingsTest, EngineResetForgetsTheLoadedAsset) {
    Platform::Resources::SetMemory("ZeltCoreSettings", R"({"buildNumber": "1"})");
    ASSERT_NE(CoreSettings::Instance(), nullptr);
    // Running the fixture's hooks by hand restarts the engine in mid-test. SetUp has to follow,
    // because gtest calls TearDown once more at the end.
    TearDown();
    SetUp();
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
}

TEST_F(CoreSettingsTest, UnreadableAssetYieldsNothing) {
    Platform::Resources::SetMemory("ZeltCoreSettings", "{not json");
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
}

TEST_F(CoreSettingsTest, FillFieldsOverwritesOnlyNamedMembers) {
    CoreSettings s;
    s.sha1 = "keep";
    s.branch = "main";
    // The number 42 is kept as the text "42", null empties branch, the unknown array is skipped,
    // and sha1 stays because the text does not name it.
    s.FillFields(R"({"bundle_id": "b", "ios_app_id": "i", "sha256": "x", "buildNumber": 42, "branch": null,
                     "unknown": [1]})");
    EXPECT_EQ(s.bundleId, "b");
    EXPECT_EQ(s.iosAppId, "i");
    EXPECT_EQ(s.sha1, "keep");
    EXPECT_EQ(s.sha256, "x");
    EXPECT_EQ(s.buildNumber, "42");
    EXPECT_EQ(s.branch, "");
}

TEST_F(CoreSettingsTest, BadTextIsRefusedAndChangesNothing) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"bundle_id": "new", "sha1": {"a": 1}})", "sha1"},
    };
    for (const Case& c : cases) {
        CoreSettings s;
        // In the third case a good bundle_id precedes the bad sha1, so a surviving "old" shows
        // that nothing is applied in part.
        s.bundleId = "old";
        try {
            s.FillFields(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const Platform::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        EXPECT_EQ(s.bundleId, "old") << c.json;
    }
}

}  // namespace
