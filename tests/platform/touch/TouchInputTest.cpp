/*
 * Pushes pointer and keyboard events, steps frames and checks what the finger callbacks and UI
 * controls make of them. The fixture's handlers write one log line per callback and note the
 * position, frame number and over-UI flag of the latest press or release. Pushed events wait for
 * the next frame, so a test pushes first, then steps, then compares. Within a frame the log shows
 * presses and releases ahead of updates, and the gesture last.
 */
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SdlEvents.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Touch;

class TouchInputTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        TouchInput::Install();
        TouchInput::onFingerDown().Add([this](Finger* f) {
            log.push_back("down " + std::to_string(f->index));
            downAt = f->screenPosition;
            downFrame = Time::frameCount();
            downOverGui = f->startedOverGui;
        });
        TouchInput::onFingerUp().Add([this](Finger* f) {
            log.push_back("up " + std::to_string(f->index));
            upAt = f->screenPosition;
            upFrame = Time::frameCount();
            swipe = f->SwipeScreenDelta();
        });
        TouchInput::onFingerUpdate().Add([this](Finger* f) { log.push_back("update " + std::to_string(f->index)); });
        TouchInput::onGesture().Add([this](const std::vector<Finger*>& fs) {
            log.push_back("gesture " + std::to_string(fs.size()));
        });
    }

    // One entry per callback in the order they arrive, each with the finger's index or, for a
    // gesture, the number of fingers.
    std::vector<std::string> log;
    float2 downAt, upAt, swipe;
    int downFrame = -1, upFrame = -1;
    bool downOverGui = false;
};

TEST_F(TouchInputTest, MouseSwipeGivesScreenPositionsWithYUpAndFrameNumbers) {
    TouchInput::PushDown(Finger::MouseIndex, {100, 900});
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"down -1", "update -1", "gesture 1"}));
    EXPECT_EQ(downAt, (float2{100, 900}));  // near the top of the window: y is up
    // Nine moves, one a frame, take the pointer from x 106 to 154.
    for (int i = 0; i < 9; ++i) {
        TouchInput::PushMove(Finger::MouseIndex, {100.f + 6.f * float(i + 1), 900});
        StepFrames(1);
    }
    TouchInput::PushUp(Finger::MouseIndex, {160, 900});
    // Clearing after the push loses nothing, because the release is only reported when the next
    // frame runs.
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"up -1", "update -1", "gesture 1"}));
    EXPECT_EQ(upAt, (float2{160, 900}));
    EXPECT_EQ(swipe, (float2{60, 0}));
    // The press is seen in one frame, the nine moves take the next nine, and the release comes in
    // the tenth after the press.
    EXPECT_EQ(upFrame - downFrame, 10);
    log.clear();
    StepFrames(1);  // the released finger is gone
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(TouchInput::GetFingers().empty());
}

TEST_F(TouchInputTest, TouchFingersAndMultiTouchSwitch) {
    TouchInput::PushDown(7, {100, 100});
    TouchInput::PushDown(8, {300, 300});
    StepFrames(1);
    EXPECT_EQ(TouchInput::GetFingers().size(), 2u);
    // The handler overwrites downAt on every press, so it holds the second finger's position.
    EXPECT_NEAR(downAt.x, 300, 0.01f);
    EXPECT_NEAR(downAt.y, 300, 0.01f);
    TouchInput::PushUp(7, {100, 100});
    TouchInput::PushUp(8, {300, 300});
    // The first frame reports the releases and the second drops the fingers, which leaves index 0
    // free for the next press.
    StepFrames(2);
    log.clear();
    // With multi-touch off a second finger is not followed.
    Input::multiTouchEnabled(false);
    TouchInput::PushDown(1, {100, 100});
    TouchInput::PushDown(2, {300, 300});
    TouchInput::PushUp(2, {300, 300});
    StepFrames(1);
    // The index counts from 0 and is not the pushed id 1. Neither the press nor the release of id
    // 2 leaves a trace.
    EXPECT_EQ(log, (std::vector<std::string>{"down 0", "update 0", "gesture 1"}));
    // A release without a press does nothing.
    log.clear();
    TouchInput::PushUp(9, {1, 1});
    StepFrames(1);
    // The first finger is still held, so it goes on reporting each frame; the stray release adds
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"update 0", "gesture 1"}));
}

TEST_F(TouchInputTest, FingersKnowWhetherTheyStartedOverTheUiAndButtonsGetTheTap) {
    Ui::Canvas* canvas = UiTest::MakeCanvas();
    auto* go = UiTest::MakeRect(canvas->transform(), "Button", {0, 0}, {400, 200});
    go->AddComponent<Ui::Image>();
    int clicks = 0;
    go->AddComponent<Ui::Button>()->onClick().AddListener([&] { ++clicks; });
    // The canvas is scaled by 0.5 on this screen: the button covers 170..370 x 430..530.
    TouchInput::PushDown(0, {270, 480});
    StepFrames(1);
    EXPECT_TRUE(downOverGui);
    // One point lies 10 pixels inside the button's left edge at 170, the next one 10 pixels
    // outside it.
    EXPECT_TRUE(TouchInput::PointOverGui({180, 440}));
    EXPECT_FALSE(TouchInput::PointOverGui({160, 480}));
    TouchInput::PushUp(0, {270, 480});
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    TouchInput::PushDown(0, {50, 50});
    StepFrames(1);
    // The press is off the button, and the canvas by itself does not count as UI under the finger.
    EXPECT_FALSE(downOverGui);
}

TEST_F(TouchInputTest, KeyboardTextGoesToTheFocusedField) {
    Ui::Canvas* canvas = UiTest::MakeCanvas();
    auto* go = UiTest::MakeRect(canvas->transform(), "Field", {0, 0}, {400, 200});
    go->AddComponent<Ui::Image>();
    auto* field = go->AddComponent<Ui::InputField>();
    std::string submitted;
    field->onSubmit().AddListener([&](const std::string& t) { submitted = t; });
    field->ActivateInputField();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "help");
    // All three events are handled in one frame and in push order: the text gives "help",
    // backspace leaves "hel", and return submits that and ends the focus.
    SdlEvents::Push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SdlEvents::Push(key);
    key.key.keysym.sym = SDLK_RETURN;
    SdlEvents::Push(key);
    StepFrames(1);
    EXPECT_EQ(submitted, "hel");
    EXPECT_FALSE(field->isFocused());
}
