/*
 * Feeds finger and gesture callbacks straight to the input controller and checks the input
 * entities it creates. One finger at a time is followed from down to up, each step giving one
 * entity, while a two-finger gesture gives a pinch. The entities are read back as a string of
 * letters in creation order, so order and number are checked together.
 */
#include <gtest/gtest.h>

#include "board/systems/InputController.h"
#include "platform/touch/Finger.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::Touch::Finger;

class InputControllerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Contexts::sharedInstance().Reset();
        first.screenPosition = {10, 10};
        second.screenPosition = {50, 50};
    }
    void TearDown() override {
        Contexts::sharedInstance().Reset();
        EngineFixture::TearDown();
    }
    // Down / update / up flags of the Input entities, in creation order.
    std::string Flags() const {
        std::string out;
        for (InputEntity* e : Contexts::sharedInstance().input->GetEntities()) {
            out += e->isInputDown() ? "D" : e->isInputUpdate() ? "M" : e->isInputUp() ? "U" : e->hasInputPinch() ? "P" : "?";
        }
        return out;
    }
    InputController controller;
    Finger first, second;
};

TEST_F(InputControllerTest, FollowsOneFingerFromDownToUp) {
    controller.OnFingerDown(&first);
    controller.OnFingerUpdate(&first);
    controller.OnFingerDown(&second);  // ignored while one is followed
    controller.OnFingerUp(&second);
    controller.OnFingerUp(&first);
    controller.OnFingerUpdate(&first);  // nobody followed
    EXPECT_EQ(Flags(), "DMU");
    EXPECT_EQ(controller.currentFinger, nullptr);
}

TEST_F(InputControllerTest, ASecondFingerMovingEndsThePress) {
    controller.OnFingerDown(&first);
    // The second finger's movement itself creates the U and drops the first finger, whose next
    // update then adds nothing.
    controller.OnFingerUpdate(&second);
    controller.OnFingerUpdate(&first);
    EXPECT_EQ(Flags(), "DU");
}

TEST_F(InputControllerTest, PinchIsTheChangeOfDistanceUnlessOverTheUI) {
    // The distance falls from 100 to 80, so the delta is 20: fingers moving together give a
    // positive value.
    first.lastScreenPosition = {0, 0};
    second.lastScreenPosition = {0, 100};
    first.screenPosition = {0, 10};
    second.screenPosition = {0, 90};
    controller.OnGesture({&first, &second});
    second.isOverGui = true;
    controller.OnGesture({&first, &second});
    controller.OnGesture({&first});
    // Neither the gesture over the UI nor the single finger added an entity.
    ASSERT_EQ(Flags(), "P");
    auto entities = Contexts::sharedInstance().input->GetEntities();
    EXPECT_FLOAT_EQ((*entities.begin())->inputPinch()->delta, 20.f);
}

}  // namespace
