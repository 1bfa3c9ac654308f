// The software window on a real X server (the CTest window_presenter_x11 starts one): what the
// window shows after every partly drawn frame, read back by another client, is the frame, both
// when the server reads the frame's own memory and when the frame is copied into an image.
// Without a display the test is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>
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
#include "tests/support/X11Session.h"

#if TESSERA_X11_PRESENT
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

using namespace Platform;
using namespace Platform::Render;

namespace {

#if TESSERA_X11_PRESENT

// Gives each test its own X session, a 270 x 480 software window and a second connection to the
// server. Reading through that connection shows what the server really holds, not what the drawing
// side believes it sent.
class WindowPresenterTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        x11.emplace();
        const char* display = x11->display();
        // Skipping leaves SetUp here, but TearDown still runs, so it has to cope with a window and
        // reader that were never opened.
        if (!display) GTEST_SKIP() << "no X display";
        Platform::Screen::SetSize(270, 480);
        ASSERT_TRUE(Platform::Window::Open("presenter test", 270, 480, false));
        // The preference matters only while Initialize picks a renderer. It goes back to Auto
        // right after, so later initialisations are not forced to software.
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
        // Translucent, so its pixels depend on what lies beneath: leftovers of an earlier position
        // or a double blend change the colour.
        hand->color(Color{0.9f, 0.3f, 0.2f, 0.8f});
    }
    void TearDown() override {
        // Still null when SetUp was skipped or stopped early. The reader, renderer and window all
        // go before the session they were set up on.
        if (reader) XCloseDisplay(reader);
        Renderer::Shutdown();
        Platform::Window::Close();
        x11.reset();
        EngineFixture::TearDown();
    }

    // Pixels of the window (read by another client) that differ from the last frame drawn.
    int PixelsDifferingFromShown() { return PixelsDiffering(Renderer::ReadPixels()); }

    // Pixels of the window that differ from `drawn`.
    int PixelsDiffering(const PixelImage& drawn) {
        // The server does not order requests of different clients against each other, so without
        // this wait the reader could fetch the picture before the latest frame.
        EXPECT_TRUE(WindowPresenter::WaitUntilShown());
        SDL_SysWMinfo info;
        // SDL checks this version before it fills in the structure, so it has to be set first.
        SDL_VERSION(&info.version);
        // -1 can never pass for the 0 the tests expect, so a failed query or read shows up as a
        // failed check.
        if (!SDL_GetWindowWMInfo(Platform::Window::sdl(), &info)) return -1;
        XImage* image = XGetImage(reader, info.info.x11.window, 0, 0, unsigned(drawn.width), unsigned(drawn.height),
                                  AllPlanes, ZPixmap);
        if (!image) return -1;
        int differing = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                // At counts rows from the opposite end: in a 480-row image, window row 0 is
                // compared with At row 479.
                const auto want = drawn.At(x, drawn.height - 1 - y);
                // Reads the pixel as 0xRRGGBB. Alpha is left out, since a window pixel shows only
                // colour.
                differing += ((p >> 16) & 0xFF) != want.r || ((p >> 8) & 0xFF) != want.g || (p & 0xFF) != want.b;
            }
        XDestroyImage(image);
        return differing;
    }

    // Optional so that the session starts in SetUp and ends at a chosen point in TearDown, not
    // with the fixture's destructor.
    std::optional<TestSupport::X11Session> x11;
    Display* reader = nullptr;
    Ui::Image* hand = nullptr;
};

TEST_F(WindowPresenterTest, TheWindowShowsEveryPartlyDrawnFrame) {
    StepFrames(2);
    // The counters are running totals, so the checks compare against values taken here.
    const int presented = WindowPresenter::framesPresented(), part = Renderer::framesDrawnInPart();
    EXPECT_EQ(PixelsDifferingFromShown(), 0) << "the first frames";
    Tweening::Tweens::AnchorPos(hand->GetComponent<Ui::RectTransform>(), {300, 400}, 0.2f);
    // The move lasts 12 frames; the other two check that the picture still holds once nothing
    // changes.
    for (int frame = 0; frame < 14; ++frame) {
        StepFrames(1);
        EXPECT_EQ(PixelsDifferingFromShown(), 0) << "frame " << frame;
    }
    EXPECT_GT(Renderer::framesDrawnInPart(), part + 10) << "drawn in part";
    EXPECT_GT(WindowPresenter::framesPresented(), presented + 10) << "shown through the shared image";
    EXPECT_GT(WindowPresenter::framesPresentedUncopied(), presented + 10) << "read by the server from the frame itself";
}

TEST_F(WindowPresenterTest, TheServerTellsThroughMemoryThatItHasReadAFrame) {
    StepFrames(2);
    Tweening::Tweens::AnchorPos(hand->GetComponent<Ui::RectTransform>(), {300, 400}, 0.2f);
    StepFrames(1);
    // Taken after one moving frame. The six below still fall within the 12-frame move, so each has
    // a change to present and the uncopied count can be expected to rise by exactly 6.
    const int waited = WindowPresenter::framesWaitedFor(), uncopied = WindowPresenter::framesPresentedUncopied();
    // A frame's time later the server has long read the last one: drawing the next waits for
    // nothing, and asks the server nothing.
    for (int frame = 0; frame < 6; ++frame) {
        // Real time, unlike StepFrames, because the server works by the real clock.
        SDL_Delay(30);
        StepFrames(1);
    }
    EXPECT_EQ(WindowPresenter::framesPresentedUncopied(), uncopied + 6);
    EXPECT_EQ(WindowPresenter::framesWaitedFor(), waited);
    // Comes after the counter checks so that its own WaitUntilShown cannot disturb the number of
    // waits.
    EXPECT_EQ(PixelsDifferingFromShown(), 0);
}

TEST_F(WindowPresenterTest, AResizedWindowGetsAFrameSurfaceOfItsSize) {
    StepFrames(2);
    SDL_SetWindowSize(Platform::Window::sdl(), 300, 500);
    Platform::Screen::SetSize(300, 500);
    // The server resizes the window when it gets to it.
    int w = 0, h = 0;
    // Tries for about a second at most. Starting from 0 x 0 makes the loop pump events and ask for
    // the size at least once.
    for (int i = 0; i < 200 && (w != 300 || h != 500); ++i) {
        SDL_PumpEvents();
        SDL_GetWindowSizeInPixels(Platform::Window::sdl(), &w, &h);
        SDL_Delay(5);
    }
    // An ASSERT, because the pixel checks below would compare images of the wrong size.
    ASSERT_EQ(w, 300);
    ASSERT_EQ(h, 500);
    const int uncopied = WindowPresenter::framesPresentedUncopied();
    StepFrames(2);
    Tweening::Tweens::AnchorPos(hand->GetComponent<Ui::RectTransform>(), {200, 300}, 0.1f);
    for (int frame = 0; frame < 8; ++frame) {
        StepFrames(1);
        EXPECT_EQ(PixelsDifferingFromShown(), 0) << "frame " << frame;
    }
    EXPECT_GT(WindowPresenter::framesPresentedUncopied(), uncopied + 4);
}

TEST_F(WindowPresenterTest, AFrameOfItsOwnIsCopiedWithRedAndBlueInPlace) {
    StepFrames(2);
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which
    // matches the order px is written in.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(frame, nullptr);
    PixelImage expected{270, 480, std::vector<std::uint8_t>(size_t(270) * 480 * 4)};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x) {
            // Red and blue differ strongly in both halves: swapped, the left half would turn from
            // (230, y, 10) to (10, y, 230). Green follows the row, so a picture shifted up or down
            // is noticed too.
            const std::uint8_t px[4] = {std::uint8_t(x < 135 ? 230 : 20), std::uint8_t(y % 256), std::uint8_t(x < 135 ? 10 : 240), 255};
            // Surface rows are pitch bytes apart and may be padded, while expected is packed at
            // 270 x 4 = 1080 bytes a row.
            std::memcpy(static_cast<std::uint8_t*>(frame->pixels) + size_t(y) * frame->pitch + size_t(x) * 4, px, 4);
            std::memcpy(&expected.rgba[(size_t(y) * 270 + size_t(x)) * 4], px, 4);
        }
    const int uncopied = WindowPresenter::framesPresentedUncopied();
    ASSERT_TRUE(WindowPresenter::Present(Platform::Window::sdl(), frame, {}));
    EXPECT_EQ(PixelsDiffering(expected), 0);
    EXPECT_EQ(WindowPresenter::framesPresentedUncopied(), uncopied) << "copied: not the window's frame surface";
    // Freed only after PixelsDiffering has waited for the frame to be shown.
    SDL_FreeSurface(frame);
}

#endif

}  // namespace
