// The score and combo texts over a running board, headless from the boot scene, captured in
// both themes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/controllers/Main.h"
#include "board/flyers/FloatingTextUtils.h"
#include "board/record/SessionData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/touch/Finger.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/startup/Init.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "tests/support/EngineFixture.h"
#include "ui/scenes/GameScenes.h"
#include "ui/widgets/UiPalette.h"
#include "world/contexts/Contexts.h"

namespace {

namespace fs = std::filesystem;
using Platform::GameObject;

// Boots the whole game from its splash screen, calls the two flying-text helpers directly and
// finds the resulting objects by name in the live scene. SetUp has to bring up the screen size,
// the renderer and the palette before BootToGame builds a scene. BootToGame then waits for the
// initialization event and for the splash to leave, so that ShowBoth draws over a settled board.
// The pictures are written to disk but not compared with anything, so the assertions rest on which
// named objects are visible.
class FloatingTextScreenTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        Contexts::sharedInstance().Reset();
        Platform::Screen::SetSize(540, 960);
        ASSERT_TRUE(Platform::Render::Renderer::Initialize());
        UiPalette::Reset();
        shots = fs::path(TESSERA_BINARY_DIR) / "screenshots";
        fs::create_directories(shots);
    }
    void TearDown() override {
        // The event is reached statically and its handler captures this, so the handler is removed
        // before the fixture goes away.
        Init::InitializationCompleted().Remove(completedKey);
        Platform::Render::Renderer::Shutdown();
        EngineFixture::TearDown();
        Contexts::sharedInstance().Reset();
    }
    GameObject* Visible(const std::string& name) {
        for (GameObject* g : GameObject::All(false))
            if (g->name() == name && g->activeInHierarchy()) return g;
        return nullptr;
    }
    void TapObject(GameObject* g) {
        // Layout is brought up to date first, because the corners read below are used as the touch
        // position. Corners 0 and 2 are opposite, so their midpoint is the centre of the
        // rectangle.
        Platform::Ui::Canvas::ForceUpdateCanvases();
        Platform::float3 c[4];
        dynamic_cast<Platform::Ui::RectTransform*>(g->transform())->GetWorldCorners(c);
        const Platform::float2 p{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        Platform::Touch::TouchInput::PushDown(Platform::Touch::Finger::MouseIndex, p);
        // The press and the release are kept in separate frames, so the UI sees one after the
        // other.
        StepFrames(2);
        Platform::Touch::TouchInput::PushUp(Platform::Touch::Finger::MouseIndex, p);
        StepFrames(2);
    }
    void Shot(const std::string& name) {
        Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
        auto image = target.Capture(UiPalette::Get("background"));
        EXPECT_TRUE(image.SavePNG((shots / (name + ".png")).string())) << name;
    }
    // Boots to a running game.
    void BootToGame() {
        GameScenes::Register();
        GameObject* splash = Platform::Object::Instantiate(GameScenes::SplashTemplate);
        ASSERT_NE(splash, nullptr);
        auto* boot = GameObject::Create("Init");
        // The object stays inactive until its splash screen and the completion handler are both
        // set, so an early completion cannot be missed.
        boot->SetActive(false);
        boot->AddComponent<Init>()->splashScreen = splash->GetComponent<SplashScreenViewModel>();
        completedKey = Init::InitializationCompleted().Add([this](Init*) { completed = true; });
        boot->SetActive(true);
        StepFrames(30);
        if (GameObject* accept = Visible("AcceptButton")) TapObject(accept);
        // The wait is capped at 600 frames, so a boot that never completes fails on the assertion
        // below instead of hanging.
        for (int i = 0; i < 600 && !completed; ++i) StepFrames(1);
        ASSERT_TRUE(completed);
        // The splash fades away over the first game.
        for (int i = 0; i < 600 && Visible("SplashScreen"); ++i) StepFrames(1);
        StepFrames(30);
        ASSERT_TRUE(Main::Instance() && Main::Instance()->sessionData);
    }
    void ShowBoth() {
        // The score text takes its colour from the palette at the moment of this call, so a theme
        // has to be chosen before ShowBoth runs.
        FloatingTextUtils::ShowScoreFlyingText("+128", {1.5f, 1.5f, 0}, UiPalette::Get("text"), {0, 0, 0});
        FloatingTextUtils::ShowComboFlyingText("Combo x3", {1.5f, 3.0f, 0}, {0, 0, 0});
        StepFrames(15);
    }

    fs::path shots;
    bool completed = false;
    Platform::DelegateKey completedKey;
};

TEST_F(FloatingTextScreenTest, ScoreAndComboTextsRiseOverTheBoard) {
    BootToGame();
    ShowBoth();
    EXPECT_NE(Visible("ScoreFlyingText"), nullptr);
    EXPECT_NE(Visible("ComboFlyingText"), nullptr);
    Shot("flying_texts_light");
    // Together with the 15 frames in ShowBoth this makes 105 frames since the texts were launched.
    StepFrames(90);
    EXPECT_EQ(Visible("ScoreFlyingText"), nullptr) << "the flight ended and its instance went back";

    UiPalette::Use("dark");
    StepFrames(2);
    ShowBoth();
    Shot("flying_texts_dark");
}

}  // namespace
