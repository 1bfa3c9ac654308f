/*
 * Checks that opening a tooltip closes the one before it, and that a touch or destruction clears
 * the open one. The open tooltip is held in the static Tooltip::currentTooltip, which outlives a
 * single test, so TearDown closes whatever is left. Touches are pushed into the input and seen
 * when a frame is stepped.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/touch/TouchInput.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/Tooltip.h"

namespace {

class TooltipTest : public TestSupport::EngineFixture {
protected:
    void TearDown() override {
        // The engine reset drops objects without callbacks: unhook the open one first.
        if (Tooltip::currentTooltip) Tooltip::currentTooltip->Close();
        EngineFixture::TearDown();
    }
    Tooltip* Make(const char* name) {
        auto* t = Spawn<Tooltip>(name);
        // Starts hidden, so a later active state can only come from Open.
        t->gameObject()->SetActive(false);
        return t;
    }
};

TEST_F(TooltipTest, OpeningASecondClosesTheFirst) {
    auto* a = Make("A");
    auto* b = Make("B");
    a->Open();
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(Tooltip::currentTooltip, a);
    b->Open();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(Tooltip::currentTooltip, b);
}

TEST_F(TooltipTest, AnyTouchClosesTheOpenOneOnce) {
    auto* a = Make("A");
    a->Open();
    Platform::Touch::TouchInput::PushDown(0, {10, 10});
    StepFrames(1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Tooltip::currentTooltip, nullptr);
    // Closed tooltips stop listening: a reopened one closes at the next touch, not before.
    Platform::Touch::TouchInput::PushUp(0, {10, 10});
    StepFrames(1);
    a->Open();
    // Two frames without a new touch: the earlier press must not count against the reopened
    // tooltip.
    StepFrames(2);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Platform::Touch::TouchInput::PushDown(0, {20, 20});
    StepFrames(1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(TooltipTest, DestroyedTooltipIsForgotten) {
    auto* a = Make("A");
    a->Open();
    // Destroys within the call, so the static pointer has to be null on the next line, with no
    // frame between.
    Platform::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Tooltip::currentTooltip, nullptr);
    Platform::Touch::TouchInput::PushDown(0, {10, 10});
    StepFrames(1);  // no call into the destroyed tooltip
    auto* b = Make("B");
    b->Open();
    EXPECT_EQ(Tooltip::currentTooltip, b);
}

}  // namespace
