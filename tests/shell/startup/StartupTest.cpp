/*
 * Runs the start-up state machine end to end and checks what can be seen from outside: progress on
 * the splash screen, the load-funnel events, the state it stops in and the error it shows. Tests
 * prepare consent and configuration in memory, boot, step a fixed number of frames and then
 * inspect the result. The failure cases share one pattern, in which a bad configuration holds
 * start-up in its state instead of letting the game open. Others cover the consent wait, the extra
 * wait after a quick start and a restart after failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/services/consent/GdprMenu.h"
#include "framework/services/consent/GdprService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ProductAnalyticsSdk.h"
#include "shell/analytics/OnlineServicesCore.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/Init.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "tests/shell/startup/StartupFixture.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"

namespace {

struct FunnelStep {
    std::string step;
    double duration = 0;
    int frame = 0;
};

// Returns the first match, or an empty string when the key is absent. The number conversions in
// SentFunnel throw on an empty string, so an event without a duration or frame ends the test
// instead of passing as zero.
std::string ValueOf(const Platform::Sdk::SdkValues& values, const std::string& key) {
    for (const auto& [k, v] : values)
        if (k == key) return v;
    return {};
}

// The load-funnel events the product-analytics SDK has received, in order.
std::vector<FunnelStep> SentFunnel() {
    std::vector<FunnelStep> steps;
    for (const auto& event : Platform::Sdk::ProductAnalyticsSdk::Events()) {
        if (event.name != "load_funnel") continue;
        steps.push_back({ValueOf(event.values, "step"), std::stod(ValueOf(event.values, "duration")),
                         std::stoi(ValueOf(event.values, "frame"))});
    }
    return steps;
}

// The result refers into the vector passed in, so the caller must keep that vector alive; passing
// a temporary would leave it dangling.
const FunnelStep& Step(const std::vector<FunnelStep>& steps, const std::string& name) {
    for (const auto& s : steps)
        if (s.step == name) return s;
    // A missing step is recorded as a failure but does not stop the test, so a static placeholder
    // gives the caller something valid to refer to.
    static const FunnelStep none{"<none>", -1, -1};
    ADD_FAILURE() << "no funnel step " << name;
    return none;
}

class StartupTest : public StartupFixture {
protected:
    // Splash reports as (Current, Max), taken when Max is written (Init writes it after Current).
    std::vector<std::pair<double, double>> progress;

    // Repeats the fixture's Boot with one addition: the listener is attached before Init is
    // activated. Activation already runs the first states, so a listener added afterwards would
    // miss the opening report of 1 of 8.
    Init* BootRecordingProgress() {
        auto* splashObject = Platform::GameObject::Create("SplashScreen");
        splash = splashObject->AddComponent<SplashScreenViewModel>();
        splash->AddPropertyChanged([this](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
            if (e.PropertyName == "Max") progress.emplace_back(splash->Current(), splash->Max());
        });
        auto* boot = Platform::GameObject::Create("Init");
        boot->SetActive(false);
        auto* init = boot->AddComponent<Init>();
        init->splashScreen = splash;
        boot->SetActive(true);
        return init;
    }
};

TEST_F(StartupTest, RunsEveryStateInOrderReportingProgressAndTheFunnel) {
    StoreConsent();
    // Two configuration files: the splash screen shows 5 of 8 at the first and 5.5 at the second.
    Platform::Resources::SetMemory("Data/Index", R"(["Currencies", "Energy"])");
    Platform::Resources::SetMemory("Data/Energy", R"({"energy": {"CurrencyConfig": {"initialAmount": 5}}})");
    int readyFrame = -1;
    AppServices::OnInitialized().Add([&] { readyFrame = Platform::Time::frameCount(); });
    int completions = 0;
    // Starts true so that the false expected below can only come from the completion handler.
    bool popupOpenAtCompletion = true;
    Init::InitializationCompleted().Add([&](Init*) {
        ++completions;
        popupOpenAtCompletion = MainPopupOpened();
    });

    Init* init = BootRecordingProgress();
    StepFrames(120);

    ASSERT_TRUE(init->startupError().empty()) << init->startupError();
    EXPECT_FALSE(init->machine()->IsRunning());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popupOpenAtCompletion) << "InitializationCompleted comes before main_popup opens";
    EXPECT_TRUE(MainPopupOpened());
    EXPECT_NE(Platform::GameObject::Find("_Game"), nullptr);
    // The frame loop's start-up work ran: the online-services core is up, the status line written.
    EXPECT_EQ(OnlineServicesCore::State(), ServicesInitializationState::Initialized);
    EXPECT_TRUE(HasLog("Tutorial Status: True"));

    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), (std::pair<double, double>{1, 8}));
    EXPECT_EQ(progress.back(), (std::pair<double, double>{8, 8}));
    bool sawUILoad = false;
    std::vector<double> configSteps;
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].second, 8);
        if (i > 0) {
            // Equal neighbours are allowed, because entering the configuration state and its first
            // file both report 5.
            EXPECT_GE(progress[i].first, progress[i - 1].first) << "at report " << i;
        }
        // Whole numbers mark states and fractions mark progress inside one: reports from 4 up to 5
        // belong to the UI scene, and those from 5 up to 6 to the configuration.
        sawUILoad |= progress[i].first >= 4 && progress[i].first < 5;
        if (progress[i].first >= 5 && progress[i].first < 6) configSteps.push_back(progress[i].first);
    }
    EXPECT_TRUE(sawUILoad);
    // With two files each is worth half a step: 5 on entry, 5 + 0/2 = 5 at the first file and 5 +
    // 1/2 = 5.5 at the second.
    EXPECT_EQ(configSteps, (std::vector<double>{5, 5, 5.5})) << "entering the state, then each file";

    const auto steps = SentFunnel();
    std::vector<std::string> names;
    for (const auto& s : steps) names.push_back(s.step);
    // Eight states in running order and then the completion mark, which makes the nine steps the
    // consent test counts as well.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "InitializeAppStartupState", "InitializeAppServicesStartupState",
                         "InitializeGameServicesStartupState", "LoadUISceneStartupState", "LoadConfigDataStartupState",
                         "LoadSaveDataStartupState", "LoadPlayerDataStartupState", "StartGameStartupState",
                         "InitializationCompleted"}));
}

// Steps queue from the first state on; they go out one per frame once the framework is ready,
// each with the frame it was taken in, not the frame it was sent.
TEST_F(StartupTest, FunnelWaitsForConsentThenSendsOneStepPerFrame) {
    UseRealAssets();  // the consent settings and the menu's look
    int readyFrame = -1;
    AppServices::OnInitialized().Add([&] { readyFrame = Platform::Time::frameCount(); });
    BootRecordingProgress();
    StepFrames(30);
    // Several states could have queued steps by now, but without consent none may leave.
    EXPECT_TRUE(SentFunnel().empty());

    auto* gdpr = dynamic_cast<Zelt::Framework::Services::Consent::GdprService*>(AppServices::Gdpr());
    ASSERT_TRUE(gdpr && gdpr->menu());
    gdpr->menu()->OnAcceptButton();
    std::vector<int> sentIn;  // the frame in which each step went out
    // Frames are stepped singly so that each send can be tied to one frame; a single call for
    // forty would show only the total.
    for (int i = 0; i < 40; ++i) {
        const int frame = Platform::Time::frameCount();
        const std::size_t before = SentFunnel().size();
        StepFrames(1);
        const std::size_t after = SentFunnel().size();
        // The subtraction is unsigned, so a list that shrank would wrap to a huge number and fail
        // here too.
        EXPECT_LE(after - before, 1u) << "at most one step per frame";
        if (after > before) sentIn.push_back(frame);
    }
    // Thirty frames passed before consent was given, so a smaller value means the framework did
    // not wait; the initial -1 also fails if it never became ready.
    ASSERT_GE(readyFrame, 30);
    ASSERT_EQ(sentIn.size(), 9u);
    EXPECT_GE(sentIn.front(), readyFrame);
    // The first step may go out in the frame the framework becomes ready or in the one after it,
    // but no later.
    EXPECT_LE(sentIn.front(), readyFrame + 1);
    EXPECT_EQ(sentIn[1], sentIn[0] + 1) << "what queued during the wait drains on the next frames";
    const auto steps = SentFunnel();
    EXPECT_EQ(steps.front().step, "InitializeAppStartupState");
    EXPECT_LT(steps.front().frame, readyFrame) << "a step carries the frame it was taken in";
}

// One start-up timing: how far the clock has moved before boot, and whether the extra wait is then
// expected.
struct WaitCase {
    const char* name;
    double secondsBeforeBoot;
    bool waits;
};

class StartupWaitTest : public StartupTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(StartupWaitTest, ShortStartupWaitsAnotherThirtyFiveHundredths) {
    StoreConsent();
    // Moving the clock before boot makes start-up look as if it had already taken this long,
    // without stepping any frames.
    clock().Advance(GetParam().secondsBeforeBoot);
    BootRecordingProgress();
    StepFrames(120);
    const auto steps = SentFunnel();
    const FunnelStep& loaded = Step(steps, "LoadSaveDataStartupState");  // sent as LoadPlayerData begins
    const FunnelStep& started = Step(steps, "LoadPlayerDataStartupState");
    if (GetParam().waits) {
        // The lower bound gives a millisecond for rounding, as durations travel as text. The upper
        // bound adds two frames of 1/60 second, so a gap from 0.349 to just under 0.383 passes.
        EXPECT_GE(started.duration - loaded.duration, 0.35 - 1e-3);
        EXPECT_LT(started.duration - loaded.duration, 0.35 + 2.0 / 60);
    } else {
        // Without the wait both steps are taken in the same frame, which is a tighter check than
        // comparing durations.
        EXPECT_EQ(started.frame, loaded.frame);
    }
    EXPECT_TRUE(MainPopupOpened());
}

// At exactly 3.25 seconds there is no wait, so the limit itself belongs to the side that goes
// straight on.
INSTANTIATE_TEST_SUITE_P(Startup, StartupWaitTest,
                         ::testing::Values(WaitCase{"AfterOneSecond", 1.0, true},
                                           WaitCase{"AtTheLimit", 3.25, false},
                                           WaitCase{"AfterFourSeconds", 4.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One broken configuration and the text its error must contain. A null pointer means the resource
// is absent, which is a different case from present but malformed.
struct ConfigCase {
    const char* name;
    const char* index;   // null: no "Data/Index"
    const char* file;    // text of "Data/Currencies"; null: missing
    const char* expect;  // in the error shown
};

class StartupConfigErrorTest : public StartupTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(StartupConfigErrorTest, StopsInLoadConfigDataNamingTheFile) {
    StoreConsent();
    // SetUp has already stored working versions of both, so they are removed first; otherwise a
    // null in the case would silently use the default.
    Platform::Resources::RemoveMemory("Data/Index");
    Platform::Resources::RemoveMemory("Data/Currencies");
    if (GetParam().index) Platform::Resources::SetMemory("Data/Index", GetParam().index);
    if (GetParam().file) Platform::Resources::SetMemory("Data/Currencies", GetParam().file);
    int frameworkPasses = 0;
    AppServices::OnInitialized().Add([&] { ++frameworkPasses; });

    Init* init = BootRecordingProgress();
    StepFrames(120);

    EXPECT_EQ(init->machine()->CurrentState(), StartupState::LoadConfigData);
    // The machine is stalled, not finished: it stays in this state and can still take an event,
    // which the restart test relies on.
    EXPECT_TRUE(init->machine()->IsRunning());
    EXPECT_EQ(frameworkPasses, 1) << "no pass through Failed rebuilds the framework";
    EXPECT_NE(init->startupError().find(GetParam().expect), std::string::npos) << init->startupError();
    // The same text must reach the splash screen, where the player sees it, and Init, where the
    // tests read it.
    EXPECT_EQ(splash->Error(), init->startupError());
    EXPECT_TRUE(HasLog(GetParam().expect, Platform::LogType::Error));
    EXPECT_FALSE(MainPopupOpened());
    EXPECT_EQ(Platform::GameObject::Find("_Game"), nullptr);
}

// The cases follow the loading order: no index, an index without its closing bracket, a sound
// index listing an absent file, and a listed file cut off in the middle.
INSTANTIATE_TEST_SUITE_P(
    Startup, StartupConfigErrorTest,
    ::testing::Values(ConfigCase{"MissingIndex", nullptr, nullptr, "Data/Index"},
                      ConfigCase{"MalformedIndex", "[\"Currencies\"", nullptr, "Index"},
                      ConfigCase{"MissingListedFile", R"(["Currencies"])", nullptr, "Currencies"},
                      ConfigCase{"MalformedFile", R"(["Currencies"])", R"({"gold": {"CurrencyConfig": )", "Currencies"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, AFailSentFromAStalledStateRunsFailedAndStartsOverFromTheFrameworkServices) {
    StoreConsent();
    Platform::Resources::RemoveMemory("Data/Currencies");
    int frameworkPasses = 0;
    AppServices::OnInitialized().Add([&] { ++frameworkPasses; });
    Init* init = BootRecordingProgress();
    // Sixty frames let start-up reach the missing file and stall there; the assertion below makes
    // sure of that before the event is sent.
    StepFrames(60);
    ASSERT_EQ(init->machine()->CurrentState(), StartupState::LoadConfigData);

    // The file has to be back before the event goes out, or the second pass would stall at the
    // same place.
    Platform::Resources::SetMemory("Data/Currencies", R"({"gold": {"CurrencyConfig": {"initialAmount": 100}}})");
    EXPECT_NO_THROW(init->machine()->SendEvent(StartupStateEvent::Fail));
    StepFrames(120);

    EXPECT_EQ(frameworkPasses, 2) << "Failed leads back to InitializeAppServices";
    EXPECT_FALSE(init->machine()->IsRunning());
    EXPECT_TRUE(MainPopupOpened());
    EXPECT_NE(Platform::GameObject::Find("_Game"), nullptr);
    // The second pass starts over, so reports may drop back; only the bound on each report is
    // checked here, not that they rise.
    for (const auto& [current, max] : progress) EXPECT_LE(current, max);
    EXPECT_EQ(progress.back(), (std::pair<double, double>{8, 8}));
}

// No consent is stored here, so start-up has to hold in the app services state until the menu's
// accept button is pressed.
TEST_F(StartupTest, FirstLaunchWaitsForConsentThenCompletes) {
    UseRealAssets();  // the consent settings and the menu's look
    Init* init = BootRecordingProgress();
    StepFrames(60);
    EXPECT_EQ(init->machine()->CurrentState(), StartupState::InitializeAppServices);
    EXPECT_EQ(Platform::GameObject::Find("_Game"), nullptr);

    auto* gdpr = dynamic_cast<Zelt::Framework::Services::Consent::GdprService*>(AppServices::Gdpr());
    ASSERT_NE(gdpr, nullptr);
    ASSERT_NE(gdpr->menu(), nullptr);
    gdpr->menu()->OnAcceptButton();
    StepFrames(60);
    EXPECT_FALSE(init->machine()->IsRunning());
    EXPECT_TRUE(MainPopupOpened());
}

// The parse steps are registered before the configuration loads, so what the shop reads from
// the files arrives parsed; and a fresh player gets the level holder the shop's unlock reads.
TEST_F(StartupTest, ConfigurationArrivesParsedAndThePlayerStartsAtLevelOne) {
    StoreConsent();
    Platform::Resources::SetMemory("Data/Index", R"(["Currencies", "Shop"])");
    // The custom delimiter is needed because the text itself contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    Platform::Resources::SetMemory("Data/Shop", R"json({
      "chest": {"Tag": {"tags": "box, shop"},
                "ShopProductConfig": {"purchaseAmount": -1, "content": "#AddCurrency(currency: \"gold\", amount: 1)"},
                "TimedShopProductConfig": {"refreshCron": "0 0 * * *"},
                "CurrencyShopProductConfig": {"cost": ["1: 10+gold"]},
                "ItemChestConfig": {"weights": {"rarities": ["Common"], "-1": ["1"]}}},
      "opener": {"ShopProductConfig": {"purchaseAmount": 1, "content": "#GetItemChestRarity(definition: \"chest\")"}}
    })json");
    Init* init = Boot();
    StepFrames(120);
    ASSERT_TRUE(init->startupError().empty()) << init->startupError();

    ConfigEntity* chest = ConfigManager::GetConfig("chest");
    ASSERT_NE(chest, nullptr);
    // The single string "box, shop" has become two tags, split at the comma and without the space.
    EXPECT_EQ(*chest->tag()->tagList, (std::vector<std::string>{"box", "shop"}));
    EXPECT_TRUE(chest->shopProductConfig()->contentFunctions);
    EXPECT_TRUE(chest->timedShopProductConfig()->refreshCronExpression);
    // The one cost line "1: 10+gold" gives one map entry, as the one "1" weight row does below.
    EXPECT_EQ(chest->currencyShopProductConfig()->costMap->Count(), 1u);
    EXPECT_EQ(chest->itemChestConfig()->weightMap->Count(), 1u);
    EXPECT_TRUE(ConfigManager::GetConfig("opener")->shopProductConfig()->contentFunctions);

    MetaContext& meta = *Contexts::sharedInstance().meta;
    // Nothing was saved but consent, so the level comes from start-up itself and not from a stored
    // player.
    ASSERT_TRUE(meta.hasPlayerLevel());
    EXPECT_EQ(meta.playerLevel()->currentLevel, 1);
}

// What loads but would break a screen later stops start-up at the configuration, naming the
// file and entry on the splash.
struct RefusedShop {
    // A shop file that is valid JSON but cannot be used, with the place the error must name,
    // written as entry, dot, component.
    const char* name;
    const char* shop;
    const char* entry;
};

class RefusedConfigurationStartupTest : public StartupFixture, public ::testing::WithParamInterface<RefusedShop> {};

TEST_P(RefusedConfigurationStartupTest, StopsStartUpNamingTheFileAndEntry) {
    StoreConsent();
    Platform::Resources::SetMemory("Data/Index", R"(["Currencies", "Shop"])");
    Platform::Resources::SetMemory("Data/Shop", GetParam().shop);
    Init* init = Boot();
    StepFrames(120);
    // The whole phrase is matched, file and entry together, so an error that names only one of
    // them fails.
    EXPECT_NE(init->startupError().find("Configuration file \"Shop\" entry \"" + std::string(GetParam().entry) + "\""),
              std::string::npos)
        << init->startupError();
    EXPECT_EQ(splash->Error(), init->startupError());
    EXPECT_FALSE(MainPopupOpened());
}

// The first case opens a chest "gone" that the file does not define, and the second points at a
// card prefab that does not exist. The third has an entry holding only Info and lacking the
// component of its own name, which is why that name appears twice in the expected text.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedConfigurationStartupTest,
    ::testing::Values(
        RefusedShop{"UnknownChest",
                    R"j({"opener": {"ShopProductConfig": {"purchaseAmount": 1, "content": "#GetItemChestRarity(definition: \"gone\")"}}})j",
                    "opener.ShopProductConfig"},
        RefusedShop{"UnknownCardTemplate",
                    R"({"gold_shop": {"ShopCategory": {"bundles": []}, "Prefab": {"path": "Prefabs/UI/Shop/NoSuchCard"}}})",
                    "gold_shop.Prefab"},
        RefusedShop{"DailyRewardsWithoutTheirComponent", R"({"DailyRewardConfig": {"Info": {"name": "daily"}}})",
                    "DailyRewardConfig.DailyRewardConfig"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
