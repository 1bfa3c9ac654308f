// Reading SDL's events on a real X server (the CTest window_presenter_x11 starts one): a quiet
// connection is not read every frame, and whatever comes still reaches the next frame, by
// whichever way it waits (in the socket, already read by Xlib, pushed into SDL's own queue).
// Without a display the test is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/SdlEvents.h"
#include "platform/engine/Window.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/X11Session.h"

#if TESSERA_X11_EVENTS
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

using namespace Platform;

namespace {

#if TESSERA_X11_EVENTS

using clock_type = std::chrono::steady_clock;

class WindowEventsTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        x11.emplace();
        const char* display = x11->display();
        if (!display) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(Platform::Window::Open("events test", 200, 200, true));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(Platform::Window::sdl(), &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        sdlDisplay = info.info.x11.display;
        window = info.info.x11.window;
        other = XOpenDisplay(display);
        ASSERT_NE(other, nullptr);
        handler = SdlEvents::AddHandler([this](const SDL_Event& e) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) lastWidth = e.window.data1;
            if (e.type == SDL_USEREVENT) ++userEvents;
        });
        // The window's first events (shown, exposed, moved) out of the way.
        for (int i = 0; i < 10; ++i) Frame();
        lastWidth = 0;
    }
    void TearDown() override {
        if (handler) SdlEvents::RemoveHandler(handler);
        if (other) XCloseDisplay(other);
        Platform::Window::Close();
        x11.reset();
        EngineFixture::TearDown();
    }

    // A frame's reading of events, a little while after the last.
    void Frame() {
        SDL_Delay(5);
        SdlEvents::Dispatch(true);
    }
    // Another client resizes the window; the server has sent the notice once this returns.
    void ResizeFromOutside(int width) {
        XResizeWindow(other, window, unsigned(width), 200);
        XSync(other, False);
    }

    std::optional<TestSupport::X11Session> x11;
    Display* sdlDisplay = nullptr;
    ::Window window = 0;
    Display* other = nullptr;
    std::uint64_t handler = 0;
    int lastWidth = 0;
    int userEvents = 0;
};

TEST_F(WindowEventsTest, AQuietConnectionIsNotReadEveryFrame) {
    const auto start = clock_type::now();
    const std::uint64_t pumps = SdlEvents::pumps();
    for (int i = 0; i < 6; ++i) Frame();
    // SDL is still asked now and then, whatever comes.
    if (clock_type::now() - start >= SdlEvents::kLongestUnpumped) GTEST_SKIP() << "too slow a machine to tell";
    EXPECT_EQ(SdlEvents::pumps(), pumps);
}

TEST_F(WindowEventsTest, WhatComesReachesTheNextFrameHoweverItWaits) {
    ResizeFromOutside(230);
    Frame();
    EXPECT_EQ(lastWidth, 230) << "in the socket";

    // Read by Xlib (any call that waits for a reply does): the socket is empty again, the event
    // waits in Xlib's queue.
    Frame();
    ResizeFromOutside(250);
    XSync(sdlDisplay, False);
    Frame();
    EXPECT_EQ(lastWidth, 250) << "in Xlib's queue";

    // Pushed into SDL (another thread, an earlier wait).
    Frame();
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
    EXPECT_EQ(userEvents, 1) << "in SDL's queue";
}

#endif

}  // namespace
