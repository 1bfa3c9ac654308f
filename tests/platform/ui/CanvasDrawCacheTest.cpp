// While nothing below the canvases changes, the change probe takes their draws from its last
// walk instead of walking the trees again: whatever changes in a tree after that, the frame shown
// is exactly the one a fresh walk draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderTestAssets.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Ui;

namespace {

// Handles to the parts the cases change. They own nothing: after a case, green or nested may point
// to a destroyed object, so clean-up goes through canvas, second and loose.
struct Tree {
    Canvas* canvas = nullptr;
    Canvas* second = nullptr;  // another root canvas, drawn over the first
    Canvas* nested = nullptr;  // inside the panel, sorted with the panel until it overrides
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;  // on the panel, clipping the wide bar below it
    Image* red = nullptr;
    Image* green = nullptr;  // drawn over the red one, overlapping it
    Text* text = nullptr;
    GameObject* loose = nullptr;  // a rectangle with an image outside every canvas
};

// Arranges the scene so that a case's change alters pixels, which the end of the test demands.
// Sizes are units of a 1080 x 1920 layout: at 270 x 480 the scale is 0.25, and the 800 x 1200
// panel covers 200 x 300 pixels. Later siblings draw over earlier ones, so creation order matters.
Tree Build() {
    Tree s;
    s.canvas = UiTest::MakeCanvas("Canvas", 0);
    auto* bg = GameObject::Create("Background", s.canvas->transform());
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>()->color(Color::FromBytes(20, 20, 40));
    GameObject* panel = UiTest::MakeRect(s.canvas->transform(), "Panel", {0, 0}, {800, 1200});
    s.panel = ComponentAs<RectTransform>(panel->transform());
    s.group = panel->AddComponent<CanvasGroup>();
    // Below 1, so that disabling this group, or letting the green image ignore it, changes the
    // picture.
    s.group->alpha(0.8f);
    s.mask = panel->AddComponent<RectMask2D>();
    // Starts off because a case switches it on: the 1000 wide bar sticks out 100 units on either
    // side of the 800 wide panel, and those ends then vanish.
    s.mask->enabled(false);
    auto* frame = GameObject::Create("Frame", panel->transform());
    frame->AddComponent<RectTransform>()->Stretch();
    frame->AddComponent<Image>()->color(Color{0.5f, 0.5f, 0.6f, 1});
    UiTest::MakeRect(panel->transform(), "Bar", {0, 500}, {1000, 80})->AddComponent<Image>()->color(Color{0.2f, 0.7f, 0.3f, 1});
    s.red = UiTest::MakeRect(panel->transform(), "Red", {-100, 200}, {300, 300})->AddComponent<Image>();
    s.red->sprite(Render::Sprite::FromReference("Test#Red"));
    // Red spans x -250..50 and y 50..350, green x -150..150 and y -50..250, so they share a 200 x
    // 200 square. Without that overlap their relative order could not be seen.
    s.green = UiTest::MakeRect(panel->transform(), "Green", {0, 100}, {300, 300})->AddComponent<Image>();
    s.green->sprite(Render::Sprite::FromReference("Test#Green"));
    s.text = UiTest::MakeRect(panel->transform(), "Label", {0, -300}, {700, 200})->AddComponent<Text>();
    s.text->text("3 6 12");
    s.text->fontSize(96);
    GameObject* nested = UiTest::MakeRect(panel->transform(), "Nested", {200, -100}, {300, 300});
    s.nested = nested->AddComponent<Canvas>();
    // Counts once overrideSorting is on. Then -10 puts the nested canvas behind the first one
    // (order 0), whose stretched background hides the blue square; the case that sets 10 lifts it
    // above the second canvas (order 1).
    s.nested->sortingOrder(-10);
    UiTest::MakeRect(nested->transform(), "Blue", {0, 0}, {300, 300})->AddComponent<Image>()->color(Color{0, 0, 1, 1});
    s.second = UiTest::MakeCanvas("Second", 1);
    // Overlaps the panel's lower left corner. When a case gives the second canvas order -1, the
    // first canvas's background covers this square.
    UiTest::MakeRect(s.second->transform(), "Veil", {-250, -600}, {300, 300})->AddComponent<Image>()->color(Color{1, 1, 0, 0.6f});
    // Draws nothing while it has no canvas above it; it becomes visible when a case moves it under
    // the panel.
    s.loose = GameObject::Create("Loose");
    s.loose->AddComponent<RectTransform>()->sizeDelta({200, 200});
    s.loose->AddComponent<Image>()->color(Color{1, 0, 1, 1});
    return s;
}

// Destroys the three top objects with all that hangs below them. The loose one may have been moved
// into the panel and so be gone with the first canvas, hence the IsDestroyed check and the order
// of the list.
void DestroyTree(const Tree& s) {
    for (Object* o : {static_cast<Object*>(s.canvas->gameObject()), static_cast<Object*>(s.second->gameObject()),
                      static_cast<Object*>(s.loose)})
        if (o && !o->IsDestroyed()) Object::DestroyImmediate(o);
}

}  // namespace

class CanvasDrawCacheTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderTest::MakeAssets(dataDir() / "assets");
        Screen::SetSize(270, 480);
        ASSERT_TRUE(Render::Renderer::Initialize());
        // Turns on the mode under test, in which an unchanged layer may be repeated instead of
        // drawn anew.
        Render::Renderer::DrawOnlyChanges(true);
    }
    void TearDown() override {
        // This switch and the sorting layers are static state that outlives the fixture, so both
        // are put back for later tests, even when a failed assertion ended the test early.
        Render::Renderer::DrawOnlyChanges(false);
        Render::SortingLayers::Set({"Default", "UI"});
        Render::Renderer::Shutdown();
        EngineFixture::TearDown();
    }

    // Steps a frame; `shown` is what the frame left, `fresh` the whole frame drawn by walking
    // every tree (in the render phase right after the renderer, before deferred destroys).
    void Frame(Render::PixelImage& shown, Render::PixelImage& fresh) {
        // The hook captures both images by reference, so it must be removed before this call
        // returns.
        const auto hook = Engine::AddPhaseHook(FramePhase::Render, [&] {
            // Has to be read before the clear below, because the fresh walk draws into the same
            // target.
            shown = Render::Renderer::ReadPixels();
            Render::Renderer::Clear(Color{0, 0, 0, 1});
            Render::Renderer::DrawLayers();
            fresh = Render::Renderer::ReadPixels();
        });
        StepFrames(1);
        Engine::RemovePhaseHook(hook);
    }
};

// Runs each case on a new tree in three stages: frames without a change until the draws are kept,
// the change, then two frames whose shown pixels must equal a fresh walk's.
TEST_F(CanvasDrawCacheTest, AChangeBelowACanvasAfterItsDrawsWereKeptShowsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        std::function<void(Tree&)> before = nullptr;  // set up ahead of the frames that keep the draws
    };
    const Case cases[] = {
        {"child added", [](Tree& s) {
             UiTest::MakeRect(s.panel, "New", {150, -500}, {200, 200})->AddComponent<Image>()->color(Color{1, 0.5f, 0, 1});
         }},
        {"child destroyed", [](Tree& s) { Object::DestroyImmediate(s.green->gameObject()); }},
        {"child destroyed at the frame's end", [](Tree& s) { Object::Destroy(s.green->gameObject()); }},
        {"graphic destroyed", [](Tree& s) { Object::DestroyImmediate(s.green); }},
        {"object switched off", [](Tree& s) { s.green->gameObject()->SetActive(false); }},
        {"graphic disabled", [](Tree& s) { s.green->enabled(false); }},
        {"siblings reordered", [](Tree& s) { s.green->transform()->SetAsFirstSibling(); }},
        {"moved out of the canvas", [](Tree& s) { s.green->transform()->SetParent(nullptr, true); }},
        {"moved into the canvas", [](Tree& s) { s.loose->transform()->SetParent(s.panel, false); }},
        {"moved to the other canvas", [](Tree& s) { s.green->transform()->SetParent(s.second->transform(), false); }},
        {"component added", [](Tree& s) { s.green->gameObject()->AddComponent<CanvasGroup>()->alpha(0.2f); }},
        {"group alpha", [](Tree& s) { s.group->alpha(0.3f); }},
        {"group ignores its parents", [](Tree& s) { s.green->GetComponent<CanvasGroup>()->ignoreParentGroups(true); },
         [](Tree& s) { s.green->gameObject()->AddComponent<CanvasGroup>(); }},
        {"group disabled", [](Tree& s) { s.group->enabled(false); }},
        {"mask enabled", [](Tree& s) { s.mask->enabled(true); }},
        {"parent size", [](Tree& s) { s.panel->sizeDelta({600, 900}); }},
        {"parent moved", [](Tree& s) { s.panel->anchoredPosition({40, -60}); }},
        {"text", [](Tree& s) { s.text->text("24 48"); }},
        {"nested canvas sorts on its own", [](Tree& s) { s.nested->overrideSorting(true); }},
        {"nested canvas order", [](Tree& s) { s.nested->sortingOrder(10); },
         [](Tree& s) { s.nested->overrideSorting(true); }},
        {"nested canvas removed", [](Tree& s) { Object::DestroyImmediate(s.nested); },
         [](Tree& s) { s.nested->overrideSorting(true); }},
        {"canvas order", [](Tree& s) { s.second->sortingOrder(-1); }},
        {"canvas disabled", [](Tree& s) { s.second->enabled(false); }},
        {"sorting layers", [](Tree&) { Render::SortingLayers::Set({"Top", "Default"}); },
         [](Tree& s) {
             // Moves just the first canvas to Top, so swapping the two layers later changes which
             // root canvas is in front, though nothing in either tree is touched.
             s.canvas->sortingLayerName("Top");
             Render::SortingLayers::Set({"Default", "Top"});
         }},
        {"screen resize", [](Tree&) { Screen::SetSize(300, 480); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so size and layers are reset here: the sorting layers case,
        // for one, leaves Top and Default behind.
        Screen::SetSize(270, 480);
        Render::SortingLayers::Set({"Default", "UI"});
        Tree s = Build();
        if (c.before) c.before(s);
        Render::PixelImage before, shown, fresh;
        for (int i = 0; i < 3; ++i) Frame(before, fresh);
        // The counter runs on across frames, so it is compared with its value just before the
        // fourth one. If it did not rise, no draws were being reused and the comparisons below
        // would prove nothing.
        const int repeated = Render::Renderer::layersRepeated();
        Frame(before, fresh);
        ASSERT_GT(Render::Renderer::layersRepeated(), repeated) << "the canvases' draws are kept while nothing changes";
        c.change(s);
        // A destroy at the frame's end shows in the frame after.
        for (int i = 0; i < 2; ++i) {
            Frame(shown, fresh);
            // Checked first, since equal pixel bytes mean the same picture only when both images
            // have the same size.
            ASSERT_EQ(shown.width, fresh.width);
            ASSERT_EQ(shown.height, fresh.height);
            EXPECT_TRUE(shown.rgba == fresh.rgba) << "frame " << i << " after the change kept stale draws";
        }
        DestroyTree(s);
        // Guards against a case that passes because its change is invisible. The screen resize
        // goes from 270 to 300 pixels wide, so its images cannot be compared and it is left out.
        if (before.width == shown.width) {
            EXPECT_FALSE(before.rgba == shown.rgba) << "the change shows nothing";
        }
    }
}
