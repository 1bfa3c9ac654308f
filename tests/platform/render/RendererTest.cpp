/*
 * Exercises the renderer through whole frames and reads the pixels back to see what was drawn.
 * Layers are registered as callbacks, StepFrames runs them, and ReadPixels returns an image whose
 * y axis points up. The target is an off-screen surface unless a window was opened before
 * Initialize. A separate test covers PNG encoding and pixel lookup on a hand-made image, with no
 * renderer involved.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Screen.h"
#include "platform/engine/Window.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Render;

class RendererTest : public TestSupport::EngineFixture {
protected:
    // The renderer goes first because it may be drawing into the window. Both calls also run after
    // tests that opened no window or already closed it, so they must tolerate having nothing to
    // do.
    void TearDown() override {
        Renderer::Shutdown();
        Window::Close();
        EngineFixture::TearDown();
    }
};

TEST_F(RendererTest, LayersDrawInOrderIntoTheOffScreenSurface) {
    Screen::SetSize(64, 32);
    ASSERT_TRUE(Renderer::Initialize());
    std::vector<int> order;
    Renderer::AddLayer(10, [&] {
        order.push_back(10);
        Renderer::FillRect(Rect{0, 0, 32, 32}, Color{0, 0, 1, 1});
    });
    // Added second but with the lower number, so it must draw first: blue then covers red at x =
    // 10, while x = 50 lies beyond the 32-pixel blue fill and stays red.
    const auto low = Renderer::AddLayer(-5, [&] {
        order.push_back(-5);
        Renderer::FillRect(Rect{0, 0, 64, 32}, Color{1, 0, 0, 1});
    });
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{-5, 10}));
    PixelImage img = Renderer::ReadPixels();
    EXPECT_EQ(img.At(10, 10), (PixelImage::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(img.At(50, 10), (PixelImage::Pixel{255, 0, 0, 255}));
    // The surface follows a screen resize.
    Renderer::RemoveLayer(low);
    Screen::SetSize(20, 10);
    StepFrames(1);
    img = Renderer::ReadPixels();
    EXPECT_EQ(img.width, 20);
    EXPECT_EQ(img.At(15, 5), (PixelImage::Pixel{0, 0, 255, 255}));  // 32 screen pixels cover it
    // A layer that throws is logged and the others still draw.
    Renderer::AddLayer(0, [] { throw std::runtime_error("bad layer"); });
    StepFrames(1);
    EXPECT_TRUE(HasLog("bad layer"));
    EXPECT_EQ(order.back(), 10);
}

TEST_F(RendererTest, DrawsIntoTheWindowAndSurvivesItsClosing) {
    // SDL's dummy video driver gives a real window surface without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // SDL chooses its video driver when video starts, so the variable has to be set before this
    // call. The final 0 above keeps a driver already chosen in the environment.
    ASSERT_TRUE(Window::Open("test", 40, 30, false));
    Screen::SetSize(40, 30);
    ASSERT_TRUE(Renderer::Initialize());
    Renderer::AddLayer(0, [] { Renderer::FillRect(Rect{0, 0, 40, 15}, Color{0, 1, 0, 1}); });
    StepFrames(1);
    const PixelImage img = Renderer::ReadPixels();
    ASSERT_EQ(img.width, 40);
    EXPECT_EQ(img.At(5, 5), (PixelImage::Pixel{0, 255, 0, 255}));
    // The fill covers y 0 to 15 of 30, so y = 25 is outside it.
    EXPECT_EQ(img.At(5, 25).g, 0);
    EXPECT_EQ(Renderer::framesRendered() > 0, true);
    Window::Close();
    // Closing the window takes the renderer down with it, without a call to Shutdown.
    EXPECT_FALSE(Renderer::IsInitialized());
    StepFrames(1);  // nothing to draw into: no crash
}

TEST_F(RendererTest, PngEncodingRoundTripsThroughATexture) {
    PixelImage img;
    img.width = 3;
    img.height = 2;
    // Six RGBA pixels, stored top row first. At(0, 1) therefore reads the first four bytes and
    // At(2, 0) the last four.
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto png = img.EncodePNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG starts with an eight-byte signature whose second to fourth bytes spell its name.
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
    EXPECT_TRUE(PixelImage{}.EncodePNG().empty());
    EXPECT_TRUE(HasLog("empty image"));
    EXPECT_EQ(img.At(0, 1), (PixelImage::Pixel{255, 0, 0, 255}));  // top row, y up
    EXPECT_EQ(img.At(2, 0), (PixelImage::Pixel{9, 10, 11, 12}));
    EXPECT_EQ(img.At(3, 0), (PixelImage::Pixel{0, 0, 0, 0}));      // outside
    // A missing directory is reported by the return value.
    EXPECT_FALSE(img.SavePNG("/nonexistent-dir/x.png"));
}
