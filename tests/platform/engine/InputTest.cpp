/*
 * Pushes hand-made SDL events into the engine's queue, steps a frame so that they are taken in,
 * and then reads the state through Input. An event has to be pushed before the step whose frame
 * should see it.
 */
#include "platform/engine/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/engine/SdlEvents.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class KeysAndPointer : public TestSupport::EngineFixture {
protected:
    // The event is zeroed first; only the type and key code are filled in.
    static void Key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        SdlEvents::Push(e);
    }
    static void Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SdlEvents::Push(e);
    }
};

TEST_F(KeysAndPointer, DownAndUpHoldForOneFrameHeldUntilReleased) {
    Key(SDL_KEYDOWN, SDLK_BACKQUOTE);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));
    EXPECT_TRUE(Input::GetKey(KeyCode::BackQuote));
    // No new event is pushed, so this frame ends the "down" state while the key stays held.
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::BackQuote));
    EXPECT_TRUE(Input::GetKey(KeyCode::BackQuote));
    Key(SDL_KEYUP, SDLK_BACKQUOTE);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::BackQuote));
    EXPECT_FALSE(Input::GetKey(KeyCode::BackQuote));
}

TEST_F(KeysAndPointer, PointerPositionHasYUp) {
    Screen::SetSize(540, 960);
    Button(SDL_MOUSEBUTTONDOWN, 100, 60);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y from the top, so 60 on a screen 960 high becomes 960 - 60 = 900.
    EXPECT_EQ(Input::mousePosition(), float3(100, 900, 0));
    Button(SDL_MOUSEBUTTONUP, 100, 60);
    StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An index that was never pressed reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

}  // namespace
