// Draws a small canvas into the 1080 x 1920 off-screen target and checks known pixels.
#include <gtest/gtest.h>

#include <filesystem>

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
using Pixel = Render::PixelImage::Pixel;

class CanvasRenderTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderTest::MakeAssets(dataDir() / "assets");
        Screen::SetSize(1080, 1920);
        ASSERT_TRUE(Render::Renderer::Initialize());
    }
    void TearDown() override {
        Render::Renderer::Shutdown();
        EngineFixture::TearDown();
    }

    static bool Near(Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
    }
};

TEST_F(CanvasRenderTest, ImageSlicedImageAndTextLandOnTheirPixels) {
    Canvas* canvas = UiTest::MakeCanvas();
    Transform* root = canvas->transform();
    // Background: a plain dark rectangle over the whole canvas.
    auto* bg = GameObject::Create("Background", root);
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>()->color(Color::FromBytes(20, 20, 40));

    // A simple image: a 200 x 200 red sprite centred at canvas (-300, 600), i.e. pixels
    // 140..340 x 1460..1660 (y up).
    auto* red = UiTest::MakeRect(root, "Red", {-300, 600}, {200, 200});
    red->AddComponent<Image>()->sprite(Render::Sprite::FromReference("Test#Red"));

    // A sliced image 600 x 300 at canvas (0, 0): pixels 240..840 x 810..1110; borders of 20.
    auto* frame = UiTest::MakeRect(root, "Frame", {0, 0}, {600, 300});
    auto* frameImage = frame->AddComponent<Image>();
    frameImage->sprite(Render::Sprite::FromReference("Test#Frame"));
    frameImage->type(Image::Type::Sliced);

    // White text in a box 800 x 200 at canvas (0, -600): pixels 140..940 x 260..460.
    auto* label = UiTest::MakeRect(root, "Label", {0, -600}, {800, 200});
    auto* text = label->AddComponent<Text>();
    text->text("<b>Tessera</b> 24576");
    text->fontSize(96);
    text->alignment(Text::Anchor::MiddleCenter);

    StepFrames(1);
    const Render::PixelImage img = Render::Renderer::ReadPixels();
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 1920);
    const auto out = std::filesystem::path(TESSERA_BINARY_DIR) / "canvas_render_test.png";
    ASSERT_TRUE(img.SavePNG(out.string()));
    EXPECT_GT(std::filesystem::file_size(out), 1000u);

    EXPECT_TRUE(Near(img.At(5, 5), 20, 20, 40));           // background
    EXPECT_TRUE(Near(img.At(240, 1560), 255, 0, 0));       // centre of the simple image
    EXPECT_TRUE(Near(img.At(145, 1465), 255, 0, 0));       // just inside its corner
    EXPECT_TRUE(Near(img.At(130, 1560), 20, 20, 40));      // just outside
    // Sliced: the 20-unit border keeps its size along the whole 600 x 300 rectangle.
    EXPECT_TRUE(Near(img.At(250, 820), 0, 0, 255));        // corner
    EXPECT_TRUE(Near(img.At(540, 815), 0, 0, 255));        // bottom edge, middle
    EXPECT_TRUE(Near(img.At(245, 960), 0, 0, 255));        // left edge, middle
    EXPECT_TRUE(Near(img.At(540, 960), 255, 255, 0));      // stretched middle
    EXPECT_TRUE(Near(img.At(270, 840), 255, 255, 0));      // middle starts right after the border
    // Text: bright pixels inside its box, none of them outside it.
    int inside = 0;
    for (int y = 260; y < 460; ++y)
        for (int x = 140; x < 940; ++x)
            if (img.At(x, y).r > 200 && img.At(x, y).g > 200 && img.At(x, y).b > 200) ++inside;
    EXPECT_GT(inside, 2000);
    int outside = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 1080; ++x)
            if (img.At(x, y).r > 200) ++outside;
    EXPECT_EQ(outside, 0);
}

TEST_F(CanvasRenderTest, CanvasScalesWithTheScreenAndGroupsFade) {
    // A half-size window: the same layout lands at half the pixel coordinates.
    Screen::SetSize(540, 960);
    Canvas* canvas = UiTest::MakeCanvas();
    auto* box = UiTest::MakeRect(canvas->transform(), "Box", {-300, 600}, {200, 200});
    box->AddComponent<Image>()->color(Color{1, 1, 1, 1});
    auto* group = box->AddComponent<CanvasGroup>();
    group->alpha(0.5f);
    StepFrames(1);
    const Render::PixelImage img = Render::Renderer::ReadPixels();
    ASSERT_EQ(img.width, 540);
    EXPECT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_TRUE(Near(img.At(120, 780), 128, 128, 128));  // white at half alpha over black
    EXPECT_TRUE(Near(img.At(60, 780), 0, 0, 0));

    // An off-screen capture at the reference size shows the same picture at full size.
    Render::RenderTexture target(1080, 1920);
    const Render::PixelImage big = target.Capture();
    ASSERT_EQ(big.width, 1080);
    EXPECT_TRUE(Near(big.At(240, 1560), 128, 128, 128));
    EXPECT_TRUE(Near(big.At(100, 1560), 0, 0, 0));
    EXPECT_FALSE(big.EncodePNG().empty());
}

TEST_F(CanvasRenderTest, FilledImagesShowTheirFraction) {
    Canvas* canvas = UiTest::MakeCanvas();
    // Horizontal, from the right, 25%: a 400 x 100 bar at pixels 340..740 x 1410..1510.
    auto* bar = UiTest::MakeRect(canvas->transform(), "Bar", {0, 500}, {400, 100})->AddComponent<Image>();
    bar->type(Image::Type::Filled);
    bar->fillMethod(Image::FillMethod::Horizontal);
    bar->fillOrigin(1);
    bar->fillAmount(0.25f);
    // Radial from the top, clockwise, 25%: the upper right quarter of a 400 x 400 square around
    // the screen centre.
    auto* dial = UiTest::MakeRect(canvas->transform(), "Dial", {0, 0}, {400, 400})->AddComponent<Image>();
    dial->type(Image::Type::Filled);
    dial->fillOrigin(2);
    dial->fillAmount(0.25f);
    // Out-of-range amounts are clamped by the image.
    auto* over = UiTest::MakeRect(canvas->transform(), "Over", {0, -500}, {100, 100})->AddComponent<Image>();
    over->type(Image::Type::Filled);
    over->fillMethod(Image::FillMethod::Vertical);
    over->fillAmount(5.f);
    EXPECT_FLOAT_EQ(over->fillAmount(), 1.f);
    StepFrames(1);
    const auto img = Render::Renderer::ReadPixels();
    EXPECT_TRUE(Near(img.At(700, 1460), 255, 255, 255));
    EXPECT_TRUE(Near(img.At(600, 1460), 0, 0, 0));
    EXPECT_TRUE(Near(img.At(640, 1060), 255, 255, 255));  // upper right
    EXPECT_TRUE(Near(img.At(440, 1060), 0, 0, 0));        // upper left
    EXPECT_TRUE(Near(img.At(640, 860), 0, 0, 0));         // lower right
    EXPECT_TRUE(Near(img.At(540, 410), 255, 255, 255));   // the full vertical one
}

TEST_F(CanvasRenderTest, SlicedFilledImageCutsTheSlicesAtTheFraction) {
    Canvas* canvas = UiTest::MakeCanvas();
    // A 600 x 100 frame bar at pixels 240..840 x 910..1010, filled 40% to the right: 240..480.
    auto* go = UiTest::MakeRect(canvas->transform(), "Bar", {0, 0}, {600, 100});
    auto* bar = go->AddComponent<SlicedFilledImage>();
    bar->sprite(Render::Sprite::FromReference("Test#Frame"));
    bar->fillAmount(0.4f);
    StepFrames(1);
    const auto img = Render::Renderer::ReadPixels();
    EXPECT_TRUE(Near(img.At(250, 960), 0, 0, 255));    // the left border keeps its width
    EXPECT_TRUE(Near(img.At(300, 960), 255, 255, 0));  // stretched middle
    EXPECT_TRUE(Near(img.At(470, 960), 255, 255, 0));  // cut inside the middle: no right border
    EXPECT_TRUE(Near(img.At(500, 960), 0, 0, 0));      // beyond the fraction
    EXPECT_TRUE(Near(img.At(300, 915), 0, 0, 255));    // bottom border along the kept part
    bar->fillAmount(1.f);
    StepFrames(1);
    EXPECT_TRUE(Near(Render::Renderer::ReadPixels().At(835, 960), 0, 0, 255));  // right border
}

TEST_F(CanvasRenderTest, RichTextDrawsColoursSizesWrappedLinesAndInlineSprites) {
    Canvas* canvas = UiTest::MakeCanvas();
    // A 1000 x 600 box centred on the screen: pixels 40..1040 x 660..1260.
    auto* go = UiTest::MakeRect(canvas->transform(), "Rich", {0, 0}, {1000, 600});
    auto* text = go->AddComponent<Text>();
    text->spriteAtlas("Test");
    text->fontSize(80);
    text->text("<color=#00FF00>green</color> <sprite name=\"Red\"> <size=40>small words that wrap onto the "
               "next line</size> <b>bold</b>");
    StepFrames(1);
    const auto img = Render::Renderer::ReadPixels();
    ASSERT_TRUE(img.SavePNG((std::filesystem::path(TESSERA_BINARY_DIR) / "canvas_rich_text.png").string()));
    int green = 0, red = 0, white = 0, outside = 0;
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x) {
            const Pixel p = img.At(x, y);
            const bool lit = p.r > 200 || p.g > 200;
            if (!lit) continue;
            if (x < 40 || x >= 1040 || y < 660 || y >= 1260) ++outside;
            if (p.g > 200 && p.r < 60) ++green;
            if (p.r > 200 && p.g < 60) ++red;
            if (p.r > 200 && p.g > 200) ++white;
        }
    EXPECT_GT(green, 500);
    EXPECT_GT(red, 3000);  // the sprite is about 80 x 80 units
    EXPECT_GT(white, 1000);
    EXPECT_EQ(outside, 0);
    EXPECT_GE(text->layout().lineCount, 2);
    // Character count: tags removed, the sprite is one character.
    EXPECT_EQ(text->characterCount(), 5 + 1 + 1 + 1 + 40 + 1 + 4);
}

TEST_F(CanvasRenderTest, InlineSpritesKeepTheirColoursInAColouredText) {
    Canvas* canvas = UiTest::MakeCanvas();
    auto* go = UiTest::MakeRect(canvas->transform(), "Price", {0, 0}, {1000, 600});
    auto* text = go->AddComponent<Text>();
    text->spriteAtlas("Test");
    text->fontSize(80);
    text->color({0, 0, 1, 1});
    text->text("<sprite name=\"Red\"> 10");
    StepFrames(1);
    const auto img = Render::Renderer::ReadPixels();
    int red = 0, tinted = 0;
    for (int y = 660; y < 1260; ++y)
        for (int x = 40; x < 1040; ++x) {
            const Pixel p = img.At(x, y);
            if (p.r > 200 && p.g < 60 && p.b < 60) ++red;
            if (p.r < 60 && p.b > 200) ++tinted;
        }
    EXPECT_GT(red, 3000) << "the sprite is drawn in its own red, not in the text's blue";
    EXPECT_GT(tinted, 100) << "the digits are blue";
}
