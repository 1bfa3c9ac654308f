// Start-up over a damaged save: settings of the wrong type, rows nested past any sense, and a
// service whose start fails. Start-up goes on or stops with a message on the splash screen; it
// never crashes and never waits silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/services/consent/GdprService.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "framework/services/persistence/SqliteConnection.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/Init.h"
#include "shell/startup/InitializeAppServicesStartupState.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "shell/save/SaveService.h"
#include "world/contexts/Contexts.h"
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

// "NaN", "Infinity", "-Infinity" and 1e999 in every kind of stored or configured number: no value
// is taken. A damaged meta row or configuration stops start-up naming the row or entry and the
// member (and nothing is written over the file); the other rows fall back, and whatever the run
// saves afterwards reads back as finite numbers.
struct NonFiniteCase {
    const char* name;
    const char* kind;  // "row", "setting" or a configuration file
    const char* key;   // row key, setting key, or configuration file name
    const char* text;  // JSON with @ where the number goes
    const char* member;
};

class NonFiniteStartupTest : public DamagedSaveStartupTest,
                             public ::testing::WithParamInterface<std::tuple<NonFiniteCase, const char*>> {};

TEST_P(NonFiniteStartupTest, NoValueIsTakenAndWhatIsSavedReadsBack) {
    const auto& [c, number] = GetParam();
    std::string text = c.text;
    text.replace(text.find('@'), 1, number);
    const std::string kind = c.kind;
    if (kind == "setting") {
        StoreSettings({{c.key, text}});
    } else {
        StoreConsent();
        if (kind == "row") StoreRow(c.key, text);
        else Platform::Resources::SetMemory(std::string("Data/") + c.key, text);
    }
    if (kind == "PlayerLevels") Platform::Resources::SetMemory("Data/Index", R"(["Currencies", "PlayerLevels"])");
    Init* init = Boot();
    StepFrames(120);
    // A literal beyond a double is malformed text: the error names the row or file and the place.
    const bool literal = std::string(number) == "1e999";
    if (kind == "Currencies" || kind == "PlayerLevels" || std::string(c.key) == "meta_data") {
        EXPECT_NE(init->startupError().find(c.key), std::string::npos) << init->startupError();
        EXPECT_NE(init->startupError().find(literal ? "1e999" : c.member), std::string::npos) << init->startupError();
        if (kind == "row") {
            Z::DatabaseService file;
            EXPECT_EQ(file.GetJson(c.key), text) << "nothing was written over the player's row";
        }
    } else {
        EXPECT_TRUE(init->startupError().empty()) << init->startupError();
        StepFrames(10);  // the game starts
        EXPECT_TRUE(HasLog(c.member, Platform::LogType::Warning) || HasLog(c.member, Platform::LogType::Error))
            << c.member;
        ASSERT_TRUE(GameServices::IsInitialized());
        GameServices::Save()->SaveAll();
        Z::DatabaseService file;
        ASSERT_TRUE(file.Has("meta_data"));
        for (const char* key : {"meta_data", "core_persistence", "session_data"}) {
            const auto stored = file.GetJson(key);
            if (!stored || *stored == text) continue;  // the damaged row itself, kept as it was
            EXPECT_EQ(stored->find("null"), std::string::npos) << key << ": " << *stored;
            EXPECT_EQ(Platform::Json::NonFinitePath(Platform::Json::Parse(*stored)), std::nullopt) << key;
        }
        Z::CorePersistenceService core(file);
        ClearLog();
        core.Get("session_time", 0.f);
        EXPECT_TRUE(LogTexts(Platform::LogType::Warning).empty()) << "the saved record reads back";
    }
    for (const auto& line : LogTexts()) EXPECT_LT(line.size(), 2000u);
}

std::string NonFiniteCaseName(const ::testing::TestParamInfo<std::tuple<NonFiniteCase, const char*>>& info) {
    const std::string number = std::get<1>(info.param);
    const char* which = number == "\"NaN\"" ? "NaN" : number == "\"Infinity\"" ? "Infinity" : number == "1e999" ? "Overflow" : "MinusInfinity";
    return std::string(std::get<0>(info.param).name) + "_" + which;
}

INSTANTIATE_TEST_SUITE_P(
    EveryNumberKind, NonFiniteStartupTest,
    ::testing::Combine(::testing::Values(
        NonFiniteCase{"Amount", "row", "meta_data",
                      R"({"currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": @}}]})", "Currency.amount"},
        NonFiniteCase{"Timer", "row", "meta_data",
                      R"({"currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 1}, "CurrencyRecharge": {"current": @, "duration": 600}}]})",
                      "CurrencyRecharge.current"},
        NonFiniteCase{"Duration", "row", "meta_data",
                      R"({"currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 1}, "CurrencyRecharge": {"current": 0, "duration": @}}]})",
                      "CurrencyRecharge.duration"},
        NonFiniteCase{"UnlimitedUse", "row", "meta_data",
                      R"({"currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 1}, "InfiniteCurrency": {"remainingTime": @}}]})",
                      "InfiniteCurrency.remainingTime"},
        NonFiniteCase{"Score", "row", "meta_data", R"({"score": {"Score": {"value": @}}})", "Score.value"},
        NonFiniteCase{"GoldTotal", "row", "meta_data", R"({"playerMetricsData": {"totalGoldCollected": @}})",
                      "totalGoldCollected"},
        NonFiniteCase{"GameDuration", "row", "session_data", R"({"hasActiveGame": true, "duration": @})",
                      "The saved game cannot be read"},
        NonFiniteCase{"Setting", "setting", "session_time", "@", "\"session_time\""},
        NonFiniteCase{"InitialAmount", "Currencies", "Currencies", R"({"gold": {"CurrencyConfig": {"initialAmount": @}}})",
                      "initialAmount"},
        NonFiniteCase{"RechargeDuration", "Currencies", "Currencies",
                      R"({"gold": {"CurrencyConfig": {"initialAmount": 1}, "CurrencyRechargeConfig": {"max": 5, "duration": @}}})",
                      "duration"},
        NonFiniteCase{"LevelThreshold", "PlayerLevels", "PlayerLevels",
                      R"({"player_level_data": {"PlayerLevelConfig": {"levels": [{"requiredXp": @, "reward": ""}]}}})",
                      "requiredXp"}),
        ::testing::Values("\"NaN\"", "\"Infinity\"", "\"-Infinity\"", "1e999")),
    NonFiniteCaseName);

// Another program holds the save file at start: start-up waits (the splash says for what) rather
// than starting from nothing and later saving that over the player's rows.
class LockedAtStartTest : public DamagedSaveStartupTest {
protected:
    void SetUp() override {
        DamagedSaveStartupTest::SetUp();
        StoreConsent();
        StoreRow("meta_data", R"({"currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 777}}]})");
        holder = std::make_unique<Z::SqliteConnection>((dataDir() / "gameDB").string());
        holder->Execute("begin exclusive");
    }
    void Release() {
        holder->Execute("commit");
        holder.reset();
    }
    std::unique_ptr<Z::SqliteConnection> holder;
};

TEST_F(LockedAtStartTest, StartUpWaitsForTheFileAndKeepsThePlayersRows) {
    Init* init = Boot();
    StepFrames(60);
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(splash->Status().find("Waiting for the save file"), std::string::npos) << splash->Status();
    EXPECT_TRUE(HasLog("waits up to 5 s for the save file " + (dataDir() / "gameDB").string(), Platform::LogType::Warning));
    EXPECT_FALSE(GameServices::IsInitialized());
    Release();
    StepFrames(120);
    EXPECT_TRUE(init->startupError().empty()) << init->startupError();
    EXPECT_TRUE(splash->Status().empty());
    EXPECT_TRUE(MainPopupOpened());
    MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(*Contexts::sharedInstance().meta, "gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->currency()->amount, 777) << "the player's gold, not a fresh run's";
    EXPECT_TRUE(AppServices::Gdpr()->GetConsent()) << "the stored consent was read";
}

TEST_F(LockedAtStartTest, AFileThatStaysLockedStopsStartUpNamingItAndNothingIsWritten) {
    Init* init = Boot();
    StepFrames(static_cast<int>(60 * (InitializeAppServicesStartupState::LockWaitSeconds + 1)));
    const std::string path = (dataDir() / "gameDB").string();
    EXPECT_NE(init->startupError().find(path), std::string::npos) << init->startupError();
    EXPECT_NE(init->startupError().find("locked"), std::string::npos) << init->startupError();
    EXPECT_EQ(splash->Error(), init->startupError());
    EXPECT_FALSE(GameServices::IsInitialized());
    Release();
    AppServices::Destroy();
    Z::DatabaseService file;
    EXPECT_EQ(file.GetJson("meta_data"),
              R"({"currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 777}}]})");
}

}  // namespace
