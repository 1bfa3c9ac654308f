// The chosen theme in the core record, colour look-ups with their fallbacks, and the authored
// light and dark palettes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Resources.h"
#include "shell/themes/ThemeService.h"
#include "shell/themes/ThemesSO.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Zelt::Framework::Services;
using Platform::Color;

// Two small themes with swapped light and dark tones, so a look-up in the wrong theme gives a
// visibly different colour.
constexpr const char* kThemes = R"({"themes": {"list": [
  {"Key": "light", "Value": {"themeColors": {"list": [
    {"Key": "background", "Value": {"r": 0.9, "g": 0.9, "b": 0.8, "a": 1}},
    {"Key": "text", "Value": {"r": 0.1, "g": 0.1, "b": 0.1, "a": 1}}]}}},
  {"Key": "dark", "Value": {"themeColors": {"list": [
    {"Key": "background", "Value": {"r": 0.1, "g": 0.1, "b": 0.2, "a": 1}},
    {"Key": "text", "Value": {"r": 0.9, "g": 0.9, "b": 0.9, "a": 1}}]}}}]}})";

// These repeat the "background" values of the JSON above and have to change together with them.
const Color kLightBackground{0.9f, 0.9f, 0.8f, 1};
const Color kDarkBackground{0.1f, 0.1f, 0.2f, 1};

// One run of the program's store: the key/data store over the data directory and the core record.
struct Store {
    // Declared before the core record, which is built on a reference to it; members are destroyed
    // in reverse order, so the record goes first.
    std::unique_ptr<DatabaseService> db = std::make_unique<DatabaseService>();
    std::unique_ptr<CorePersistenceService> core;
    Store() {
        db->OnInit();
        core = std::make_unique<CorePersistenceService>(*db);
        core->OnInit();
    }
    // Shut down in the reverse of the start order, while the database under the core record is
    // still open.
    ~Store() {
        core->OnDestroy();
        db->OnDestroy();
    }
};

class ThemeServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Placed before any test builds a ThemeService, so its first look-up finds this text.
        Platform::Resources::SetMemory(ThemesSO::path, kThemes);
        store = std::make_unique<Store>();
    }
    void TearDown() override {
        // The store closes while the engine it runs on is still up.
        store.reset();
        EngineFixture::TearDown();
    }
    // A later start of the program over the same data directory.
    void Restart() {
        // The old store is closed explicitly first, because the assignment below would build the
        // new one before destroying the old, leaving two open on the same data. Unloading makes
        // the themes asset load again, as in a new process.
        store.reset();
        Platform::Resources::UnloadAll();
        store = std::make_unique<Store>();
    }

    std::unique_ptr<Store> store;
};

TEST_F(ThemeServiceTest, FirstStartStoresLight) {
    // Guards the premise: with a theme already stored, the checks below would prove nothing about
    // a first start.
    ASSERT_FALSE(store->core->Has(ThemeService::ThemeKey));
    ThemeService themes(store->core.get());
    themes.OnInit();
    EXPECT_EQ(themes.GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_EQ(themes.GetTheme(), "light");
    // The fallback "none" differs from the expected value, so a record that was never written
    // cannot pass.
    EXPECT_EQ(store->core->Get<std::string>(ThemeService::ThemeKey, "none"), "light");
    EXPECT_EQ(themes.GetColor("background"), kLightBackground);
}

TEST_F(ThemeServiceTest, ChosenThemeIsKeptAcrossARestart) {
    {
        // The inner scope ends this service before Restart destroys the core record it points to.
        ThemeService themes(store->core.get());
        themes.SetTheme("dark");
        EXPECT_EQ(themes.GetColor("background"), kDarkBackground);
        // Without this save the choice might exist only in memory, and the restart would not be
        // testing the stored record.
        store->core->Save(true);
        themes.OnDestroy();
        EXPECT_EQ(themes.GetStatus(), ServiceStatus::DESTROYED);
    }
    Restart();
    ThemeService themes(store->core.get());
    EXPECT_EQ(themes.GetTheme(), "dark");
    EXPECT_EQ(themes.GetColor("background"), kDarkBackground);
    EXPECT_EQ(themes.GetColor("text"), (Color{0.9f, 0.9f, 0.9f, 1}));
}

TEST_F(ThemeServiceTest, EverySetThemeAnnouncesTheChange) {
    ThemeService themes(store->core.get());
    std::vector<std::string> seen;
    // The handler reads the theme back from the service, so the list also shows that the new name
    // is in place before the event is raised.
    themes.OnThemeChanged.Add([&] { seen.push_back(themes.GetTheme()); });
    // "dark" is set twice on purpose: setting the current theme again still raises the event,
    // giving three announcements for three calls.
    for (const char* t : {"dark", "dark", "light"}) themes.SetTheme(t);
    EXPECT_EQ(seen, (std::vector<std::string>{"dark", "dark", "light"}));
}

// The record may hold any text; the screens still need a palette.
TEST_F(ThemeServiceTest, UnknownThemeNameFallsBackToLight) {
    store->core->Set<std::string>(ThemeService::ThemeKey, "sepia");
    ThemeService themes(store->core.get());
    EXPECT_EQ(themes.GetTheme(), "light");
    EXPECT_EQ(themes.GetColor("background"), kLightBackground);
    // The bad name is replaced but not silently; the warning quotes it.
    EXPECT_TRUE(HasLog("sepia", Platform::LogType::Warning));

    themes.SetTheme("neon");  // not checked, but looked up as light
    EXPECT_EQ(themes.GetTheme(), "neon");
    EXPECT_EQ(themes.GetColor("background"), kLightBackground);
}

TEST_F(ThemeServiceTest, UnknownKeyOrMissingAssetGivesWhite) {
    {
        ThemeService themes(store->core.get());
        EXPECT_EQ(themes.GetColor("no_such_key"), Color::white());
    }
    // Removing the text is not enough if the asset has been loaded already, so loaded assets are
    // dropped too before the next service is built.
    Platform::Resources::RemoveMemory(ThemesSO::path);
    Platform::Resources::UnloadAll();
    ThemeService themes(store->core.get());
    EXPECT_EQ(themes.Themes(), nullptr);
    EXPECT_EQ(themes.GetTheme(), "light");
    EXPECT_EQ(themes.GetColor("background"), Color::white());
    // Choosing a theme with no asset must neither throw nor change the answer, which stays white.
    themes.SetTheme("dark");
    EXPECT_EQ(themes.GetColor("background"), Color::white());
}

TEST_F(ThemeServiceTest, RepeatedNameOrColourKeyIsADuplicateKeyError) {
    // The first text repeats a theme name and the second repeats a colour key within one theme;
    // both levels must refuse duplicates.
    const char* cases[] = {
        R"({"themes": {"list": [{"Key": "light", "Value": {}}, {"Key": "light", "Value": {}}]}})",
        R"({"themes": {"list": [{"Key": "light", "Value": {"themeColors": {"list": [
            {"Key": "text", "Value": {"r": 0, "g": 0, "b": 0, "a": 1}},
            {"Key": "text", "Value": {"r": 1, "g": 1, "b": 1, "a": 1}}]}}}]}})",
    };
    for (const char* json : cases) {
        Platform::Resources::SetMemory(ThemesSO::path, json);
        // Drops the asset from the previous round, so each case is judged on its own text.
        Platform::Resources::UnloadAll();
        // The exception is expected from construction itself, with no colour look-up needed.
        EXPECT_THROW(ThemeService themes(store->core.get()), Platform::DuplicateKeyException) << json;
    }
}

// The shipped palettes: both themes give every colour the screens and the board ask for, and
// the fourteen tile levels are told apart by colour.
TEST_F(ThemeServiceTest, ShippedPalettesAreCompleteAndDistinct) {
    // The small test palette has to go first, or it would stand in front of the real asset.
    Platform::Resources::RemoveMemory(ThemesSO::path);
    Platform::Resources::UnloadAll();
    UseRealAssets();
    ThemeService service(store->core.get());
    ThemesSO* themes = service.Themes();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->Names(), (std::vector<std::string>{"light", "dark"}));

    std::vector<std::string> keys = {"background", "surface", "surfaceAlt", "text", "textMuted", "primary",
                                     "primaryText", "secondary", "secondaryText", "accent", "overlay",
                                     "toggleOn", "toggleOff", "knob", "danger", "timerText", "button",
                                     "buttonText", "board", "grid_block", "block", "grid_block_highlight",
                                     "cant_place_highlight", "grid_border", "grid_background",
                                     "place_highlight", "block_border"};
    // Adds a tile colour and a text colour for each of 14 levels: 27 fixed keys plus 28 makes 55.
    for (int level = 1; level <= 14; ++level) {
        keys.push_back("tile" + std::to_string(level));
        keys.push_back("tileText" + std::to_string(level));
    }
    const ThemeSO* light = themes->GetTheme("light");
    const ThemeSO* dark = themes->GetTheme("dark");
    ASSERT_TRUE(light && dark);
    // Equal counts together with the key checks below mean that each theme has exactly these
    // colours, so a new colour in the asset must be added to the list too.
    EXPECT_EQ(light->Colors().size(), keys.size());
    EXPECT_EQ(dark->Colors().size(), keys.size());
    for (const ThemeSO* theme : {light, dark}) {
        for (const std::string& key : keys) EXPECT_TRUE(theme->HasColor(key)) << key;
        std::set<std::string> tiles;
        // A set drops repeats, so fewer than 14 entries means that two levels share a colour; each
        // theme is counted separately.
        for (int level = 1; level <= 14; ++level) tiles.insert(theme->GetColor("tile" + std::to_string(level)).ToHexRGB());
        EXPECT_EQ(tiles.size(), 14u);
        for (const auto& [key, c] : theme->Colors())
            for (float channel : {c.r, c.g, c.b, c.a}) EXPECT_TRUE(channel >= 0 && channel <= 1) << key;
    }
    EXPECT_NE(light->GetColor("background"), dark->GetColor("background"));
    EXPECT_NE(light->GetColor("text"), dark->GetColor("text"));
}

}  // namespace
