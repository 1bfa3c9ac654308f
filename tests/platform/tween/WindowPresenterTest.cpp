// The software window on a real X server (the CTest window_presenter_x11 starts one): what the
// window shows after every partly drawn frame, read back by another client, is the frame.
// Without a display the test is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Window.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowPresenter.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

#if TESSERA_X11_PRESENT
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

using namespace Platform;
using namespace Platform::Render;

namespace {

#if TESSERA_X11_PRESENT

class WindowPresenterTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display";
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) driver = d;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        Platform::Screen::SetSize(270, 480);
        ASSERT_TRUE(Platform::Window::Open("presenter test", 270, 480, false));
        Renderer::SetPreferred(RendererKind::Software);
        ASSERT_TRUE(Renderer::Initialize());
        Renderer::SetPreferred(RendererKind::Auto);
        ASSERT_TRUE(Renderer::softwareWindow());
        reader = XOpenDisplay(display);
        ASSERT_NE(reader, nullptr);

        GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor(Color::FromBytes(250, 248, 239));
        Ui::Canvas* canvas = UiTest::MakeCanvas();
        UiTest::MakeRect(canvas->transform(), "Panel", {0, 0}, {800, 900})->AddComponent<Ui::Image>()->color(Color{0.2f, 0.5f, 0.8f, 1});
        hand = UiTest::MakeRect(canvas->transform(), "Hand", {-300, -500}, {160, 160})->AddComponent<Ui::Image>();
        hand->color(Color{0.9f, 0.3f, 0.2f, 0.8f});
    }
    void TearDown() override {
        if (reader) XCloseDisplay(reader);
        Renderer::Shutdown();
        Platform::Window::Close();
        if (driver) setenv("SDL_VIDEODRIVER", driver->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
        EngineFixture::TearDown();
    }

    // Pixels of the window (read by another client) that differ from the last frame drawn.
    int PixelsDifferingFromShown() {
        EXPECT_TRUE(WindowPresenter::WaitUntilShown());
        const PixelImage drawn = Renderer::ReadPixels();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(Platform::Window::sdl(), &info)) return -1;
        XImage* image = XGetImage(reader, info.info.x11.window, 0, 0, unsigned(drawn.width), unsigned(drawn.height),
                                  AllPlanes, ZPixmap);
        if (!image) return -1;
        int differing = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const auto want = drawn.At(x, drawn.height - 1 - y);
                differing += ((p >> 16) & 0xFF) != want.r || ((p >> 8) & 0xFF) != want.g || (p & 0xFF) != want.b;
            }
        XDestroyImage(image);
        return differing;
    }

    std::optional<std::string> driver;
    Display* reader = nullptr;
    Ui::Image* hand = nullptr;
};

TEST_F(WindowPresenterTest, TheWindowShowsEveryPartlyDrawnFrame) {
    StepFrames(2);
    const int presented = WindowPresenter::framesPresented(), part = Renderer::framesDrawnInPart();
    EXPECT_EQ(PixelsDifferingFromShown(), 0) << "the first frames";
    Tweening::Tweens::AnchorPos(hand->GetComponent<Ui::RectTransform>(), {300, 400}, 0.2f);
    for (int frame = 0; frame < 14; ++frame) {
        StepFrames(1);
        EXPECT_EQ(PixelsDifferingFromShown(), 0) << "frame " << frame;
    }
    EXPECT_GT(Renderer::framesDrawnInPart(), part + 10) << "drawn in part";
    EXPECT_GT(WindowPresenter::framesPresented(), presented + 10) << "shown through the shared image";
}

#endif

}  // namespace
