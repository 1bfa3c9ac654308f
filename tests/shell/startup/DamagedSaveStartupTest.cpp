// Start-up over a damaged save: settings of the wrong type, rows nested past any sense, and a
// service whose start fails. Start-up goes on or stops with a message on the splash screen; it
// never crashes and never waits silently.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/services/consent/GdprService.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/Init.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "tests/shell/startup/StartupFixture.h"

namespace {

namespace Z = Zelt::Framework::Services;

class DamagedSaveStartupTest : public StartupFixture {
protected:
    // Writes consent and the given raw JSON texts into the core record of the store file.
    void StoreSettings(const std::vector<std::pair<std::string, std::string>>& rawValues, bool consent = true) {
        Z::DatabaseService database;
        Z::CorePersistenceService core(database);
        if (consent) core.Set(Z::Consent::GdprService::PERSISTENCY__IS_ACCEPTED, true);
        for (const auto& [key, json] : rawValues) core.SetJson(key, json);
        core.Save(true);
    }
    void StoreRow(const std::string& key, const std::string& json) {
        Z::DatabaseService database;
        database.SetJson(key, json, true);
    }
};

// One wrong-typed value of every kind of setting the services read while they start.
TEST_F(DamagedSaveStartupTest, WrongTypedSettingsFallBackToTheirDefaultsAndStartUpCompletes) {
    const std::vector<std::pair<std::string, std::string>> bad{
        {"theme", "7"},
        {"session_index", "\"abc\""},
        {"session_time", "[1, 2]"},
        {"total_duration", "{}"},
        {"session_save", "42"},
        {"event_index", "\"x\""},
        {"install_date", "\"not a date\""},
        {"user_id_key", "5"},
        {"is_music_enabled", "\"yes\""},
        {"is_effects_enabled", "3"},
        {"is_notifications_enabled", "null"},
        {"total_interstitial_watched", "\"x\""},
        {"total_rewarded_watched", "[]"},
    };
    StoreSettings(bad);
    Init* init = Boot();
    StepFrames(120);
    EXPECT_TRUE(init->startupError().empty()) << init->startupError();
    EXPECT_FALSE(init->machine()->IsRunning());
    EXPECT_TRUE(MainPopupOpened());
    for (const auto& [key, json] : bad) {
        if (key == "is_notifications_enabled") continue;  // null reads as the default without a word
        EXPECT_TRUE(HasLog("\"" + key + "\"", Platform::LogType::Warning)) << key;
    }
}

// A consent flag that does not read is no consent: the menu asks, nothing stalls or throws.
TEST_F(DamagedSaveStartupTest, AWrongTypedConsentAsksForConsentAgain) {
    UseRealAssets();  // the consent menu
    StoreSettings({{"is_accepted", "5"}}, false);
    Init* init = Boot();
    StepFrames(60);
    EXPECT_TRUE(init->startupError().empty()) << init->startupError();
    EXPECT_EQ(init->machine()->CurrentState(), StartupState::InitializeAppServices);
    EXPECT_FALSE(AppServices::Gdpr()->GetConsent());
    EXPECT_TRUE(HasLog("\"is_accepted\"", Platform::LogType::Warning));
}

// About 100,000 levels of brackets in each row read at start: the record and the saved game fall
// back (their text kept aside), the meta row stops start-up with its name on the splash.
class NestedRowStartupTest : public DamagedSaveStartupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NestedRowStartupTest, NeitherCrashesNorStalls) {
    const std::string row = GetParam();
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    UseRealAssets();  // the consent menu, for the record that loses consent
    StoreConsent();
    StoreRow(row, deep);
    Init* init = Boot();
    StepFrames(120);
    if (row == "session_data") {
        EXPECT_TRUE(init->startupError().empty()) << init->startupError();
        EXPECT_TRUE(MainPopupOpened());
        StepFrames(10);  // the game starts; the saved game is not resumed
        EXPECT_TRUE(HasLog("The saved game cannot be read", Platform::LogType::Error));
    } else if (row == "core_persistence") {
        // Without a readable record the consent is gone too: the menu asks again.
        EXPECT_TRUE(init->startupError().empty()) << init->startupError();
        EXPECT_EQ(init->machine()->CurrentState(), StartupState::InitializeAppServices);
    } else {
        EXPECT_NE(init->startupError().find(row), std::string::npos) << init->startupError();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->Error(), init->startupError());
    }
    for (const auto& line : LogTexts()) EXPECT_LT(line.size(), 2000u) << "a log line repeats the value";
}

INSTANTIATE_TEST_SUITE_P(SavedRows, NestedRowStartupTest,
                         ::testing::Values("core_persistence", "session_data", "meta_data"));

// A service whose start throws: the splash says which one and why, instead of waiting forever.
// Here the consent service cannot build its menu (no assets) on a launch without consent.
TEST_F(DamagedSaveStartupTest, AServiceWhoseStartFailsStopsStartUpWithAMessage) {
    Init* init = Boot();
    StepFrames(30);
    EXPECT_EQ(init->startupError().rfind("Start-up stopped: the service GdprService could not start. ", 0), 0u)
        << init->startupError();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Error(), init->startupError());
    EXPECT_EQ(init->machine()->CurrentState(), StartupState::InitializeAppServices);
    EXPECT_TRUE(HasLog("could not start", Platform::LogType::Error));
}

}  // namespace
