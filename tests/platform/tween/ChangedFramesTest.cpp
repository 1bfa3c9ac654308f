// Drawing only the frames in which something visible changed: every change reaches the screen,
// nothing is drawn while nothing changes, and headless frames are all drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SdlEvents.h"
#include "platform/engine/Window.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderTestAssets.h"
#include "tests/platform/tween/WindowSurfacePixels.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

// Sets up a scene with one thing of each kind that can change: a red world quad, a blue UI box, a
// green popup that starts hidden, and a text label. The tests alter these and use the renderer's
// frame counters to tell drawn frames from skipped ones.
class ChangedFramesTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderTest::MakeAssets(dataDir() / "assets");
        RenderTest::WriteFile(dataDir() / "assets/Resources/SpriteAtlases/Test/Unit.svg",
                              RenderTest::SolidSvg(100, 100, "#FFFFFF"));
        Screen::SetSize(180, 320);
        ASSERT_TRUE(Renderer::Initialize());
        auto* camGo = GameObject::Create("Main Camera");
        camGo->transform()->position({0, 0, -10});
        camera = camGo->AddComponent<Camera>();
        camera->orthographicSize(5);
        camera->backgroundColor(Color{0, 0, 0, 1});
        auto* quadGo = GameObject::Create("Quad");
        quad = quadGo->AddComponent<SpriteRenderer>();
        quad->sprite(Sprite::FromReference("Test#Unit"));
        quad->color(Color{1, 0, 0, 1});

        Ui::Canvas* canvas = UiTest::MakeCanvas();
        auto* box = UiTest::MakeRect(canvas->transform(), "Box", {0, 300}, {200, 200});
        image = box->AddComponent<Ui::Image>();
        image->color(Color{0, 0, 1, 1});
        auto* popupGo = UiTest::MakeRect(canvas->transform(), "Popup", {0, -300}, {300, 150});
        popupGo->AddComponent<Ui::Image>()->color(Color{0, 1, 0, 1});
        popupGo->SetActive(false);
        popup = popupGo;
        auto* labelGo = UiTest::MakeRect(canvas->transform(), "Label", {0, 0}, {600, 200});
        label = labelGo->AddComponent<Ui::Text>();
        label->text("12");
        label->fontSize(80);
    }
    void TearDown() override {
        // The renderer is shut down while the scene's objects still exist; the engine is torn down
        // after it.
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }

    // Steps one frame; true when it was drawn. The picture left on the target must be what a
    // fresh draw of the frame gives, drawn or not.
    bool Frame() {
        // The order matters. Whether the frame was drawn is settled before the forced draw can add
        // to the count, and the shown picture is read before that draw replaces it on the target.
        // A skipped frame that should have been drawn then shows up as a difference between the
        // two pictures.
        const int before = Renderer::framesRendered();
        StepFrames(1);
        const bool drawn = Renderer::framesRendered() != before;
        const PixelImage shown = Renderer::ReadPixels();
        Renderer::RequestRedraw();
        Renderer::RenderFrame();
        const PixelImage fresh = Renderer::ReadPixels();
        EXPECT_TRUE(shown.rgba == fresh.rgba) << "the screen missed a change (frame drawn: " << drawn << ")";
        return drawn;
    }

    Camera* camera = nullptr;
    SpriteRenderer* quad = nullptr;
    Ui::Image* image = nullptr;
    GameObject* popup = nullptr;
    Ui::Text* label = nullptr;
};

TEST_F(ChangedFramesTest, EveryVisibleChangeIsDrawnOnceAndIdleFramesNotAtAll) {
    Renderer::DrawOnlyChanges(true);
    // The new scene itself has to be drawn first; after these frames nothing is left to change.
    StepFrames(2);
    const int drawn = Renderer::framesRendered();
    const int skipped = Renderer::framesSkipped();
    StepFrames(30);
    EXPECT_EQ(Renderer::framesRendered(), drawn) << "an idle screen draws nothing";
    // Each of the 30 idle frames must be counted as skipped, once.
    EXPECT_EQ(Renderer::framesSkipped(), skipped + 30);

    // The changes run in this order on one scene and are not undone. The alpha entry differs from
    // the colour before it in alpha alone, the popup must be shown before it can be hidden, and
    // the box is destroyed only after its colours have been tried.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"world transform", [&] { quad->transform()->localPosition({1, 0, 0}); }},
        {"parent of a world object", [&] {
             auto* parent = GameObject::Create("Parent");
             parent->transform()->localPosition({0, 1, 0});
             quad->transform()->SetParent(parent->transform(), false);
         }},
        {"sprite colour", [&] { quad->color(Color{1, 1, 0, 1}); }},
        {"ui colour", [&] { image->color(Color{0, 1, 1, 1}); }},
        {"ui alpha", [&] { image->color(Color{0, 1, 1, 0.5f}); }},
        {"text", [&] { label->text("24"); }},
        {"text of the same width", [&] { label->text("25"); }},
        {"popup shown", [&] { popup->SetActive(true); }},
        {"popup hidden", [&] { popup->SetActive(false); }},
        {"ui object destroyed", [&] { Object::DestroyImmediate(image->gameObject()); }},
        {"camera background", [&] { camera->backgroundColor(Color{0.2f, 0.2f, 0.2f, 1}); }},
        {"camera moved", [&] { camera->transform()->localPosition({0.5f, 0, -10}); }},
        {"screen resized", [&] { Screen::SetSize(200, 300); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(Frame()) << "the change is drawn";
        // The redraw forced at the end of the previous Frame must not make this one count as
        // changed.
        EXPECT_FALSE(Frame()) << "and the next, unchanged frame is not";
    }
}

// A behaviour that changes a text when told to, from its own Update (a countdown, say), and
// every frame sets what it draws to what it already is (as layout code does).
class Poller : public Behaviour {
public:
    Ui::Text* label = nullptr;
    // The text to set at the next Update; empty means there is nothing to do.
    std::string next;
    void Update() override {
        // The exchange empties next, so a text is set once and not again in every later frame.
        if (!next.empty()) label->text(std::exchange(next, {}));
        // Setting a value to what it already is must not count as a change, or this behaviour
        // would keep the screen awake in every frame.
        label->color(label->color());
        label->rectTransform()->sizeDelta(label->rectTransform()->sizeDelta());
        label->transform()->localPosition(label->transform()->localPosition());
    }
};

// Checks a second saving beyond skipped draws: on an idle screen even the probe for changes rests.
// The probe counter must stand still over 20 idle frames and rise again after each kind of
// wake-up, including those that only take effect some frames later.
TEST_F(ChangedFramesTest, AnIdleScreenIsNotEvenProbedYetEveryKindOfChangeWakesIt) {
    Renderer::DrawOnlyChanges(true);
    auto* poller = GameObject::Create("Poller")->AddComponent<Poller>();
    poller->label = label;
    bool flag = false;
    const std::vector<std::pair<std::string, std::function<void()>>> wakers = {
        {"delayed call", [&] {
             // The image is passed as an argument and not captured. The lambda is a temporary that
             // is gone once this statement ends, while a coroutine's parameters are copied into
             // its own frame and last until it finishes.
             RoutineRunner::Start([](Ui::Image* i) -> Routine {
                 co_await Wait::Seconds(0.1f);
                 i->color(Color{1, 0, 1, 1});
             }(image));
         }},
        {"routine waiting on a condition", [&] {
             // The flag goes in by pointer so that the waiting routine sees the test set it later;
             // it is declared outside the loop and outlives the wait.
             RoutineRunner::Start([](Ui::Image* i, bool* f) -> Routine {
                 co_await Wait::Until([f] { return *f; });
                 i->color(Color{0.5f, 0.5f, 0.5f, 1});
             }(image, &flag));
         }},
        {"delayed tween", [&] { Tweening::Tweens::Fade(image, 0.3f, 0.1f)->SetDelay(0.2f); }},
        {"text set from an update", [&] { poller->next = "48"; }},
        {"input", [&] { SdlEvents::PushKey(KeyCode::A, true); }},
        {"camera background", [&] { camera->backgroundColor(Color{0.1f, 0.3f, 0.1f, 1}); }},
        {"object shown", [&] { popup->SetActive(true); }},
    };
    for (const auto& [what, wake] : wakers) {
        SCOPED_TRACE(what);
        // Gives the scene, or what the previous entry started, time to settle before the idle
        // stretch is measured.
        StepFrames(40);
        const int probed = Renderer::framesProbed(), drawn = Renderer::framesRendered();
        StepFrames(20);
        EXPECT_EQ(Renderer::framesProbed(), probed) << "an idle screen is not probed";
        wake();
        // The routine first waits 40 frames on a false condition, and its change must still be
        // noticed when the flag turns true after that.
        if (what == "routine waiting on a condition") {
            StepFrames(40);
            flag = true;
        }
        // Read again here because the extra 40 frames of the waiting routine come after the first
        // reading.
        const int probedBefore = Renderer::framesProbed();
        int changedFrames = 0;
        // Thirty frames are half a second at 60 a second. The slowest entry, a 0.1 second fade
        // after a 0.2 second delay, ends after about 18 of them. Only frames drawn of their own
        // accord are counted, not the redraws that Frame forces.
        for (int i = 0; i < 30; ++i) changedFrames += Frame() ? 1 : 0;
        EXPECT_GT(Renderer::framesProbed(), probedBefore) << "the probe wakes";
        // A key changes nothing on this screen; everything else is drawn.
        if (what != "input") {
            EXPECT_GE(changedFrames, 1) << "the change is drawn";
            EXPECT_GT(Renderer::framesRendered(), drawn);
        }
    }
}

TEST_F(ChangedFramesTest, ExposedOrReplacedWindowContentsAreDrawnAgain) {
    Renderer::DrawOnlyChanges(true);
    StepFrames(2);
    // None of these events alters the scene, so only the event itself can cause the draw.
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // The size sent is the current one, so the size event brings no real resize with it.
        e.window.data1 = Screen::width();
        e.window.data2 = Screen::height();
        SdlEvents::Push(e);
        const int before = Renderer::framesRendered();
        StepFrames(1);
        EXPECT_EQ(Renderer::framesRendered(), before + 1) << "window event " << int(event);
        StepFrames(3);
        // One event is worth one draw; the three frames after it are skipped again.
        EXPECT_EQ(Renderer::framesRendered(), before + 1);
    }
}

TEST_F(ChangedFramesTest, ATweenIsDrawnEveryFrameItMovesAndThenNoMore) {
    Renderer::DrawOnlyChanges(true);
    StepFrames(2);
    Tweening::Tweens::LocalMove(quad->transform(), {2, 0, 0}, 0.5f);
    int drawn = 0, frames = 0;
    for (; frames < 30; ++frames) drawn += Frame() ? 1 : 0;
    EXPECT_EQ(drawn, frames) << "each of the tween's 30 frames moves the quad";
    // The comparison is exact: the tween has to end on the target value itself and not merely near
    // it.
    EXPECT_EQ(quad->transform()->localPosition().x, 2.f);
    int after = 0;
    for (int i = 0; i < 10; ++i) after += Frame() ? 1 : 0;
    EXPECT_LE(after, 1) << "at most the frame that lands the last step";
}

TEST_F(ChangedFramesTest, HeadlessDrawsEveryFrame) {
    // The fixture opens no window, and without one every frame is drawn unless a test asks
    // otherwise.
    EXPECT_FALSE(Renderer::drawsOnlyChanges());
    const int before = Renderer::framesRendered(), skipped = Renderer::framesSkipped();
    StepFrames(20);
    EXPECT_EQ(Renderer::framesRendered(), before + 20);
    EXPECT_EQ(Renderer::framesSkipped(), skipped);
}

// The software window shows the very pixels the off-screen renderer draws.
TEST_F(ChangedFramesTest, SoftwareWindowShowsTheOffScreenPixels) {
    // The fixture's renderer was made without a window, so it is shut down and made anew once the
    // window is open.
    Renderer::Shutdown();
    // The last argument 0 keeps a video driver already set in the environment; otherwise SDL's
    // dummy driver lets the window open without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_TRUE(Window::Open("test", 180, 320, false));
    Renderer::SetPreferred(RendererKind::Software);
    ASSERT_TRUE(Renderer::Initialize());
    // The preference is static and would carry over into later tests. Putting it back does not
    // affect the renderer just made, as the next check shows.
    Renderer::SetPreferred(RendererKind::Auto);
    EXPECT_TRUE(Renderer::softwareWindow());
    EXPECT_TRUE(Renderer::drawsOnlyChanges()) << "a window draws only changed frames";
    // A mixed colour at alpha 0.7 makes the comparison cover blended pixels too.
    image->color(Color{0.3f, 0.6f, 0.9f, 0.7f});
    StepFrames(1);
    EXPECT_EQ(PixelsDifferingFromWindow(Renderer::ReadPixels()), 0);
    // The renderer goes before the window it draws to. TearDown shuts it down once more, so a
    // second Shutdown in a row has to be harmless.
    Renderer::Shutdown();
    Window::Close();
}

}  // namespace
