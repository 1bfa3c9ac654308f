// The whole game, headless, from the boot scene with a fresh data directory: consent, start-up,
// games played by scripted swipes and taps, screenshots of the screens in both themes, and a
// restart of the program over the same data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/controllers/Main.h"
#include "board/record/SessionData.h"
#include "framework/logging/Dbg.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/persistence/IPersistenceService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/touch/Finger.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/Init.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "shell/tutorial/HighlightModule.h"
#include "shell/tutorial/TutorialService.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"
#include "ui/scenes/GameScenes.h"
#include "ui/widgets/UiPalette.h"
#include "world/contexts/Contexts.h"

namespace {

namespace fs = std::filesystem;
using Platform::GameObject;
using Platform::float2;
using Platform::Touch::TouchInput;

constexpr int Mouse = Platform::Touch::Finger::MouseIndex;

class EndToEndTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        // The entity world outlives the engine's objects; every run starts from an empty one.
        Contexts::sharedInstance().Reset();
        // The program's window size; the renderer draws off-screen so the screens can be captured.
        Platform::Screen::SetSize(540, 960);
        ASSERT_TRUE(Platform::Render::Renderer::Initialize());
        UiPalette::Reset();
        Zelt::Framework::Utils::Dbg::isLoggable = true;
        shots = fs::path(TESSERA_BINARY_DIR) / "screenshots";
        fs::create_directories(shots);
    }

    void TearDown() override {
        Init::InitializationCompleted().Remove(completedKey);
        Zelt::Framework::Utils::Dbg::isLoggable = false;
        Platform::Render::Renderer::Shutdown();
        EngineFixture::TearDown();
        Contexts::sharedInstance().Reset();
    }

    // What the program's boot scene holds: the splash screen and the entry behaviour.
    void Boot() {
        GameScenes::Register();
        GameObject* splash = Platform::Object::Instantiate(GameScenes::SplashTemplate);
        ASSERT_NE(splash, nullptr);
        splashModel = splash->GetComponent<SplashScreenViewModel>();
        auto* boot = GameObject::Create("Init");
        boot->SetActive(false);
        init = boot->AddComponent<Init>();
        init->splashScreen = splashModel;
        completed = false;
        if (completedKey.unique) Init::InitializationCompleted().Remove(completedKey);
        completedKey = Init::InitializationCompleted().Add([this](Init*) { completed = true; });
        boot->SetActive(true);
    }

    // The active object of that name whose rectangle is on screen; null when none.
    GameObject* Visible(const std::string& name) {
        for (GameObject* g : GameObject::All(false))
            if (g->name() == name && g->activeInHierarchy()) return g;
        return nullptr;
    }

    // The object's rectangle on the screen.
    Platform::Rect ScreenRect(GameObject* g) {
        Platform::Ui::Canvas::ForceUpdateCanvases();
        auto* r = dynamic_cast<Platform::Ui::RectTransform*>(g->transform());
        Platform::float3 c[4];
        r->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    float2 Centre(GameObject* g) {
        Platform::Ui::Canvas::ForceUpdateCanvases();
        auto* r = dynamic_cast<Platform::Ui::RectTransform*>(g->transform());
        Platform::float3 c[4];
        r->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    // Presses and releases a button the way a finger does.
    bool Tap(const std::string& name, const std::string& under = {}) {
        GameObject* g = under.empty() ? Visible(name) : Find(under, name);
        if (!g) return false;
        const float2 p = Centre(g);
        TouchInput::PushDown(Mouse, p);
        StepFrames(2);
        TouchInput::PushUp(Mouse, p);
        StepFrames(2);
        return true;
    }

    GameObject* Find(const std::string& parent, const std::string& name) {
        GameObject* root = Visible(parent);
        if (!root) return nullptr;
        std::vector<GameObject*> tree;
        root->CollectTree(tree, false);
        for (GameObject* g : tree)
            if (g->name() == name) return g;
        return nullptr;
    }

    void Swipe(float2 dir) {
        const float2 start{Platform::Screen::width() / 2.f, Platform::Screen::height() * 0.42f};
        TouchInput::PushDown(Mouse, start);
        StepFrames(1);
        for (int i = 1; i <= 4; ++i) {
            TouchInput::PushMove(Mouse, {start.x + dir.x * 45.f * i, start.y + dir.y * 45.f * i});
            StepFrames(1);
        }
        TouchInput::PushUp(Mouse, {start.x + dir.x * 180.f, start.y + dir.y * 180.f});
        StepFrames(26);  // up to three cells of 0.1 s, then the spawn two frames after 0.05 s
    }

    bool Open(const std::string& id) {
        auto* control = Zelt::UI::UIManager::GetModule<Zelt::UI::UIControlModule>();
        return control && control->popupLayer->IsActive(id);
    }

    // The text of the label `name` under the object `parent`; "<none>" when there is none.
    std::string TextOf(const std::string& parent, const std::string& name) {
        GameObject* g = Find(parent, name);
        auto* text = g ? g->GetComponent<Platform::Ui::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

    static double Luminance(const Platform::Render::PixelImage::Pixel& p) {
        auto channel = [](std::uint8_t c) {
            const double v = c / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
    }
    static double Contrast(const Platform::Render::PixelImage::Pixel& a, const Platform::Render::PixelImage::Pixel& b) {
        const double la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    // The rendered lesson instruction against what is behind it: the screen is captured with and
    // without the text, and only the pixels that the text changed are compared, each with the
    // same pixel underneath. Nothing else in the box (the pointing hand's outline) counts.
    double LessonTextContrast(const std::string& shotName) {
        GameObject* info = Visible("InfoText");
        if (!info) {
            ADD_FAILURE() << "no lesson instruction on screen";
            return 0;
        }
        Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
        auto image = target.Capture(UiPalette::Get("background"));
        image.SavePNG((shots / (shotName + ".png")).string());
        info->SetActive(false);
        const auto behind = target.Capture(UiPalette::Get("background"));
        info->SetActive(true);
        double best = 1;
        int glyphPixels = 0, changed = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const auto p = image.At(x, y), q = behind.At(x, y);
                if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
                ++changed;
                const double c = Contrast(p, q);
                best = std::max(best, c);
                glyphPixels += c >= 4.5;
            }
        EXPECT_GT(changed, 100) << "the text drew nothing in " << shotName;
        EXPECT_GT(glyphPixels, 100) << "too few readable text pixels in " << shotName;
        return best;
    }

    // The same measure over the whole rectangle of the label under `parent`.
    double LabelContrast(const std::string& parent, const std::string& name, const std::string& shotName) {
        GameObject* label = Find(parent, name);
        if (!label) {
            ADD_FAILURE() << "no " << name << " on screen";
            return 0;
        }
        Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
        auto image = target.Capture(UiPalette::Get("background"));
        image.SavePNG((shots / (shotName + ".png")).string());
        Platform::Ui::Canvas::ForceUpdateCanvases();
        Platform::float3 c[4];
        dynamic_cast<Platform::Ui::RectTransform*>(label->transform())->GetWorldCorners(c);
        std::map<std::uint32_t, int> counts;
        std::vector<Platform::Render::PixelImage::Pixel> box;
        for (int y = std::max(0, int(c[0].y)); y < std::min(image.height, int(c[2].y)); ++y)
            for (int x = std::max(0, int(c[0].x)); x < std::min(image.width, int(c[2].x)); ++x) {
                const auto p = image.At(x, y);
                box.push_back(p);
                ++counts[(std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b];
            }
        if (box.empty()) return 0;
        const auto commonest = std::max_element(counts.begin(), counts.end(),
                                                [](const auto& a, const auto& b) { return a.second < b.second; });
        const Platform::Render::PixelImage::Pixel back{std::uint8_t(commonest->first >> 16),
                                                       std::uint8_t(commonest->first >> 8),
                                                       std::uint8_t(commonest->first), 255};
        double best = 1;
        int glyphPixels = 0;
        for (const auto& p : box) {
            const double contrast = Contrast(p, back);
            best = std::max(best, contrast);
            glyphPixels += contrast >= 4.5;
        }
        EXPECT_GT(glyphPixels, 300) << "too few text pixels in " << shotName;
        return best;
    }

    void Shot(const std::string& name) {
        Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
        auto image = target.Capture(UiPalette::Get("background"));
        EXPECT_TRUE(image.SavePNG((shots / (name + ".png")).string())) << name;
    }

    int Score() {
        auto* s = Contexts::sharedInstance().meta->score();
        return s ? s->value : -1;
    }
    int HighScore() {
        auto* s = Contexts::sharedInstance().meta->highScore();
        return s ? s->value : -1;
    }
    bool HasRow(const std::string& key) { return AppServices::Persistence()->GetJson(key).has_value(); }

    // Steps until the predicate holds; false after `limit` frames.
    template <typename F>
    bool StepUntil(F&& pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            StepFrames(1);
        }
        return pred();
    }

    // Random swipes until the board is full and the game-over button shows.
    void PlayToFullBoard() {
        const float2 dirs[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        int moves = 0;
        while (!Visible("NoSpaceLeft") && moves < 2000) {
            seed = seed * 1103515245u + 12345u;
            Swipe(dirs[(seed >> 16) % 4]);
            ++moves;
        }
        ASSERT_NE(Visible("NoSpaceLeft"), nullptr) << "no game over after " << moves << " moves";
    }

    // Ends the program the normal way (quit listeners save everything), then starts it again
    // from the boot scene over the same data directory.
    void Restart() {
        Platform::Application::Quit();
        StepFrames(2);
        Platform::EngineOptions options;
        options.headless = true;
        options.window = false;
        options.clock = restartClock;
        Platform::Engine::Reset(options);
        Platform::Log::SetEcho(false, false);
        Platform::Application::persistentDataPath(dataDir());
        UseRealAssets();
        Platform::Screen::SetSize(540, 960);
        Contexts::sharedInstance().Reset();
        UiPalette::Reset();
        Boot();
    }

    std::shared_ptr<Platform::ManualClock> restartClock = std::make_shared<Platform::ManualClock>();
    unsigned seed = 12345;
    fs::path shots;
    Init* init = nullptr;
    SplashScreenViewModel* splashModel = nullptr;
    bool completed = false;
    Platform::DelegateKey completedKey;
};

TEST_F(EndToEndTest, FirstLaunchToGameOverAndRestart) {
    Boot();
    // The consent menu holds start-up.
    StepFrames(30);
    ASSERT_NE(Visible("ConsentPanel"), nullptr) << "consent menu not shown";
    EXPECT_FALSE(completed);
    EXPECT_LT(splashModel->Current(), 3);
    Shot("consent");
    ASSERT_TRUE(Tap("AcceptButton"));
    if (Visible("ConsentPanel")) PrintLog();

    double maxSeen = 0;
    ASSERT_TRUE(StepUntil([&] {
        maxSeen = std::max(maxSeen, splashModel->Current());
        return completed;
    })) << "start-up did not complete";
    if (!completed) PrintLog();
    EXPECT_DOUBLE_EQ(splashModel->Current(), 8);
    EXPECT_DOUBLE_EQ(splashModel->Max(), 8);
    EXPECT_TRUE(Open("main_popup"));

    // Five frames after start-up the game begins on its own.
    StepFrames(6);
    EXPECT_TRUE(Open("ingame_popup"));
    ASSERT_NE(Main::Instance(), nullptr);
    ASSERT_NE(Main::Instance()->sessionData, nullptr);
    StepFrames(30);

    // The first game is the lesson: its instruction is readable in both themes.
    EXPECT_GE(LessonTextContrast("lesson_light"), 4.5);
    ASSERT_TRUE(Tap("SettingsButton", "InGamePopup"));
    StepFrames(30);
    ASSERT_TRUE(Tap("Switch", "DarkModeRow"));
    StepFrames(10);
    ASSERT_TRUE(Tap("CloseButton", "SettingsPopup"));
    StepFrames(30);
    ASSERT_EQ(UiPalette::Theme(), "dark");
    EXPECT_GE(LessonTextContrast("lesson_dark"), 4.5);
    ASSERT_TRUE(Tap("SettingsButton", "InGamePopup"));
    StepFrames(30);
    ASSERT_TRUE(Tap("Switch", "DarkModeRow"));
    StepFrames(10);
    ASSERT_TRUE(Tap("CloseButton", "SettingsPopup"));
    StepFrames(30);
    ASSERT_EQ(UiPalette::Theme(), "light");

    const int before = Score();
    const float2 dirs[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    for (int i = 0; i < 8; ++i) Swipe(dirs[i % 4]);
    // The score boxes follow the score view model (after its count-up).
    StepFrames(40);
    EXPECT_EQ(TextOf("ScoreBox", "Value"), std::to_string(Score()));
    EXPECT_EQ(TextOf("BestBox", "Value"), std::to_string(HighScore()));
    EXPECT_GT(Score(), before);
    if (Score() <= before) PrintLog();
    // The first game beats the high score of 0: celebrated once, and kept with the session.
    EXPECT_EQ(HighScore(), Score());
    EXPECT_TRUE(Main::Instance()->sessionData->isHighScoreAchieved);
    EXPECT_TRUE(HasLog("On HighScore"));
    Shot("game_light");

    // Settings, Home, Play: a game again.
    ASSERT_TRUE(Tap("SettingsButton", "InGamePopup"));
    StepFrames(30);
    EXPECT_TRUE(Open("settings_popup"));
    EXPECT_NE(Visible("SessionButtons"), nullptr);
    Shot("settings_light");
    ASSERT_TRUE(Tap("HomeButton", "SettingsPopup"));
    StepFrames(30);
    EXPECT_TRUE(Open("main_popup"));
    EXPECT_FALSE(Open("ingame_popup"));
    Shot("main_light");
    // Settings over the main menu: no game runs, so Restart and Home are not offered.
    ASSERT_TRUE(Tap("SettingsButton", "MainPopup"));
    StepFrames(30);
    ASSERT_TRUE(Open("settings_popup"));
    EXPECT_EQ(Visible("SessionButtons"), nullptr);
    ASSERT_TRUE(Tap("CloseButton", "SettingsPopup"));
    StepFrames(30);
    EXPECT_FALSE(Open("settings_popup"));
    ASSERT_TRUE(Tap("PlayButton"));
    StepFrames(30);
    EXPECT_TRUE(Open("ingame_popup"));

    // Played to a full board: the in-game game-over button, then the game-over screen.
    PlayToFullBoard();
    ASSERT_TRUE(Tap("GameOverButton"));
    StepFrames(30);
    EXPECT_TRUE(Open("gameover_popup"));
    EXPECT_FALSE(HasRow("session_data"));
    Shot("gameover_light");
    EXPECT_GT(HighScore(), 0);
    // The game-over screen shows the game that has just ended.
    const int ended = Contexts::sharedInstance().meta->stats()->data->lastScore;
    EXPECT_GT(ended, 0);
    EXPECT_EQ(TextOf("GameOverPopup", "Value"), std::to_string(ended));

    // The dark theme, from the settings switch, over a new game.
    ASSERT_TRUE(Tap("RestartButton", "GameOverPopup"));
    StepFrames(30);
    ASSERT_TRUE(Open("ingame_popup"));
    EXPECT_FALSE(Open("gameover_popup"));
    ASSERT_TRUE(Tap("SettingsButton", "InGamePopup"));
    StepFrames(30);
    ASSERT_TRUE(Tap("Switch", "DarkModeRow"));
    StepFrames(30);
    EXPECT_EQ(UiPalette::Theme(), "dark");
    Shot("settings_dark");
    ASSERT_TRUE(Tap("CloseButton", "SettingsPopup"));
    StepFrames(30);
    EXPECT_FALSE(Open("settings_popup"));
    for (int i = 0; i < 6; ++i) Swipe(dirs[i % 4]);
    Shot("game_dark");
    PlayToFullBoard();
    ASSERT_TRUE(Tap("GameOverButton"));
    StepFrames(30);
    Shot("gameover_dark");
    ASSERT_TRUE(Tap("HomeButton", "GameOverPopup"));
    StepFrames(30);
    EXPECT_TRUE(Open("main_popup"));
    Shot("main_dark");

    // An unfinished game, then the program ends and starts again over the same data.
    ASSERT_TRUE(Tap("PlayButton"));
    StepFrames(30);
    for (int i = 0; i < 5; ++i) Swipe(dirs[i % 4]);
    const int best = HighScore();
    const int score = Score();
    const auto grid = Main::Instance()->sessionData->simplifiedGridBlocks;
    EXPECT_TRUE(HasRow("session_data"));
    // Play time reaches the file on the way out, without a pause first.
    const float played = AppServices::Analytics()->GetTotalDuration();
    const int sessionIndex = AppServices::Analytics()->GetSessionIndex();
    ASSERT_GT(played, 10.f);
    Restart();
    ASSERT_TRUE(StepUntil([&] { return completed; })) << "no start-up after the restart";
    EXPECT_EQ(Visible("ConsentPanel"), nullptr);  // consent was stored
    EXPECT_EQ(UiPalette::Theme(), "dark");        // and so was the theme
    EXPECT_GE(AppServices::Analytics()->GetTotalDuration(), played);
    EXPECT_EQ(AppServices::Analytics()->GetSessionIndex(), sessionIndex);  // the same session goes on
    StepFrames(40);
    ASSERT_TRUE(Open("ingame_popup"));
    ASSERT_NE(Main::Instance()->sessionData, nullptr);
    EXPECT_EQ(HighScore(), best);
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(Main::Instance()->sessionData->simplifiedGridBlocks, grid);
}


// A start-up that stops shows why on the splash, in place of the bar, readable in both themes.
TEST_F(EndToEndTest, AStoppedStartUpShowsItsErrorOnTheSplash) {
    Platform::Resources::SetMemory("Data/Shop", R"({"gold_pack": {"ShopProductConfig": )");
    Boot();
    StepFrames(30);
    ASSERT_TRUE(Tap("AcceptButton"));
    ASSERT_TRUE(StepUntil([&] { return !splashModel->Error().empty(); })) << "start-up did not stop";
    StepFrames(30);
    EXPECT_FALSE(completed);
    const std::string error = splashModel->Error();
    EXPECT_NE(error.find("\"Shop\""), std::string::npos) << error;

    for (const char* theme : {"light", "dark"}) {
        UiPalette::Use(theme);
        StepFrames(2);
        ASSERT_NE(Visible("Error"), nullptr) << theme;
        EXPECT_FALSE(splashModel->bar->activeInHierarchy()) << "the progress bar still shows in " << theme;
        EXPECT_EQ(TextOf("Error", "Reason"), error);
        EXPECT_GE(LabelContrast("Error", "Reason", std::string("splash_error_") + theme), 4.5) << theme;
    }
    UiPalette::Use("light");
    Platform::Resources::RemoveMemory("Data/Shop");
}

// The shipped tutorial: the shop's introduction on its first opening, the product list lifted
// above the darkening, "Got it" ending it; recorded, so a restart does not show it again. The
// first game is not touched by it.
TEST_F(EndToEndTest, ShopIntroductionRunsOnceAndStaysDoneAfterARestart) {
    Boot();
    StepFrames(10);
    ASSERT_TRUE(Tap("AcceptButton"));
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    StepFrames(10);
    ASSERT_TRUE(Open("ingame_popup"));
    ASSERT_NE(GameServices::Tutorial()->Panel(), nullptr) << "the panel sits on the tutorial canvas";
    EXPECT_FALSE(GameServices::Tutorial()->IsTutorialActive()) << "nothing of the tutorial covers the first game";
    EXPECT_EQ(Visible("Darkening"), nullptr);
    // The first game's lesson, played as the first-launch test plays it.
    const float2 dirs[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    for (int i = 0; i < 8; ++i) Swipe(dirs[i % 4]);

    ASSERT_TRUE(Tap("SettingsButton", "InGamePopup"));
    StepFrames(30);
    ASSERT_TRUE(Tap("HomeButton", "SettingsPopup"));
    StepFrames(30);
    ASSERT_TRUE(Open("main_popup"));
    ASSERT_TRUE(Tap("ShopButton", "MainPopup"));
    StepFrames(30);
    ASSERT_TRUE(Open("shop_popup"));
    EXPECT_EQ(GameServices::Tutorial()->CurrentStepId(), "shop_intro_products");
    ASSERT_NE(Visible("ShopIntroStep"), nullptr);
    ASSERT_NE(Visible("Darkening"), nullptr);
    {
        // The hint leaves the shop's title, close button and product list in view, on screen.
        GameObject* hint = Find("ShopIntroStep", "Hint");
        ASSERT_NE(hint, nullptr);
        const Platform::Rect area = ScreenRect(hint);
        for (const char* covered : {"Title", "CloseButton", "Viewport"}) {
            GameObject* g = Find("ShopPopup", covered);
            ASSERT_NE(g, nullptr) << covered;
            EXPECT_FALSE(Overlap(area, ScreenRect(g))) << covered;
        }
        EXPECT_GE(area.x, 0);
        EXPECT_GE(area.y, 0);
        EXPECT_LE(area.x + area.width, Platform::Screen::width());
        EXPECT_LE(area.y + area.height, Platform::Screen::height());
    }
    Shot("tutorial_shop_light");

    // The list is lifted for show: the darkening takes the touch on a price button.
    ASSERT_TRUE(Tap("BuyButton", "ShopPopup"));
    StepFrames(30);
    EXPECT_FALSE(Open("shop_confirmation_popup"));
    EXPECT_TRUE(Open("shop_popup"));
    EXPECT_TRUE(GameServices::Tutorial()->IsTutorialActive());

    UiPalette::Use("dark");
    StepFrames(2);
    Shot("tutorial_shop_dark");
    UiPalette::Use("light");
    StepFrames(2);

    ASSERT_TRUE(Tap("NextButton", "ShopIntroStep"));
    StepFrames(5);
    EXPECT_FALSE(GameServices::Tutorial()->IsTutorialActive());
    EXPECT_EQ(Visible("ShopIntroStep"), nullptr);
    EXPECT_EQ(Visible("Darkening"), nullptr);
    EXPECT_TRUE(GameServices::Tutorial()->IsFlowCompleted("shop_intro"));
    EXPECT_TRUE(HasRow("tutorial"));
    ASSERT_TRUE(Tap("CloseButton", "ShopPopup"));
    StepFrames(30);
    EXPECT_FALSE(Open("shop_popup"));

    Restart();
    StepFrames(10);
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    StepFrames(10);
    EXPECT_TRUE(GameServices::Tutorial()->IsFlowCompleted("shop_intro"));
    EXPECT_TRUE(GameServices::Tutorial()->ActiveFlows().empty()) << "a finished one-time flow is not loaded again";
}

}  // namespace

namespace {

long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Two minutes of play at 60 frames a second: random swipes, a new game after each game over.
// Reports the median time of a frame while playing and the peak memory of the process.
TEST_F(EndToEndTest, TwoMinuteSessionFrameTimeAndMemory) {
    Boot();
    StepFrames(10);
    ASSERT_TRUE(Tap("AcceptButton"));
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    StepFrames(10);
    ASSERT_TRUE(Open("ingame_popup"));

    const float2 dirs[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    const float2 centre{Platform::Screen::width() / 2.f, Platform::Screen::height() * 0.42f};
    std::vector<double> frameMs;
    frameMs.reserve(7200);
    int games = 1;
    for (int frame = 0; frame < 7200; ++frame) {
        const int phase = frame % 30;
        if (phase == 0) {
            if (Visible("NoSpaceLeft")) {
                Tap("GameOverButton");
                StepFrames(20);
                Tap("RestartButton", "GameOverPopup");
                StepFrames(20);
                ++games;
            }
            seed = seed * 1103515245u + 12345u;
            TouchInput::PushDown(Mouse, centre);
        } else if (phase == 4) {
            const float2 d = dirs[(seed >> 16) % 4];
            TouchInput::PushUp(Mouse, {centre.x + d.x * 180.f, centre.y + d.y * 180.f});
        }
        const auto t0 = std::chrono::steady_clock::now();
        StepFrames(1);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double median = frameMs[frameMs.size() / 2];
    const double p99 = frameMs[frameMs.size() * 99 / 100];
    const long peak = PeakResidentKiB();
    std::printf("two-minute session: %d games, median frame %.3f ms, 99th percentile %.3f ms, peak memory %ld KiB\n",
                games, median, p99, peak);
    RecordProperty("median_frame_ms", std::to_string(median));
    RecordProperty("peak_memory_kib", std::to_string(peak));
    EXPECT_GT(Score() + games, 1);
    EXPECT_LT(median, 16.7);  // a frame fits the 60 fps budget
}

}  // namespace
