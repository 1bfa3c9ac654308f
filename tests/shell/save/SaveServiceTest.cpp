// When the save service writes the rows, what it writes, the time spent away, delete-all, and
// the player data surviving a restart on a real store.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "board/record/SessionData.h"
#include "framework/hub/MonoService.h"
#include "framework/logging/Dbg.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "shell/config/ConfigDataLoader.h"
#include "shell/config/ConfigManager.h"
#include "shell/save/PlayerDataRestore.h"
#include "shell/save/SaveService.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/StatsData.h"

namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::TimeSpan;
using namespace Zelt::Framework::Services;

// Informational lines are written only while the facade is switched on.
struct InfoLogging {
    InfoLogging() { Zelt::Framework::Utils::Dbg::isLoggable = true; }
    // Sets the switch to false rather than to its earlier value, so two of these must not overlap.
    // As a destructor it also runs when a failed assertion leaves the test early.
    ~InfoLogging() { Zelt::Framework::Utils::Dbg::isLoggable = false; }
};

// Energy has a recharge rule and gold has none, so the tests can tell a currency that the restore
// marks as rechargeable from one it leaves alone.
constexpr const char* kConfig = R"({
  "gold": {"CurrencyConfig": {"initialAmount": 100}},
  "energy": {"CurrencyConfig": {"initialAmount": 5}, "CurrencyRechargeConfig": {"max": 5, "duration": 600}}
})";

// One run of the program's save side: hub, store over the data directory, core record, save service.
struct ProgramRun {
    std::unique_ptr<Mono::MonoService> mono = std::make_unique<Mono::MonoService>();
    std::unique_ptr<DatabaseService> db = std::make_unique<DatabaseService>();
    std::unique_ptr<CorePersistenceService> core;
    std::unique_ptr<SaveService> save;

    ProgramRun() {
        // Each part is initialised before the next one receives it, so the save service starts
        // over a store that is ready.
        mono->OnInit();
        db->OnInit();
        core = std::make_unique<CorePersistenceService>(*db);
        core->OnInit();
        save = std::make_unique<SaveService>(db.get(), core.get(), mono.get());
        save->OnInit();
    }
    // Shutdown order: the game services first, then the framework ones.
    ~ProgramRun() {
        // The save service writes its last rows from OnDestroy, so the store behind it must still
        // be running at this point.
        if (save) save->OnDestroy();
        core->OnDestroy();
        db->OnDestroy();
        mono->OnDestroy();
    }
};

class SaveServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The ticks are UTC and the offset is two hours: 12:00 UTC, 14:00 local. A saved date that
        // mixed the two up would be off by 7200 s.
        wall = std::make_shared<Platform::ManualWallClock>(DateTime(2026, 3, 1, 12, 0, 0).Ticks(), TimeSpan::FromHours(2));
        scopedWall = std::make_unique<Platform::ScopedWallClock>(wall);
        Contexts::sharedInstance(std::make_unique<Contexts>());
        ConfigManager::LoadJsonData(kConfig);
        run = std::make_unique<ProgramRun>();
    }
    void TearDown() override {
        // The last save happens here and takes its date from the clock, so the manual clock has to
        // stay installed until the run has ended.
        run.reset();
        scopedWall.reset();
        EngineFixture::TearDown();
    }

    MetaContext& meta() { return *Contexts::sharedInstance().meta; }
    MetaEntity* Currency(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(meta(), id); }
    SaveService& save() { return *run->save; }
    void Pause(bool paused) {
        Platform::Engine::QueuePause(paused);
        StepFrames(1);
    }
    // Moves the wall clock and no frames. Negative seconds set the clock back.
    void Advance(double seconds) { wall->Advance(TimeSpan::FromSeconds(seconds)); }
    // Restores the player data as start-up does, then lets saving begin.
    void Launch() {
        // The restore comes first: while the flag is off, a save writes no player data, so a
        // half-restored world cannot overwrite the stored row.
        PlayerDataRestore::Run(save());
        save().isGameLaunched = true;
    }

    std::shared_ptr<Platform::ManualWallClock> wall;
    std::unique_ptr<Platform::ScopedWallClock> scopedWall;
    std::unique_ptr<ProgramRun> run;
};

TEST_F(SaveServiceTest, PeriodicSaveRunsOnlyAfterMoreThan600Seconds) {
    InfoLogging logging;
    Launch();
    // Six frames of 100 s each. The periodic timer counts frame time, as the wall clock does not
    // move here.
    StepFrames(6, 100.0f);
    EXPECT_FALSE(run->db->Has("meta_data"));  // 600.0 exactly is not more than 600
    StepFrames(1, 100.0f);
    EXPECT_TRUE(run->db->Has("meta_data"));
    EXPECT_TRUE(HasLog("700 seconds passed, executing periodic save"));
    // The counter goes to 0 and does not keep the 100 s by which it passed the limit.
    EXPECT_EQ(save().passedTimeSinceLastSave, 0.0f);
    StepFrames(6, 100.0f);
    EXPECT_EQ(save().passedTimeSinceLastSave, 600.0f);  // counting started again from 0
}

TEST_F(SaveServiceTest, NothingIsWrittenBeforeTheGameIsLaunched) {
    Pause(true);
    Platform::Engine::QueueFocus(false);
    StepFrames(1);
    save().SaveAll();
    EXPECT_FALSE(run->db->Has("meta_data"));

    Launch();
    // The engine is still paused from the first step, so it is resumed to make the next pause a
    // real change.
    Pause(false);
    Pause(true);
    auto row = save().LoadMeta();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->appVersion, Platform::Application::version());
    EXPECT_EQ(row->date, DateTime::UtcNow());
    EXPECT_EQ(row->date.Kind(), DateTimeKind::Utc);
}

TEST_F(SaveServiceTest, MetaRowHoldsOnlyTheSavedComponents) {
    Launch();
    Currency("energy")->ReplaceCurrencyRecharge(10, 600);
    Currency("energy")->isCurrencyRechargable(true);
    meta().scoreEntity()->ReplaceScore(42);
    save().SaveMeta(false);
    // Reads the stored text itself, not LoadMeta, because a loaded row would not show which
    // components were written.
    auto json = Platform::Json::Parse(*run->db->GetJson("meta_data"));
    ASSERT_EQ(json["currencies"].size(), 2u);
    // Gold comes first in the configuration and in the row, so energy is at index 1.
    const auto& energy = json["currencies"][1];
    EXPECT_EQ(energy["UniqueId"]["id"], "energy");
    EXPECT_EQ(energy["CurrencyRecharge"]["current"], 10);
    EXPECT_FALSE(energy.contains("CurrencyRechargable"));  // derived from the configuration at restore
    EXPECT_EQ(json["score"]["Score"]["value"], 42);
    EXPECT_TRUE(json["score"].contains("Stats"));
    EXPECT_TRUE(json["purchasedProducts"].is_object());
    EXPECT_TRUE(json["playerMetricsData"].is_object());
    EXPECT_EQ(json["date"], "2026-03-01T12:00:00Z");  // 14:00 local at +02:00
}

// A store whose file refuses every flush.
class RefusingStore : public IPersistenceService {
public:
    std::map<std::string, std::string> rows;
    bool Has(const std::string& key) override { return rows.count(key) != 0; }
    void Remove(const std::string& key) override { rows.erase(key); }
    void RemoveAll() override { rows.clear(); }
    std::optional<std::string> GetJson(const std::string& key) override {
        auto it = rows.find(key);
        if (it == rows.end()) return std::nullopt;
        return it->second;
    }
    bool SetJson(const std::string& key, const std::string& json, bool flush) override {
        rows[key] = json;
        // The row is kept in the map either way. The result is true without a flush and false with
        // one, which stands for a write that did not reach the disk.
        return !flush;
    }
    bool Flush() override { return false; }
};

TEST_F(SaveServiceTest, AFailedFlushIsNotReportedAsSaved) {
    InfoLogging logging;
    RefusingStore store;
    // Core record and hub may be null here because OnInit is never called and SaveAll is used
    // directly.
    SaveService refused(&store, nullptr, nullptr);
    refused.isGameLaunched = true;
    refused.SaveAll();
    EXPECT_TRUE(store.Has("meta_data"));  // kept in memory for the next flush
    EXPECT_FALSE(HasLog("All data is saved"));
    save().isGameLaunched = true;
    // The same call on the working store does write the line, which shows that its absence above
    // comes from the failed flush.
    save().SaveAll();
    EXPECT_TRUE(HasLog("All data is saved"));
}

// Starts with two timers that run in opposite directions: energy has 10 s of a 600 s recharge
// behind it, and gold has 300 s of unlimited use left. Time away is added to the first and taken
// from the second.
class OfflineTimeTest : public SaveServiceTest {
protected:
    void SetUp() override {
        SaveServiceTest::SetUp();
        Launch();
        Currency("energy")->ReplaceCurrencyRecharge(10, 600);
        Currency("gold")->AddInfiniteCurrency(300);
    }
    float recharge() { return Currency("energy")->currencyRecharge()->current; }
    double unlimited() { return Currency("gold")->infiniteCurrency()->remainingTime; }
};

TEST_F(OfflineTimeTest, ResumeAddsTheTimeSincePauseOnce) {
    InfoLogging logging;
    Pause(true);
    Advance(120);
    Pause(false);
    // After 120 s away the recharge is 10 + 120 = 130 and the unlimited time is 300 - 120 = 180.
    EXPECT_FLOAT_EQ(recharge(), 130);
    EXPECT_DOUBLE_EQ(unlimited(), 180);
    EXPECT_TRUE(HasLog("Adding offline time to currencies: 120"));

    Advance(30);  // a second resume without a pause in between adds nothing more
    Pause(false);
    EXPECT_FLOAT_EQ(recharge(), 130);

    Pause(true);
    Advance(10);
    Pause(false);
    // 130 + 10 = 140: the 30 s spent without a pause stay out of the sum.
    EXPECT_FLOAT_EQ(recharge(), 140);
}

TEST_F(OfflineTimeTest, AClockSetBackwardsAddsNothing) {
    Pause(true);
    Advance(-50);
    Pause(false);
    // A difference of -50 s counts as zero. Applied as it is, it would give -40 here and 350
    // below.
    EXPECT_FLOAT_EQ(recharge(), 10);
    EXPECT_DOUBLE_EQ(unlimited(), 300);
}

TEST_F(OfflineTimeTest, APauseThatCouldNotSaveStillCountsFromThePause) {
    Pause(true);  // writes the row at 12:00
    Pause(false);
    Advance(100);  // played for 100 s; the timers count that themselves
    save().isDeleted = true;  // the next pause cannot write a new date
    Pause(true);
    Advance(20);
    Pause(false);
    // The pause at 12:01:40 starts the count and the resume at 12:02:00 ends it, so 10 + 20 = 30.
    // Counting from the row of 12:00 would give 130.
    EXPECT_FLOAT_EQ(recharge(), 30);
}

TEST_F(SaveServiceTest, AnAbsenceDuringStartUpIsCountedOnlyByTheRestore) {
    Launch();
    Currency("energy")->ReplaceCurrencyRecharge(10, 600);
    save().SaveAll();  // row dated 12:00
    run.reset();
    Contexts::sharedInstance(std::make_unique<Contexts>());
    ConfigManager::LoadJsonData(kConfig);

    Advance(1000);
    run = std::make_unique<ProgramRun>();
    Pause(true);  // during start-up: nothing is saved
    Advance(50);
    Pause(false);
    PlayerDataRestore::Run(save());
    // The restore counts from the row's date to now: 10 + 1000 + 50 = 1060. The resume before it
    // has added nothing. The value may exceed the duration of 600, as the restore adds the time
    // without wrapping it.
    EXPECT_FLOAT_EQ(Currency("energy")->currencyRecharge()->current, 1060);
    save().isGameLaunched = true;
    Pause(true);
    Advance(5);
    Pause(false);
    EXPECT_FLOAT_EQ(Currency("energy")->currencyRecharge()->current, 1065);
}

// An engine reset drops the service registry without destroying its services: the developer
// reset must not reach the save service of the run before.
TEST_F(SaveServiceTest, TheDeveloperResetForgetsTheServiceOfARunBeforeAnEngineReset) {
    EXPECT_EQ(SaveService::registered, &save());
    Platform::Engine::resetting().Invoke();  // what an engine reset runs first
    // The service still exists in this run, but the static pointer to it has been dropped, so
    // ResetGame finds nothing to act on and requests no quit.
    EXPECT_EQ(SaveService::registered, nullptr);
    SaveService::ResetGame();
    EXPECT_FALSE(Platform::Application::isQuitting() || Platform::Engine::IsQuitRequested());
}

TEST_F(SaveServiceTest, DeleteAllClearsEverythingAndShutdownWritesNothingAgain) {
    Launch();
    save().SaveAll();
    Platform::PlayerPrefs::SetString("tutorial_disabled", "1");
    save().DeleteAllAndQuit();
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("tutorial_disabled"));
    EXPECT_FALSE(run->db->Has("meta_data"));
    EXPECT_TRUE(Platform::Application::isQuitting() || Platform::Engine::IsQuitRequested());
    run.reset();  // shutdown runs SaveAll

    // A second store over the same data directory reads what is on disk. It is opened after the
    // run has ended, so it would also see a row written by the shutdown save.
    DatabaseService reopened;
    reopened.OnInit();
    EXPECT_FALSE(reopened.Has("meta_data"));
    reopened.OnDestroy();
}

TEST_F(SaveServiceTest, SessionRowsRoundTripAndAFinishedGameRemovesTheRow) {
    SessionData data;
    data.simplifiedGridBlocks = {{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 4}};
    data.sessionGameIndex = 7;
    data.isHighScoreAchieved = true;
    data.duration = 12.5f;
    data.lastScore = 90;
    data.hasActiveGame = true;
    data.hasMerge = true;
    save().SaveSessionData(&data, false);  // not gated by the launch

    auto loaded = save().LoadSessionData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->simplifiedGridBlocks, data.simplifiedGridBlocks);
    EXPECT_EQ(loaded->sessionGameIndex, 7);
    EXPECT_TRUE(loaded->isHighScoreAchieved);
    EXPECT_EQ(loaded->duration, 12.5f);
    EXPECT_EQ(loaded->lastScore, 90);
    EXPECT_TRUE(loaded->hasActiveGame);
    EXPECT_TRUE(loaded->hasMerge);
    auto json = Platform::Json::Parse(*run->db->GetJson("session_data"));
    EXPECT_FALSE(json.contains("appVersion"));
    // Fields keep their written order. In a sorted object duration, for one, would come before
    // simplifiedGridBlocks.
    EXPECT_EQ(json.begin().key(), "simplifiedGridBlocks");

    for (SessionState finished : {SessionState::GAME_OVER, SessionState::END}) {
        // A row is written while the state is not a finished one, so that the second save has
        // something to remove.
        save().SaveSessionData(&data, false);
        data.state = finished;
        save().SaveSessionData(&data, false);
        EXPECT_FALSE(run->db->Has("session_data"));
        data.state = SessionState::READY;
    }
    save().SaveSessionData(nullptr, true);
    EXPECT_EQ(save().LoadSessionData(), nullptr);
}

TEST_F(SaveServiceTest, ABrokenSessionRowNamesTheField) {
    // The field holds text where a number is expected. The message has to give row and field as
    // session_data.moves, so a bad save can be located.
    run->db->SetJson("session_data", R"({"moves": "many"})", false);
    try {
        save().LoadSessionData();
        FAIL() << "no error";
    } catch (const Platform::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("session_data.moves"), std::string::npos) << e.what();
    }
    run->db->SetJson("session_data", R"({"state": 12})", false);
    EXPECT_THROW(save().LoadSessionData(), Platform::FormatException);
}

TEST_F(SaveServiceTest, RestoreReconcilesSavedCurrenciesWithTheConfiguration) {
    // Each currency is a case of its own: gold is configured, ruby is unknown, gold_pack is
    // configured but not as a currency, and energy carries a component name that the restore
    // skips. Statistics are missing and the metrics are null, so both have to be filled in.
    run->db->SetJson("meta_data", R"({
        "appVersion": "0.0.9", "date": "2026-03-01T11:59:00Z",
        "currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 7}},
                       {"UniqueId": {"id": "ruby"}, "Currency": {"amount": 3}},
                       {"UniqueId": {"id": "gold_pack"}, "Currency": {"amount": 4}},
                       {"UniqueId": {"id": "energy"}, "Currency": {"amount": 2},
                        "CurrencyRecharge": {"current": 0, "duration": 600}, "Unknown": {}}],
        "purchasedProducts": {"pack": ["2026-02-01T00:00:00Z"]},
        "playerMetricsData": null,
        "score": {"Score": {"value": 5}, "HighScore": {"value": 9}}})",
                     false);
    // An entry of the configuration that is not a currency.
    ConfigManager::LoadJsonData(R"({"gold_pack": {"Info": {"name": "Pack", "description": "", "image": ""}}})");
    PlayerDataRestore::Run(save());

    EXPECT_EQ(Currency("gold")->currency()->amount, 7);
    EXPECT_FALSE(Currency("gold")->isCurrencyRechargable());
    // Not in the configuration: kept as stored, with a warning, and nothing recharges it.
    ASSERT_NE(Currency("ruby"), nullptr);
    EXPECT_EQ(Currency("ruby")->currency()->amount, 3);
    EXPECT_FALSE(Currency("ruby")->isCurrencyRechargable());
    EXPECT_TRUE(HasLog("\"ruby\" is not in the configuration", Platform::LogType::Warning));
    ASSERT_NE(Currency("gold_pack"), nullptr);
    EXPECT_EQ(Currency("gold_pack")->currency()->amount, 4);
    EXPECT_TRUE(HasLog("\"gold_pack\" is not in the configuration as a currency", Platform::LogType::Warning));
    EXPECT_TRUE(Currency("energy")->isCurrencyRechargable());
    EXPECT_FLOAT_EQ(Currency("energy")->currencyRecharge()->current, 60);  // a minute away
    EXPECT_EQ(meta().score()->value, 5);
    EXPECT_EQ(meta().scoreEntity()->highScore()->value, 9);
    ASSERT_TRUE(meta().stats()->data);  // completed for a row without it
    EXPECT_EQ(meta().stats()->data->gameIndex, 1);
    EXPECT_EQ(meta().purchasedProducts()->products->Count(), 1);
    EXPECT_TRUE(meta().playerMetrics()->data);
}

TEST_F(SaveServiceTest, SavedDatesAreReadAsUtcInEveryWrittenForm) {
    // Now is 12:00 UTC (14:00 local); each form below is one minute earlier.
    for (const char* date : {"2026-03-01T11:59:00Z", "2026-03-01T13:59:00+02:00", "2026-03-01T11:59:00"}) {
        // The row has a date and nothing else, so LoadMeta must accept missing fields. 13:59 at
        // +02:00 is 11:59 UTC, and the form without a zone is taken as UTC; read as local time it
        // would become 09:59.
        run->db->SetJson("meta_data", std::string(R"({"date": ")") + date + R"("})", false);
        auto row = save().LoadMeta();
        ASSERT_TRUE(row) << date;
        EXPECT_EQ(row->date.Kind(), DateTimeKind::Utc) << date;
        EXPECT_EQ(row->date, DateTime(2026, 3, 1, 11, 59, 0)) << date;
    }
}

TEST_F(SaveServiceTest, FirstLaunchCreatesEveryConfiguredCurrency) {
    PlayerDataRestore::Run(save());
    EXPECT_EQ(Currency("gold")->currency()->amount, 100);
    EXPECT_EQ(Currency("energy")->currency()->amount, 5);
    EXPECT_TRUE(Currency("energy")->isCurrencyRechargable());
    EXPECT_EQ(meta().score()->value, 0);
    EXPECT_EQ(meta().scoreEntity()->highScore()->value, 0);
    EXPECT_EQ(meta().purchasedProducts()->products->Count(), 0);
}

TEST_F(SaveServiceTest, ABrokenMetaRowNamesTheKey) {
    struct Case {
        const char* row;
        const char* key;
    };
    // The key is the least the message must contain. For the text in Score it is just the row
    // name; the other rows require the path down to the bad value.
    const Case cases[] = {
        {R"({"currencies": 5})", "meta_data.currencies"},
        {R"({"currencies": [3]})", "meta_data.currencies[0]"},
        {R"({"date": "yesterday"})", "meta_data.date"},
        {R"({"score": {"Score": {"value": "high"}}})", "meta_data"},
        {R"({"playerMetricsData": {"shopOpenIndex": "x"}})", "meta_data.playerMetricsData.shopOpenIndex"},
    };
    for (const auto& c : cases) {
        run->db->SetJson("meta_data", c.row, false);
        try {
            PlayerDataRestore::Run(save());
            ADD_FAILURE() << "no error for " << c.row;
        } catch (const Platform::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

// Uses the real assets and sets no manual clock, so recharge times depend on how long the test
// takes. Tests end the run themselves, so that the save on exit happens before the base fixture is
// torn down.
class RestartTest : public TestSupport::EngineFixture {
protected:
    // A fresh engine, world and store over the same data directory, as a new process would have.
    void StartProcess() {
        Platform::EngineOptions options;
        options.headless = true;
        options.window = false;
        // The previous run must have ended before this, or its save on exit would run against the
        // replaced engine.
        Platform::Engine::Reset(options);
        // The path is set again after the reset; the data directory itself stays, which is what
        // carries the saved row over.
        Platform::Application::persistentDataPath(dataDir());
        UseRealAssets();
        // Laid over the real assets, so it has to come after them and before the loader reads the
        // index.
        if (indexOverride) Platform::Resources::SetMemory("Data/Index", *indexOverride);
        Contexts::sharedInstance(std::make_unique<Contexts>());
        ConfigDataLoader loader;
        bool loaded = false;
        loader.Load({}, [&] { loaded = true; }, {});
        // The limit of 100 frames turns a load that never completes into a failed assertion
        // instead of an endless loop.
        for (int frame = 0; frame < 100 && !loaded; ++frame) StepFrames(1);  // one file a frame
        // A failed ASSERT leaves this helper but not the test that called it, hence
        // ASSERT_NO_FATAL_FAILURE around the calls.
        ASSERT_TRUE(loaded);
        run = std::make_unique<ProgramRun>();
        PlayerDataRestore::Run(*run->save);
        run->save->isGameLaunched = true;
    }
    MetaContext& meta() { return *Contexts::sharedInstance().meta; }
    MetaEntity* Currency(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(meta(), id); }

    std::unique_ptr<ProgramRun> run;
    std::optional<std::string> indexOverride;
};

// A start whose configuration index lists nothing (or leaves a currency out) must not cost the
// saved balances: they are kept, saved back, and there again with the full configuration.
TEST_F(RestartTest, SavedCurrenciesSurviveAStartWithAPartialConfiguration) {
    ASSERT_NO_FATAL_FAILURE(StartProcess());
    Currency("diamond")->ReplaceCurrency(3);
    // Fifty more than the start amount, so a balance recreated from the configuration would not
    // match.
    const double gold = Currency("gold")->currency()->amount + 50;
    Currency("gold")->ReplaceCurrency(gold);
    run.reset();

    indexOverride = "[]";
    // With an empty index no currency is configured, so these two can come from nothing but the
    // stored row.
    ASSERT_NO_FATAL_FAILURE(StartProcess());
    ASSERT_NE(Currency("diamond"), nullptr);
    EXPECT_EQ(Currency("diamond")->currency()->amount, 3);
    EXPECT_EQ(Currency("gold")->currency()->amount, gold);
    run.reset();  // the exit save writes them back

    indexOverride.reset();
    ASSERT_NO_FATAL_FAILURE(StartProcess());
    EXPECT_EQ(Currency("diamond")->currency()->amount, 3);
    EXPECT_EQ(Currency("gold")->currency()->amount, gold);
    run.reset();
}

TEST_F(RestartTest, CurrenciesScoreAndStatisticsSurviveARestart) {
    ASSERT_NO_FATAL_FAILURE(StartProcess());
    double gold = Currency("gold")->currency()->amount;
    Currency("gold")->ReplaceCurrency(gold + 50);
    Currency("diamond")->ReplaceCurrency(3);
    meta().scoreEntity()->ReplaceScore(1234);
    meta().scoreEntity()->ReplaceHighScore(2000);
    meta().stats()->data->gameIndex = 4;
    meta().stats()->data->lastScore = 1234;
    meta().stats()->data->isStep1Completed = true;
    run.reset();  // shutdown saves everything

    ASSERT_NO_FATAL_FAILURE(StartProcess());
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "gameDB"));
    EXPECT_EQ(Currency("gold")->currency()->amount, gold + 50);
    EXPECT_EQ(Currency("diamond")->currency()->amount, 3);
    EXPECT_EQ(meta().score()->value, 1234);
    EXPECT_EQ(meta().scoreEntity()->highScore()->value, 2000);
    EXPECT_EQ(meta().stats()->data->gameIndex, 4);
    EXPECT_EQ(meta().stats()->data->lastScore, 1234);
    EXPECT_TRUE(meta().stats()->data->isStep1Completed);
    run.reset();
}

// A balance that turned non-finite in code would be saved as null and stop every later start:
// the row keeps its last good value, which the next start restores.
TEST_F(RestartTest, ABalanceThatTurnedNonFiniteLeavesTheLastGoodRowForTheNextStart) {
    for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        SCOPED_TRACE(bad);
        // Without the file the next start is a first launch, so a round does not build on the
        // balance of the one before.
        std::filesystem::remove(dataDir() / "gameDB");
        ASSERT_NO_FATAL_FAILURE(StartProcess());
        const double gold = Currency("gold")->currency()->amount + 50;
        Currency("gold")->ReplaceCurrency(gold);
        Currency("energy")->ReplaceCurrencyRecharge(12, 600);
        // Writes the last good row, with the finite gold balance and a recharge of 12. The refused
        // save further down must leave it in place.
        run->save->SaveAll();
        Currency("gold")->ReplaceCurrency(bad);
        Currency("energy")->ReplaceCurrencyRecharge(static_cast<float>(bad), 600);
        run.reset();  // the exit save is refused
        EXPECT_TRUE(HasLog("\"meta_data\" is not saved", Platform::LogType::Error));

        ASSERT_NO_FATAL_FAILURE(StartProcess());
        EXPECT_EQ(Currency("gold")->currency()->amount, gold);
        ASSERT_TRUE(Currency("energy")->hasCurrencyRecharge());
        // The exact number is left open, because the restore adds the real time that passed
        // between the save and the new start.
        EXPECT_TRUE(std::isfinite(Currency("energy")->currencyRecharge()->current));
        run.reset();
        // Otherwise the error line of this round could satisfy the check of the next one.
        ClearLog();
    }
}

}  // namespace
