// Merging configuration files into Config entities, the look-ups, and the loading routine.
#include <gtest/gtest.h>

#include <tuple>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "shell/config/ConfigDataLoader.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataService.h"
#include "world/contexts/AfterReadHooks.h"
#include "shell/constants/Constants.h"
#include "tests/support/EngineFixture.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

namespace {

using Platform::LogType;
using Platform::Resources;

// Gives each test an empty world. ConfigManager works on the shared Contexts through static
// functions, so entities from an earlier test would otherwise merge with the new ones and upset
// the counts.
class ConfigManagerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Contexts::sharedInstance(std::make_unique<Contexts>());
    }
    // Looks up the shared instance on each call, so a test never holds a context that has since
    // been replaced.
    ConfigContext& config() { return *Contexts::sharedInstance().config; }
};

TEST_F(ConfigManagerTest, FilesSharingAnIdMergeIntoOneEntityAndKeepTheFirstComponent) {
    auto first = ConfigManager::LoadJsonData(R"({"gold": {"CurrencyConfig": {"initialAmount": 100, "textSprite": "g"}}})");
    auto second = ConfigManager::LoadJsonData(
        R"({"gold": {"Info": {"name": "Gold"}, "CurrencyConfig": {"initialAmount": 5}}, "gem": {"Info": {"name": "Gem"}}})");

    ASSERT_EQ(first.size(), 1u);
    // The result lists the entities a file mentions, not just new ones: gold counts again here,
    // making two, while the whole context holds two entities and not three.
    ASSERT_EQ(second.size(), 2u);
    ConfigEntity* gold = ConfigManager::GetConfig("gold");
    EXPECT_EQ(first[0], gold);
    EXPECT_EQ(second[0], gold);
    EXPECT_EQ(second[1]->uniqueId()->id, "gem");
    // The second file's 5 is dropped and the first file's 100 stays. Only the repeated component
    // is refused, with an error in the log; the Info beside it is still added to gold.
    EXPECT_EQ(gold->currencyConfig()->initialAmount, 100);
    EXPECT_EQ(gold->currencyConfig()->textSprite, "g");
    EXPECT_EQ(gold->info()->name, "Gold");
    EXPECT_TRUE(HasLog("CurrencyConfig component is already added to gold data!", LogType::Error));
    EXPECT_EQ(config().count(), 2);
}

TEST_F(ConfigManagerTest, UnknownOrMiscasedNamesAndNullValuesAreSkipped) {
    // Names match by exact case, so "currencyConfig" finds nothing, and neither does "Nope". A
    // null value adds no component, but an empty object does: Draggable is set and Tappable is
    // not. None of the skipped names logs an error.
    auto entities = ConfigManager::LoadJsonData(
        R"({"energy": {"currencyConfig": {"initialAmount": 1}, "Nope": {}, "Tappable": null,
                       "Draggable": {}, "CurrencyRechargeConfig": {"max": 5, "duration": 60}}})");
    ASSERT_EQ(entities.size(), 1u);
    ConfigEntity* energy = entities[0];
    EXPECT_FALSE(energy->hasCurrencyConfig());
    EXPECT_FALSE(energy->isTappable());
    EXPECT_TRUE(energy->isDraggable());
    EXPECT_EQ(energy->currencyRechargeConfig()->max, 5);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(ConfigManagerTest, EmptyTextAndEmptyObjectCreateNothing) {
    // Here empty text simply means no entries. ConfigDataLoader is stricter and reports a file
    // without text as an error, as one of its tests shows.
    EXPECT_TRUE(ConfigManager::LoadJsonData("").empty());
    EXPECT_TRUE(ConfigManager::LoadJsonData("{}").empty());
    EXPECT_EQ(config().count(), 0);
}

TEST_F(ConfigManagerTest, MalformedFilesNameTheEntryThatIsWrong) {
    struct Case {
        const char* text;
        const char* entry;
        const char* inMessage;
    };
    // The entry is as exact as the place of the error allows: a bad field names id and component,
    // a bad id names the id alone, and text that is wrong as a whole names no entry.
    const Case cases[] = {
        {R"({"gold": {"CurrencyConfig": {"initialAmount": "lots"}}})", "gold.CurrencyConfig", "initialAmount"},
        {R"({"gold": [1, 2]})", "gold", "expected an object of components"},
        {R"([1, 2])", "", "expected an object of configuration ids"},
        {R"({"gold": {)", "", "not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            ConfigManager::LoadJsonData(c.text);
            // Reached when no exception came. Without this line, text that was wrongly accepted
            // would pass the test unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConfigLoadException& e) {
            EXPECT_EQ(e.Entry(), c.entry) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
        }
    }
}

TEST_F(ConfigManagerTest, AScriptThatDoesNotParseNamesItsEntry) {
    // The hook runs once a component has been read and plays the part of a script parser here.
    // What it throws has to come out as a ConfigLoadException that names the entry and keeps the
    // original message.
    AfterReadHooks::Register<ShopProductConfigComponent>([](ShopProductConfigComponent& c) {
        if (!c.content.empty()) throw Platform::FormatException("Function Nope is not registered!");
    });
    try {
        // The raw string needs the "json" delimiter, because its text contains a closing bracket
        // followed by a quote, which would end a plain raw string early.
        ConfigManager::LoadJsonData(R"json({"pack": {"ShopProductConfig": {"content": "#Nope(1)"}}})json");
        ADD_FAILURE() << "no error";
    } catch (const ConfigLoadException& e) {
        EXPECT_EQ(e.Entry(), "pack.ShopProductConfig");
        EXPECT_NE(std::string(e.what()).find("Function Nope is not registered!"), std::string::npos) << e.what();
    }
    // Hooks are registered by component type, outside the world that SetUp replaces. Left in
    // place, this one would make later loads of shop products with content fail.
    AfterReadHooks::Unregister<ShopProductConfigComponent>();
}

TEST_F(ConfigManagerTest, LookUpsLogOnlyWhenTheyFail) {
    ConfigManager::LoadJsonData(R"({"gold": {"Info": {}}})");
    EXPECT_EQ(ConfigManager::GetConfig(""), nullptr);
    EXPECT_TRUE(HasLog("Config id cannot be null", LogType::Error));
    EXPECT_EQ(ConfigManager::GetConfig("silver"), nullptr);
    EXPECT_TRUE(HasLog("Config entry not found silver", LogType::Error));
    // Removes the two errors above, so that the empty log below shows that HasConfig asks the same
    // questions in silence.
    ClearLog();
    EXPECT_FALSE(ConfigManager::HasConfig(""));
    EXPECT_FALSE(ConfigManager::HasConfig("silver"));
    EXPECT_TRUE(ConfigManager::HasConfig("gold"));
    EXPECT_TRUE(LogTexts().empty());

    // gold exists as configuration, but the Meta context has its own entities, so this look-up
    // fails until one is created there.
    EXPECT_EQ(ConfigManager::GetMetaEntity("gold"), nullptr);
    EXPECT_TRUE(HasLog("Meta entry not found gold", LogType::Error));
    MetaEntity* meta = Contexts::sharedInstance().meta->CreateEntity();
    meta->AddUniqueId("gold");
    EXPECT_EQ(ConfigManager::GetMetaEntity("gold"), meta);

    GameEntity* game = Contexts::sharedInstance().game->CreateEntity();
    // The game entity carries nothing but the configuration id. Both overloads follow that id, one
    // into the Config context and the other into Meta.
    game->AddConfigId("gold");
    EXPECT_EQ(ConfigManager::GetConfig(*game), ConfigManager::GetConfig("gold"));
    EXPECT_EQ(ConfigManager::GetMetaEntity(*game), meta);
    EXPECT_EQ(ConfigManager::GetConfig(ConfigMatcher::Info()).size(), 1u);
}

// A world reset between runs keeps its groups; a group made by the earlier run lists its members
// in the order their components were read. The look-up answers in entry order either way.
TEST_F(ConfigManagerTest, AMatcherLookUpListsEntriesInTheirOrderWhenItsGroupIsOlderThanTheData) {
    // The first file fixes the entry order as energy, gold, diamond. The second adds ShopCategory
    // in the opposite order, so a group that is already collecting would list diamond first; the
    // look-up has to put that right.
    auto load = [] {
        ConfigManager::LoadJsonData(R"({"energy": {"Info": {}}, "gold": {"Info": {}}, "diamond": {"Info": {}}})");
        ConfigManager::LoadJsonData(R"({"diamond": {"ShopCategory": {}}, "gold": {"ShopCategory": {}}, "energy": {"ShopCategory": {}}})");
        std::vector<std::string> ids;
        for (ConfigEntity* e : ConfigManager::GetConfig(ConfigMatcher::ShopCategory())) ids.push_back(e->uniqueId()->id);
        return ids;
    };
    const std::vector<std::string> entryOrder{"energy", "gold", "diamond"};
    EXPECT_EQ(load(), entryOrder) << "group made after the data";
    // Reset is used and not a new Contexts, because a new one would start without groups, and the
    // second load would just repeat the first case.
    Contexts::sharedInstance().Reset();
    EXPECT_EQ(load(), entryOrder) << "group made by the run before";
}

TEST_F(ConfigManagerTest, AddUniqueIdGivesAGuidText) {
    MetaEntity* a = Contexts::sharedInstance().meta->CreateEntity();
    MetaEntity* b = Contexts::sharedInstance().meta->CreateEntity();
    ConfigManager::AddUniqueId(*a);
    ConfigManager::AddUniqueId(*b);
    const std::string& id = a->uniqueId()->id;
    // 32 hexadecimal digits and 4 dashes make 36 characters. The digits stand in groups of 8, 4,
    // 4, 4 and 12, which puts the dashes at 8, 13, 18 and 23. The length is asserted first because
    // the loop below indexes the text.
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
    // Upper-case digits are not in the allowed set, so the text has to be lower case.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    EXPECT_NE(id, b->uniqueId()->id);
}

class ConfigDataLoaderTest : public ConfigManagerTest {
protected:
    struct Outcome {
        int progressCalls = 0;
        int completions = 0;
        std::vector<ConfigLoadException> errors;
    };

    Outcome Run(ConfigDataLoader& loader) {
        Outcome outcome;
        loader.Load([&](int, int, float) { ++outcome.progressCalls; }, [&] { ++outcome.completions; },
                    [&](const ConfigLoadException& e) { outcome.errors.push_back(e); });
        // The condition is tested before the first frame, so a load that finishes or fails inside
        // Load runs none. The limit of 100 frames ends the wait for a load that does neither; the
        // outcome then shows no completion and no error.
        for (int frame = 0; frame < 100 && outcome.completions == 0 && outcome.errors.empty(); ++frame) StepFrames(1);
        return outcome;
    }
};

TEST_F(ConfigDataLoaderTest, LoadsListedFilesInOrderAndCallsPostLoadMethodsOnce) {
    // Resources held in memory take the place of asset files: the index lists names, and each name
    // is read from under "Data/".
    Resources::SetMemory("Data/Index", R"(["A", "B"])");
    Resources::SetMemory("Data/A", R"({"gold": {"Info": {"name": "first"}}})");
    Resources::SetMemory("Data/B", R"({"gold": {"Info": {"name": "second"}}, "gem": {}})");
    ConfigDataLoader loader;
    std::vector<std::size_t> sizes;
    loader.RegisterPostLoadMethod("B", [&](const std::vector<ConfigEntity*>& e) { sizes.push_back(e.size()); });
    // A second method under a name already taken is not run, so 99 never appears. The first gets
    // both entities of B, gold included, although A had already created gold, and that gives the
    // single size of 2.
    loader.RegisterPostLoadMethod("B", [&](const std::vector<ConfigEntity*>&) { sizes.push_back(99); });

    Outcome outcome = Run(loader);

    EXPECT_EQ(outcome.completions, 1);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(sizes, std::vector<std::size_t>{2});
    // A comes before B in the index, and the component read first is kept.
    EXPECT_EQ(ConfigManager::GetConfig("gold")->info()->name, "first");
    EXPECT_TRUE(ConfigManager::HasConfig("gem"));
}

TEST_F(ConfigDataLoaderTest, ReportsEachFileAsItStartsAndReadsOneFileAFrame) {
    Resources::SetMemory("Data/Index", R"(["A", "B", "C"])");
    for (const char* name : {"Data/A", "Data/B", "Data/C"}) Resources::SetMemory(name, "{}");
    ConfigDataLoader loader;
    std::vector<std::tuple<int, int, float>> reports;
    bool completed = false;
    // The error callback is left out here, so a caller may do without it.
    loader.Load([&](int i, int n, float p) { reports.emplace_back(i, n, p); }, [&] { completed = true; });
    using Reports = std::vector<std::tuple<int, int, float>>;
    EXPECT_EQ(reports, (Reports{{0, 3, 0.f}}));  // the first file is reported in the call
    // One frame reads A and reports B. The next does the same for B and C, and the third reads C
    // and completes with nothing left to report, so the count stays at 3.
    StepFrames(1);
    EXPECT_EQ(reports, (Reports{{0, 3, 0.f}, {1, 3, 0.f}}));
    StepFrames(1);
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_FALSE(completed);
    StepFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(ConfigDataLoaderTest, AnEmptyIndexCompletesAtOnceWithoutProgress) {
    Resources::SetMemory("Data/Index", "[]");
    ConfigDataLoader loader;
    int completions = 0, progress = 0;
    // No frame is stepped: completion comes before Load returns, so whatever the callback uses has
    // to be ready before the call.
    loader.Load([&](int, int, float) { ++progress; }, [&] { ++completions; });
    EXPECT_EQ(completions, 1);  // inside the first step of the routine
    EXPECT_EQ(progress, 0);
}

TEST_F(ConfigDataLoaderTest, MissingOrBrokenDataStopsWithAnErrorNamingFileAndEntry) {
    struct Case {
        const char* index;  // null: no index resource
        const char* fileA;  // null: no file
        const char* file;
        const char* entry;
    };
    // The second element is an array nested 300 deep, over 600 characters of text. A message that
    // quoted it would break the limit of 300 checked below. The string is kept in a variable
    // because the table stores a pointer into it.
    const std::string nestedIndex = "[\"A\", " + std::string(300, '[') + std::string(300, ']') + "]";
    // Errors in the index are named by position, counted from zero: in ["A", 7] the bad element is
    // [1], and the load fails although A itself is fine.
    const Case cases[] = {
        {nullptr, nullptr, "Index", ""},
        {R"({"A": 1})", nullptr, "Index", ""},
        {R"(["A", 7])", R"({})", "Index", "[1]"},
        {R"(["A"])", nullptr, "A", ""},
        {R"(["A"])", R"({"gold": )", "A", ""},
        {R"(["A"])", "", "A", ""},          // a 0-byte file
        {R"(["A"])", " \n\t ", "A", ""},   // blanks only
        {"", nullptr, "Index", ""},
        {nestedIndex.c_str(), R"({})", "Index", "[1]"},  // a big value is not repeated
        {R"(["A"])", R"({"gold": {"InputConfig": {"touchOffset": "ten"}}})", "A", "gold.InputConfig"},
    };
    for (const auto& c : cases) {
        // Files of the case before would otherwise still be found where this case needs them to be
        // missing.
        Resources::ClearMemory();
        if (c.index) Resources::SetMemory("Data/Index", c.index);
        if (c.fileA) Resources::SetMemory("Data/A", c.fileA);
        // With the log emptied, the message looked for below can only come from this case.
        ClearLog();
        ConfigDataLoader loader;
        Outcome outcome = Run(loader);
        // A load ends either by completing or with an error, not both: a failed one reports a
        // single error and never calls completion.
        EXPECT_EQ(outcome.completions, 0) << c.file << " " << c.entry;
        ASSERT_EQ(outcome.errors.size(), 1u) << c.file << " " << c.entry;
        EXPECT_EQ(outcome.errors[0].File(), c.file);
        EXPECT_EQ(outcome.errors[0].Entry(), c.entry);
        EXPECT_TRUE(HasLog(outcome.errors[0].what(), LogType::Error)) << outcome.errors[0].what();
        EXPECT_LT(std::string(outcome.errors[0].what()).size(), 300u) << "no whole value in the message";
    }
}

// A check of the whole configuration runs after the last file; its error names the file that
// gave the entry, and completion does not come.
TEST_F(ConfigDataLoaderTest, AFailedCheckStopsTheLoadNamingTheEntrysFile) {
    Resources::SetMemory("Data/Index", R"(["A", "B"])");
    Resources::SetMemory("Data/A", R"({"gold": {"Info": {"name": "first"}}})");
    Resources::SetMemory("Data/B", R"({"gem": {}, "gold": {}})");
    struct Case {
        const char* entry;
        const char* file;
    };
    // gem is in B alone, so its error names B. gold is in both files but was created by A, so A is
    // named. An id found in no file leaves the file name empty.
    for (const Case c : {Case{"gem.Info", "B"}, Case{"gold.Info", "A"}, Case{"unknown.Info", ""}}) {
        // Without this, gold and gem would already exist from the round before, and the first
        // check could pass before the files were read.
        Contexts::sharedInstance().Reset();
        ConfigDataLoader loader;
        int checked = 0;
        // gem comes from the last file, so finding it shows that no check ran too early. The count
        // of 1 further down shows that this check ran once, before the next one stopped the load.
        loader.AddCheck([&] {
            ++checked;
            EXPECT_TRUE(ConfigManager::HasConfig("gem")) << "checks run once every file is in";
        });
        // The check knows the entry but not its file, so it leaves the file blank. The loader
        // fills it in from the id before the dot and passes the entry and reason on unchanged.
        loader.AddCheck([&] { throw ConfigLoadException("", c.entry, "names nothing"); });
        Outcome outcome = Run(loader);
        EXPECT_EQ(checked, 1);
        EXPECT_EQ(outcome.completions, 0);
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_EQ(outcome.errors[0].File(), c.file) << c.entry;
        EXPECT_EQ(outcome.errors[0].Entry(), c.entry);
        EXPECT_EQ(outcome.errors[0].Reason(), "names nothing");
    }
}

TEST_F(ConfigDataLoaderTest, DataServiceLoadsThroughItsLoaderWhateverThePath) {
    Resources::SetMemory("Data/Index", R"(["A"])");
    Resources::SetMemory("Data/A", R"({"gold": {}})");
    DataService service;
    service.OnInit();
    ASSERT_NE(service.configDataLoader(), nullptr);
    bool done = false;
    // The path is not used: the data lies under "Data/" and is still found, so "Elsewhere/" has no
    // effect on where the loader reads.
    service.LoadCustomConfig("Elsewhere/", {}, [&] { done = true; });
    StepFrames(1);  // one file a frame
    EXPECT_TRUE(done);
    EXPECT_TRUE(ConfigManager::HasConfig("gold"));
    service.OnDestroy();
    EXPECT_EQ(service.GetStatus(), Zelt::Framework::Services::ServiceStatus::DESTROYED);
}

class ShippedConfigTest : public ConfigDataLoaderTest {};

TEST_F(ShippedConfigTest, EveryCurrencyNotificationAndSettingIsConfigured) {
    // Switches from resources in memory to the project's own assets. Run gives up after 100 frames
    // and the loader reads one file a frame, so an index of more than 100 files would fail below
    // for lack of time, not because of bad data.
    UseRealAssets();
    ConfigDataLoader loader;
    Outcome outcome = Run(loader);
    ASSERT_EQ(outcome.completions, 1);
    ASSERT_TRUE(outcome.errors.empty()) << outcome.errors[0].what();
    EXPECT_EQ(CountLogs(LogType::Error), 0);

    // Goes through the list of constants, so a currency added there fails here until it has a
    // CurrencyConfig and an Info whose image contains a '#'.
    for (const char* id : Constants::Currency::All()) {
        ConfigEntity* currency = ConfigManager::GetConfig(id);
        ASSERT_NE(currency, nullptr) << id;
        EXPECT_TRUE(currency->hasCurrencyConfig()) << id;
        EXPECT_TRUE(currency->hasInfo()) << id;
        EXPECT_NE(currency->info()->image.find('#'), std::string::npos) << id;
    }
    // A recharge configuration is asked of energy alone; the other currencies may do without one.
    EXPECT_TRUE(ConfigManager::GetConfig(Constants::Currency::ENERGY)->hasCurrencyRechargeConfig());
    for (const char* id : {Constants::Notification::DAY_1, Constants::Notification::DAY_3, Constants::Notification::DAY_7,
                           Constants::Notification::ENERGY_REFILL}) {
        ConfigEntity* notification = ConfigManager::GetConfig(id);
        ASSERT_NE(notification, nullptr) << id;
        EXPECT_FALSE(notification->notificationConfig()->titles->empty()) << id;
        // The comparison is strict, so a duration of exactly 60 fails too.
        EXPECT_GT(notification->notificationConfig()->duration, 60) << id;
    }
    // These settings are asked of the context itself and not looked up by id, so it does not
    // matter which entry provides them.
    ConfigContext& c = config();
    EXPECT_TRUE(c.hasInputConfig());
    EXPECT_TRUE(c.hasEnergyConfig());
    EXPECT_TRUE(c.hasRateConfig());
    // The refill currency is stored as an id, and this makes sure that it names an entry that was
    // really loaded.
    EXPECT_TRUE(ConfigManager::HasConfig(c.energyConfig()->refillCostCurrency));
}

}  // namespace
