/*
 * Draws small scenes through a camera and reads the pixels back to check placement, blending,
 * slicing and draw order. The fixture sets a 540 by 960 screen and an orthographic size of 5, half
 * the visible height, so a unit is 96 pixels and the world origin lands on pixel (270, 480); the
 * fixed pixel positions in the tests rest on this. The last two tests draw a scene, change one
 * thing and draw again, so that whatever the renderer kept from the earlier frames has to be
 * brought up to date.
 */
#include "platform/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "tests/platform/render/RenderTestAssets.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Render;

class WorldRendererTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderTest::MakeAssets(dataDir() / "assets");
        RenderTest::WriteFile(dataDir() / "assets/Resources/SpriteAtlases/Test/Unit.svg", RenderTest::SolidSvg(100, 100, "#FFFFFF"));
        Screen::SetSize(540, 960);
        // When this fails, SetUp returns at once with camera still null; googletest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(Renderer::Initialize());
        auto* camGo = GameObject::Create("Main Camera");
        camGo->transform()->position({0, 0, -10});
        camera = camGo->AddComponent<Camera>();
        camera->orthographicSize(5);  // 96 pixels a unit on a 960-pixel-high screen
        camera->backgroundColor(Color{0, 0, 0, 1});
    }
    void TearDown() override {
        // The renderer goes down before the engine, the reverse of the order in SetUp.
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
    // Makes a sprite one unit wide and high from the 100 pixel white square. Because the square is
    // white, the tint passed in is the very colour the pixel checks see.
    SpriteRenderer* Quad(const std::string& name, float3 pos, Color color, int order) {
        auto* go = GameObject::Create(name);
        go->transform()->position(pos);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite(Sprite::FromReference("Test#Unit"));
        r->color(color);
        r->sortingOrder(order);
        return r;
    }
    Camera* camera = nullptr;
};

TEST_F(WorldRendererTest, SpritesDrawThroughTheCameraInSortingOrder) {
    // Drawn first despite being created last: lower order. Then farther z before nearer.
    Quad("Top", {0, 0, 0}, Color{1, 0, 0, 1}, 5);
    // Far and Near both span x 0 to 1 while Top ends at 0.5, so x = 0.8 shows these two alone.
    Quad("Far", {0.5f, 0, 5}, Color{0, 0, 1, 1}, 0);
    Quad("Near", {0.5f, 0, 1}, Color{0, 1, 0, 1}, 0);
    auto* scaled = Quad("Scaled", {-1.5f, 3, 0}, Color{1, 1, 1, 0.5f}, 0);
    scaled->transform()->localScale({2, 1, 1});
    StepFrames(1);
    const PixelImage img = Renderer::ReadPixels();
    // Turns a world position into a pixel for the camera at the origin. Rows count upwards, so
    // world y 3 is row 480 + 288 = 768.
    auto at = [&](float wx, float wy) { return img.At(int(270 + wx * 96), int(480 + wy * 96)); };
    EXPECT_EQ(at(0, 0), (PixelImage::Pixel{255, 0, 0, 255}));    // the higher order covers both
    EXPECT_EQ(at(0.8f, 0), (PixelImage::Pixel{0, 255, 0, 255}));  // nearer over farther
    // The quad at x -1.5 with a scale of 2 spans -2.5 to -0.5, so -2.4 is inside and -2.6 outside.
    // White at half alpha over black gives 127.5, rounded to 128.
    EXPECT_EQ(at(-2.4f, 3), (PixelImage::Pixel{128, 128, 128, 255}));  // 2 units wide, half alpha
    EXPECT_EQ(at(-2.6f, 3), (PixelImage::Pixel{0, 0, 0, 255}));
    // A camera capture of another size sees the same picture.
    RenderTexture rt(270, 480);
    // The capture has half the screen's width and height, so the proportions stay the same and
    // (135, 240) is again the world origin.
    const PixelImage small = rt.CaptureCamera(*camera);
    EXPECT_EQ(small.At(135, 240), (PixelImage::Pixel{255, 0, 0, 255}));
}

TEST_F(WorldRendererTest, SlicedSpritesAndTextInTheWorld) {
    auto* go = GameObject::Create("Frame");
    auto* frame = go->AddComponent<SpriteRenderer>();
    frame->sprite(Sprite::FromReference("Test#Frame"));  // 60 px, borders of 20 px at 100 px a unit
    frame->drawMode(SpriteRenderer::DrawMode::Sliced);
    // The frame now spans x -2 to 2 and y -1 to 1, while its borders are to stay 0.2 units wide.
    frame->size({4, 2});
    auto* label = GameObject::Create("Label")->AddComponent<TextRenderer>();
    label->transform()->position({0, -3, 0});
    label->text("24576");
    label->settings().fontSize = 1;
    label->size({4, 1.5f});
    StepFrames(1);
    const PixelImage img = Renderer::ReadPixels();
    auto at = [&](float wx, float wy) { return img.At(int(270 + wx * 96), int(480 + wy * 96)); };
    EXPECT_EQ(at(-1.95f, 0), (PixelImage::Pixel{0, 0, 255, 255}));  // the 0.2-unit border
    EXPECT_EQ(at(0, 0), (PixelImage::Pixel{255, 255, 0, 255}));
    // Tells slicing from plain stretching: a stretched border would take 20 / 60 of the 4 unit
    // width, about 1.33 units, and would cover this point. Sliced, the border starts only at x 1.8
    // and y 0.8.
    EXPECT_EQ(at(1.7f, 0.7f), (PixelImage::Pixel{255, 255, 0, 255}));
    int bright = 0;
    // Rows 96 to 287 are world y -4 to -2, the band around the label at -3. Asking for both high
    // red and high blue counts light text and leaves out the frame's yellow and blue.
    for (int y = 480 - 4 * 96; y < 480 - 2 * 96; ++y)
        for (int x = 0; x < 540; ++x)
            if (img.At(x, y).r > 200 && img.At(x, y).b > 200) ++bright;
    // A low bar that only shows that glyphs were drawn, without tying the test to their exact
    // shapes.
    EXPECT_GT(bright, 300);
}

// A sprite renderer keeps its screen quads between frames: whatever they depend on changes after
// a draw, the next frame shows what a scene built with the change from the start shows.
TEST_F(WorldRendererTest, KeptQuadsFollowEveryChangeTheyDependOn) {
    // Handles to one built scene. Plain and Face hang under the parent and Sliced stands alone, so
    // a move of the parent must shift two of the three pieces.
    struct Pieces {
        GameObject* parent;
        SpriteRenderer* plain;
        SpriteRenderer* sliced;
        TextRenderer* face;
    };
    // Red on the left, blue on the right: a flip shows.
    RenderTest::WriteFile(dataDir() / "assets/Resources/SpriteAtlases/Test/Halves.svg",
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                          "<rect width=\"50\" height=\"100\" fill=\"#FF0000\"/>"
                          "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000FF\"/></svg>");
    auto build = [&] {
        Pieces s;
        s.parent = GameObject::Create("Board");
        s.parent->transform()->position({-0.5f, 0.5f, 0});
        s.plain = Quad("Plain", {0, 0, 0}, Color{1, 1, 1, 1}, 0);
        s.plain->transform()->SetParent(s.parent->transform(), false);
        s.plain->sprite(Sprite::FromReference("Test#Halves"));
        s.sliced = Quad("Sliced", {1, -2, 0}, Color{1, 1, 1, 1}, 1);
        s.sliced->sprite(Sprite::FromReference("Test#Frame"));
        s.sliced->drawMode(SpriteRenderer::DrawMode::Sliced);
        s.sliced->size({2, 1});
        auto* face = GameObject::Create("Face", s.parent->transform());
        face->transform()->localPosition({1.5f, 2, 0});
        s.face = face->AddComponent<TextRenderer>();
        s.face->text("48");
        s.face->size({2, 1});
        s.face->settings().fontSize = 0.8f;
        return s;
    };
    // Each change runs twice, first on a scene already drawn and then on a fresh one before its
    // first draw. It must therefore set fixed values and not step on from the current ones: the
    // camera and screen entries are already in force when they run the second time.
    const std::vector<std::pair<const char*, std::function<void(Pieces&)>>> changes = {
        {"parent moved", [](Pieces& s) { s.parent->transform()->position({1, 1, 0}); }},
        {"own scale", [](Pieces& s) { s.plain->transform()->localScale({1.5f, 0.5f, 1}); }},
        {"sprite swapped", [](Pieces& s) { s.plain->sprite(Sprite::FromReference("Test#Green")); }},
        {"flipped", [](Pieces& s) { s.plain->flipX(true); }},
        {"sliced size", [](Pieces& s) { s.sliced->size({3, 1.5f}); }},
        {"draw mode", [](Pieces& s) { s.sliced->drawMode(SpriteRenderer::DrawMode::Simple); }},
        {"colour", [](Pieces& s) { s.plain->color(Color{0, 0, 1, 1}); }},
        {"face text", [](Pieces& s) { s.face->text("96"); }},
        {"face moved", [](Pieces& s) { s.face->transform()->localPosition({1, 2.5f, 0}); }},
        {"camera moved", [&](Pieces&) { camera->transform()->position({0.7f, -0.3f, -10}); }},
        {"camera zoomed", [&](Pieces&) { camera->orthographicSize(4); }},
        {"camera viewport", [&](Pieces&) { camera->rect(Rect{0, 0, 0.5f, 1}); }},
        {"screen resized", [](Pieces&) { Screen::SetSize(600, 960); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Camera and screen outlive the destroyed scene, so what an earlier entry did to them is
        // undone before the next one builds.
        Screen::SetSize(540, 960);
        camera->transform()->position({0, 0, -10});
        camera->orthographicSize(5);
        camera->rect(Rect{0, 0, 1, 1});
        Pieces s = build();
        // The second frame draws an unchanged scene, so kept quads are in use by the time the
        // change comes.
        StepFrames(2);
        const PixelImage before = Renderer::ReadPixels();
        change(s);
        StepFrames(1);
        const PixelImage after = Renderer::ReadPixels();
        // Face is not listed, as it is expected to go with its parent. The parent comes last
        // because Plain hangs under it too.
        for (GameObject* go : {s.plain->gameObject(), s.sliced->gameObject(), s.parent}) Object::DestroyImmediate(go);

        Pieces fresh = build();
        change(fresh);
        StepFrames(1);
        const PixelImage expected = Renderer::ReadPixels();
        for (GameObject* go : {fresh.plain->gameObject(), fresh.sliced->gameObject(), fresh.parent}) Object::DestroyImmediate(go);
        EXPECT_TRUE(after.rgba == expected.rgba) << "stale quads";
        // Without this check a change that shows nothing would pass the comparison above even with
        // stale quads. The resized screen gives 600 columns against 540, so there the two pictures
        // are not compared.
        if (before.width == after.width) {
            EXPECT_FALSE(before.rgba == after.rgba) << "the change shows nothing";
        }
    }
}

// The sorted list is kept while what it sorts by stands: each change of it after drawing shows
// in the next frame. Red is made first, green second over the same place: green covers red
// until a change puts red on top.
TEST_F(WorldRendererTest, TheDrawOrderFollowsEveryChangeOfWhatItSortsBy) {
    // The holder stays null except in the case that puts green under a parent.
    struct Pair {
        SpriteRenderer* red;
        SpriteRenderer* green;
        GameObject* holder = nullptr;
    };
    // The optional before step prepares the scene ahead of the first draw; green must still be on
    // top after it.
    struct Case {
        const char* name;
        std::function<void(Pair&)> change;
        std::function<void(Pair&)> before = nullptr;
    };
    const Case cases[] = {
        {"order", [](Pair& p) { p.red->sortingOrder(1); }},
        {"depth", [](Pair& p) { p.green->transform()->position({0, 0, 5}); }},
        {"parent's depth", [](Pair& p) { p.holder->transform()->position({0, 0, 5}); },
         [](Pair& p) {
             // Only the holder is moved later, so green's new depth reaches it through the parent
             // while its own local position stays as it was.
             p.holder = GameObject::Create("Holder");
             p.green->transform()->SetParent(p.holder->transform(), false);
         }},
        {"layer name", [](Pair& p) { p.red->sortingLayerName("Top"); },
         [](Pair&) { SortingLayers::Set({"Default", "Top"}); }},
        {"layers reordered", [](Pair&) { SortingLayers::Set({"Default", "Top"}); },
         [](Pair& p) {
             // Top starts below Default, which keeps red under green. The change then swaps the
             // two layers without touching either renderer, so the new order has to be noticed
             // from the layer list alone.
             SortingLayers::Set({"Top", "Default"});
             p.red->sortingLayerName("Top");
         }},
        {"enabled again", [](Pair& p) {
             // Layer, order and depth stay equal here. Among equals the one enabled last is drawn
             // on top, so going off and on again lifts red over green.
             p.red->enabled(false);
             p.red->enabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer list is shared by all cases and some replace it, so each starts from the same
        // one.
        SortingLayers::Set({"Default", "UI"});
        Pair p{Quad("Red", {0, 0, 0}, Color{1, 0, 0, 1}, 0), Quad("Green", {0, 0, 0}, Color{0, 1, 0, 1}, 0)};
        if (c.before) c.before(p);
        StepFrames(2);
        // Makes sure green was on top before the change; otherwise red in the check below would
        // prove nothing.
        EXPECT_EQ(Renderer::ReadPixels().At(270, 480), (PixelImage::Pixel{0, 255, 0, 255}));
        c.change(p);
        StepFrames(1);
        EXPECT_EQ(Renderer::ReadPixels().At(270, 480), (PixelImage::Pixel{255, 0, 0, 255})) << "the old order stood";
        for (SpriteRenderer* r : {p.red, p.green}) Object::DestroyImmediate(r->gameObject());
        if (p.holder) Object::DestroyImmediate(p.holder);
    }
    SortingLayers::Set({"Default", "UI"});
}
