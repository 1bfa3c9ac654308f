// A canvas keeps each graphic's meshes between frames: whatever a graphic's picture depends on
// changes after it was drawn, the next frame shows exactly what a scene built with the change
// from the start shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderTestAssets.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Ui;

namespace {

// Borrowed pointers into one built scene. They hold only until root is destroyed, which takes the
// objects under it along.
struct Pieces {
    GameObject* root = nullptr;
    RectTransform* panel = nullptr;  // holds everything below; its children stretch with it
    CanvasGroup* group = nullptr;
    Image* image = nullptr;          // a simple sprite image
    Image* bar = nullptr;            // a filled plain rectangle, stretched over the panel
    Text* text = nullptr;
};

// Builds the same scene on each call, so that two scenes given the same change can be compared
// byte for byte. Starting values are chosen so that each later change has something to alter on
// screen.
Pieces Build() {
    Pieces s;
    Canvas* canvas = UiTest::MakeCanvas();
    s.root = canvas->gameObject();
    auto* bg = GameObject::Create("Background", canvas->transform());
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>()->color(Color::FromBytes(20, 20, 40));
    GameObject* panel = UiTest::MakeRect(canvas->transform(), "Panel", {0, 0}, {800, 1200});
    s.panel = ComponentAs<RectTransform>(panel->transform());
    s.group = panel->AddComponent<CanvasGroup>();
    // Starts between the values the cases move to: 0.3 dims the panel further, and switching the
    // group off takes its fading away. At alpha 1 the switched-off case would show no difference.
    s.group->alpha(0.6f);
    auto* bar = GameObject::Create("Bar", panel->transform());
    bar->AddComponent<RectTransform>()->Stretch();
    s.bar = bar->AddComponent<Image>();
    s.bar->color(Color::FromBytes(40, 160, 60));
    s.bar->type(Image::Type::Filled);
    s.bar->fillMethod(Image::FillMethod::Horizontal);
    // Half of the 800 units the bar stretches over, so 400 are filled; the "fill amount" case
    // raises this to 640.
    s.bar->fillAmount(0.5f);
    s.image = UiTest::MakeRect(panel->transform(), "Red", {-200, 300}, {200, 200})->AddComponent<Image>();
    s.image->sprite(Render::Sprite::FromReference("Test#Red"));
    s.text = UiTest::MakeRect(panel->transform(), "Label", {0, -300}, {700, 200})->AddComponent<Text>();
    s.text->text("3 6 12");
    s.text->fontSize(96);
    s.text->alignment(Text::Anchor::MiddleCenter);
    return s;
}

}  // namespace

class GraphicMeshCacheTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sprite sheet has to be on disk before a test calls Build(), which looks up Test#Red
        // by reference.
        RenderTest::MakeAssets(dataDir() / "assets");
        Screen::SetSize(540, 960);
        ASSERT_TRUE(Render::Renderer::Initialize());
    }
    // Undoes SetUp in reverse: the renderer goes down while the engine fixture is still up.
    void TearDown() override {
        Render::Renderer::Shutdown();
        EngineFixture::TearDown();
    }

    // Advances the engine by exactly one frame and reads back what it drew. A change made before
    // the call must be visible in that single frame, with no second one to catch up.
    Render::PixelImage Frame() {
        StepFrames(1);
        return Render::Renderer::ReadPixels();
    }
};

TEST_F(GraphicMeshCacheTest, AChangeAfterDrawingShowsAsIfMadeBeforeIt) {
    // The changes take the scene as a parameter because each one runs twice: on a scene already
    // drawn, then on a new one.
    const struct {
        const char* name;
        std::function<void(Pieces&)> change;
    } cases[] = {
        {"text content", [](Pieces& s) { s.text->text("24 48 96"); }},
        {"text colour", [](Pieces& s) { s.text->color(Color::FromBytes(255, 200, 0)); }},
        {"text size", [](Pieces& s) { s.text->fontSize(60); }},
        {"character offset", [](Pieces& s) { s.text->charOffset(0, {0, 40, 0}); }},
        {"character colour", [](Pieces& s) { s.text->charColor(2, Color::FromBytes(255, 0, 255)); }},
        {"image sprite", [](Pieces& s) { s.image->sprite(Render::Sprite::FromReference("Test#Green")); }},
        {"image colour", [](Pieces& s) { s.image->color(Color::FromBytes(0, 0, 255)); }},
        {"fill amount", [](Pieces& s) { s.bar->fillAmount(0.8f); }},
        {"own move", [](Pieces& s) { ComponentAs<RectTransform>(s.image->transform())->anchoredPosition({100, 250}); }},
        {"parent move", [](Pieces& s) { s.panel->anchoredPosition({60, -40}); }},
        {"parent scale", [](Pieces& s) { s.panel->localScale({0.75f, 0.75f, 1}); }},
        // The stretched bar's rectangle follows without its own transform changing.
        {"parent size", [](Pieces& s) { s.panel->sizeDelta({600, 900}); }},
        {"group alpha", [](Pieces& s) { s.group->alpha(0.3f); }},
        {"group switched off", [](Pieces& s) { s.group->enabled(false); }},
        {"screen resize", [](Pieces&) { Screen::SetSize(720, 960); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "screen resize" case leaves the width at 720, so each round has to set the starting
        // size again.
        Screen::SetSize(540, 960);
        Pieces s = Build();
        const Render::PixelImage before = Frame();
        Frame();  // the meshes of the first frame are kept by now
        c.change(s);
        const Render::PixelImage after = Frame();
        // The first scene must be gone before the second is drawn, or both would appear in the
        // expected picture.
        Object::DestroyImmediate(s.root);

        Pieces fresh = Build();
        // No frame has run for this scene yet, so the change lands before it has any kept meshes.
        // After a resize the screen is already 720 wide and the call merely repeats that.
        c.change(fresh);
        const Render::PixelImage expected = Frame();
        Object::DestroyImmediate(fresh.root);

        // Sizes are asserted first, so a mismatch is reported as such and not as differing pixels.
        ASSERT_EQ(after.width, expected.width);
        ASSERT_EQ(after.height, expected.height);
        EXPECT_TRUE(after.rgba == expected.rgba) << "the picture kept stale meshes";
        // Guards against a case that passes because its change is invisible. The resize goes from
        // 540 to 720 wide, where the differing sizes already prove the change, so it is skipped.
        if (before.width == after.width) {
            EXPECT_FALSE(before.rgba == after.rgba) << "the change shows nothing";
        }
    }
}
