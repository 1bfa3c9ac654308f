// A window redraws only the rectangles around what changed: after every frame of a scripted
// sequence the partly redrawn picture must be, pixel for pixel, what drawing the whole frame gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Window.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderTestAssets.h"
#include "tests/platform/tween/WindowSurfacePixels.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

class PartialRedrawTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderTest::MakeAssets(dataDir() / "assets");
        RenderTest::WriteFile(dataDir() / "assets/Resources/SpriteAtlases/Test/Block.svg",
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                              "<rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"12\" fill=\"#FFFFFF\"/></svg>");
        Screen::SetSize(270, 480);
        ASSERT_TRUE(Renderer::Initialize());
        auto* camGo = GameObject::Create("Main Camera");
        camGo->transform()->position({1.5f, 1.5f, -10});
        camera = camGo->AddComponent<Camera>();
        camera->orthographicSize(5);
        camera->backgroundColor(Color::FromBytes(250, 248, 239));
        // A 4 x 4 board of blocks, every other cell filled, each with a translucent shadow.
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                if ((x + y) % 2) continue;
                blocks.push_back(MakeBlock(x, y, Color{0.9f, 0.4f + 0.1f * float(x), 0.2f, 1}));
            }

        Ui::Canvas* canvas = UiTest::MakeCanvas();
        score = UiTest::MakeRect(canvas->transform(), "Score", {0, 800}, {600, 160})->AddComponent<Ui::Text>();
        score->text("0");
        score->fontSize(90);
        score->color(Color::FromBytes(119, 110, 101));
        hand = UiTest::MakeRect(canvas->transform(), "Hand", {-300, -500}, {120, 120})->AddComponent<Ui::Image>();
        hand->sprite(Sprite::FromReference("Test#Frame"));
        hand->type(Ui::Image::Type::Sliced);
        hand->color(Color{1, 1, 1, 0.8f});

        // A list clipped to its viewport.
        auto* view = UiTest::MakeRect(canvas->transform(), "View", {0, -760}, {800, 240});
        view->AddComponent<Ui::Image>()->color(Color{0.2f, 0.2f, 0.3f, 1});
        view->AddComponent<Ui::RectMask2D>();
        content = UiTest::MakeRect(view->transform(), "Content", {0, 0}, {800, 900});
        for (int i = 0; i < 6; ++i) {
            auto* row = UiTest::MakeRect(content->transform(), "Row", {0, 375.f - 150.f * float(i)}, {700, 120});
            row->AddComponent<Ui::Image>()->color(Color{0.3f + 0.1f * float(i), 0.8f, 0.5f, 0.9f});
            auto* label = UiTest::MakeRect(row->transform(), "Label", {0, 0}, {600, 100})->AddComponent<Ui::Text>();
            label->text("Row " + std::to_string(i + 1));
            label->fontSize(60);
        }
        scroll = view->AddComponent<Ui::ScrollRect>();
        scroll->content = content->GetComponent<Ui::RectTransform>();

        // A popup over a darkened screen, shown and hidden by fading its group.
        popup = UiTest::MakeRect(canvas->transform(), "Popup", {0, 0}, {1080, 1920});
        popup->GetComponent<Ui::RectTransform>()->Stretch();
        popup->AddComponent<Ui::Image>()->color(Color{0, 0, 0, 0.45f});
        group = popup->AddComponent<Ui::CanvasGroup>();
        auto* panel = UiTest::MakeRect(popup->transform(), "Panel", {0, 0}, {800, 600})->AddComponent<Ui::Image>();
        panel->sprite(Sprite::FromReference("Test#Frame"));
        panel->type(Ui::Image::Type::Sliced);
        auto* title = UiTest::MakeRect(popup->transform(), "Title", {0, 100}, {700, 120})->AddComponent<Ui::Text>();
        title->text("<b>Game over</b>");
        title->fontSize(70);
        popup->SetActive(false);
    }
    void TearDown() override {
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }

    SpriteRenderer* MakeBlock(int x, int y, Color color) {
        auto* go = GameObject::Create("Block");
        go->transform()->position({float(x), float(y), 0});
        go->transform()->localScale({0.95f, 0.95f, 1});
        auto* shadow = GameObject::Create("Shadow", go->transform())->AddComponent<SpriteRenderer>();
        shadow->transform()->localPosition({0.05f, -0.05f, 0});
        shadow->sprite(Sprite::FromReference("Test#Block"));
        shadow->color(Color{0, 0, 0, 0.3f});
        auto* face = GameObject::Create("Face", go->transform())->AddComponent<SpriteRenderer>();
        face->sprite(Sprite::FromReference("Test#Block"));
        face->color(color);
        face->sortingOrder(1);
        return face;
    }

    // Steps one frame and checks the picture it left against the whole frame drawn afresh, in
    // the render phase right after the renderer (before the frame's deferred destroys).
    void Frame(const std::string& what) {
        PixelImage shown, fresh;
        const auto hook = Engine::AddPhaseHook(FramePhase::Render, [&] {
            shown = Renderer::ReadPixels();
            Renderer::Clear(camera->backgroundColor());
            Renderer::DrawLayers();
            fresh = Renderer::ReadPixels();
        });
        StepFrames(1);
        Engine::RemovePhaseHook(hook);
        ASSERT_EQ(shown.rgba.size(), fresh.rgba.size());
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < fresh.height; ++y)
            for (int x = 0; x < fresh.width; ++x)
                if (!(shown.At(x, y) == fresh.At(x, y)) && wrong++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(wrong, 0) << what << ": stale pixels, the first at " << firstX << ", " << firstY;
    }
    void Frames(const std::string& what, int n) {
        for (int i = 0; i < n; ++i) Frame(what + " frame " + std::to_string(i));
    }

    Camera* camera = nullptr;
    std::vector<SpriteRenderer*> blocks;
    Ui::Text* score = nullptr;
    Ui::Image* hand = nullptr;
    Ui::ScrollRect* scroll = nullptr;
    GameObject* popup = nullptr;
    GameObject* content = nullptr;
    Ui::CanvasGroup* group = nullptr;
};

TEST_F(PartialRedrawTest, EveryPartlyDrawnFrameEqualsTheWholeFrame) {
    using Tweening::Tweens;
    Renderer::DrawOnlyChanges(true);
    Frames("first", 2);
    const int partBefore = Renderer::framesDrawnInPart();

    // The lesson's hand sweeps to and fro over the board.
    Tweens::AnchorPos(hand->GetComponent<Ui::RectTransform>(), {300, -500}, 0.25f)->SetLoops(2, Tweening::LoopType::Yoyo);
    const int keptBefore = Renderer::framesFromKeptBeginning();
    Frames("hand", 32);
    EXPECT_GT(Renderer::framesDrawnInPart(), partBefore + 20) << "the hand's frames are drawn in part";
    EXPECT_GT(Renderer::framesFromKeptBeginning(), keptBefore + 20) << "over the kept board";

    // A swipe: every block slides right; two meet, one goes and the other punches up with a new
    // face; a block spawns by growing from nothing; the score counts.
    for (SpriteRenderer* b : blocks) {
        Transform* t = b->transform()->parent();
        Tweens::Move(t, {3.f, t->position().y, 0}, 0.15f);
    }
    Frames("slide", 10);
    Object::Destroy(blocks[0]->transform()->parent()->gameObject());
    blocks[1]->color(Color{0.3f, 0.6f, 0.9f, 1});
    Tweens::Scale(blocks[1]->transform()->parent(), 1.1f, 0.05f)->SetLoops(2, Tweening::LoopType::Yoyo);
    score->text("12");
    Frames("merge", 8);
    SpriteRenderer* spawned = MakeBlock(0, 3, Color{0.95f, 0.9f, 0.7f, 1});
    spawned->transform()->parent()->localScale({0, 0, 1});
    Tweens::Scale(spawned->transform()->parent(), 0.95f, 0.1f);
    score->text("15");
    Frames("spawn", 10);

    // The list scrolls under its clip.
    Tweens::To([this] { return scroll->normalizedPosition().y; },
               [this](const float& v) { scroll->normalizedPosition({0, v}); }, 0.f, 0.2f);
    Frames("scroll", 14);

    // The popup fades in over everything and out again.
    group->alpha(0);
    popup->SetActive(true);
    Tweens::Fade(group, 1.f, 0.1f);
    Frames("popup opening", 8);
    Tweens::Fade(group, 0.f, 0.1f)->OnComplete([this] { popup->SetActive(false); });
    Frames("popup closing", 10);

    // Changes deep in the list's subtree, an activation and sorting changes in the world and
    // among the canvases.
    content->transform()->GetChild(2)->GetChild(0)->GetComponent<Ui::Text>()->color(Color{1, 0, 0, 1});
    Frame("deep colour");
    content->transform()->GetChild(1)->gameObject()->SetActive(false);
    Frame("row hidden");
    content->transform()->GetChild(1)->gameObject()->SetActive(true);
    Frame("row shown");
    blocks[2]->sortingOrder(-1);
    Frame("block sorted under its shadow");
    Ui::Canvas* over = UiTest::MakeCanvas("Over", 5);
    UiTest::MakeRect(over->transform(), "Veil", {0, 0}, {400, 400})->AddComponent<Ui::Image>()->color(Color{0, 0, 1, 0.5f});
    Frame("canvas over");
    over->sortingOrder(-5);
    Frame("canvas under");

    // The camera shakes: everything in the world moves.
    Tweens::Move(camera->transform(), {1.6f, 1.5f, -10}, 0.05f)->SetLoops(2, Tweening::LoopType::Yoyo);
    Frames("shake", 6);
    EXPECT_GT(Renderer::framesDrawnInPart(), partBefore + 60);
    EXPECT_GT(Renderer::framesFromKeptBeginning(), keptBefore + 40);
}

// Opaque pictures over the kept board hide it: where their texels are fully opaque the board
// is not copied in first. Grown through many sizes (smaller and larger than their texels) and
// moved by fractions of a pixel, every frame must still equal the whole frame: a block whose
// opaque middle meets a translucent ring, a tinted white one, a sliced frame and a plain fill.
TEST_F(PartialRedrawTest, OpaquePicturesOfEverySizeHideTheKeptBoard) {
    RenderTest::WriteFile(dataDir() / "assets/Resources/SpriteAtlases/Test/Ringed.svg",
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                          "<rect width=\"64\" height=\"64\" fill=\"#20A040\" fill-opacity=\"0.5\"/>"
                          "<rect x=\"3\" y=\"5\" width=\"57\" height=\"54\" fill=\"#C03020\"/></svg>");
    auto* ringedGo = GameObject::Create("Ringed");
    auto* ringed = ringedGo->AddComponent<SpriteRenderer>();
    ringed->sprite(Sprite::FromReference("Test#Ringed"));
    ringed->sortingOrder(5);
    SpriteRenderer* tinted = MakeBlock(2, 2, Color{0.2f, 0.7f, 0.9f, 1});
    tinted->sortingOrder(6);
    tinted->transform()->parent()->GetChild(0)->GetComponent<SpriteRenderer>()->sortingOrder(5);
    Ui::Canvas* canvas = UiTest::MakeCanvas("Front", 3);
    auto* frame = UiTest::MakeRect(canvas->transform(), "Frame", {-200, 300}, {200, 200})->AddComponent<Ui::Image>();
    frame->sprite(Sprite::FromReference("Test#Frame"));
    frame->type(Ui::Image::Type::Sliced);
    auto* fill = UiTest::MakeRect(canvas->transform(), "Fill", {250, 300}, {100, 100})->AddComponent<Ui::Image>();
    fill->color(Color{0.9f, 0.9f, 0.2f, 1});
    Renderer::DrawOnlyChanges(true);
    Frames("first", 4);
    const int keptBefore = Renderer::framesFromKeptBeginning();
    for (int i = 0; i < 48; ++i) {
        const float t = float(i);
        ringedGo->transform()->position({0.8f + 0.011f * t, 1.1f + 0.017f * t, 0});
        ringedGo->transform()->localScale({0.2f + 0.061f * t, 0.25f + 0.047f * t, 1});
        tinted->transform()->parent()->localScale({0.3f + 0.031f * t, 0.3f + 0.029f * t, 1});
        frame->GetComponent<Ui::RectTransform>()->sizeDelta({60.f + 7.3f * t, 70.f + 5.1f * t});
        fill->GetComponent<Ui::RectTransform>()->anchoredPosition({250.f + 0.37f * t, 300.f - 0.61f * t});
        fill->GetComponent<Ui::RectTransform>()->sizeDelta({100.f - 1.3f * t, 100.f + 0.9f * t});
        Frame("step " + std::to_string(i));
    }
    EXPECT_GT(Renderer::framesFromKeptBeginning(), keptBefore + 40) << "over the kept board";
}

// The software window receives only the changed rectangles, and still shows the whole picture.
TEST_F(PartialRedrawTest, TheWindowShowsEveryPartlyDrawnFrame) {
    Renderer::Shutdown();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_TRUE(Window::Open("test", 270, 480, false));
    Renderer::SetPreferred(RendererKind::Software);
    ASSERT_TRUE(Renderer::Initialize());
    Renderer::SetPreferred(RendererKind::Auto);
    ASSERT_TRUE(Renderer::softwareWindow());
    StepFrames(2);
    const int part = Renderer::framesDrawnInPart();
    Tweening::Tweens::AnchorPos(hand->GetComponent<Ui::RectTransform>(), {300, -200}, 0.2f);
    for (int frame = 0; frame < 14; ++frame) {
        StepFrames(1);
        EXPECT_EQ(PixelsDifferingFromWindow(Renderer::ReadPixels()), 0) << "frame " << frame;
    }
    EXPECT_GT(Renderer::framesDrawnInPart(), part + 10);
    Renderer::Shutdown();
    Window::Close();
}

// A frame the record cannot stand for (a layer reading the target back) is drawn through the
// layers, and the next changed frame whole.
TEST_F(PartialRedrawTest, ALayerThatReadsTheTargetIsDrawnWhole) {
    Renderer::DrawOnlyChanges(true);
    Frames("first", 2);
    bool read = true;
    const auto layer = Renderer::AddLayer(2000, [&] {
        if (read) (void)Renderer::ReadPixels();
    });
    hand->color(Color{1, 0, 0, 1});
    const int drawn = Renderer::framesRendered(), part = Renderer::framesDrawnInPart();
    Frame("reading layer");
    EXPECT_EQ(Renderer::framesRendered(), drawn + 1);
    read = false;
    hand->color(Color{0, 1, 0, 1});
    Frame("after it");
    EXPECT_EQ(Renderer::framesDrawnInPart(), part) << "no record of the frame before: drawn whole";
    hand->color(Color{0, 0, 1, 1});
    Frame("then in part");
    EXPECT_EQ(Renderer::framesDrawnInPart(), part + 1);
    Renderer::RemoveLayer(layer);
}

}  // namespace
