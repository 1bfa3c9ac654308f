// Swipe reading: the thresholds in reference pixels and frames, and one command per frame.
#include <gtest/gtest.h>

#include "board/controllers/InputUtils.h"
#include "board/controllers/SwipeController.h"
#include "tests/board/BoardFixture.h"

namespace {

struct SwipeCase {
    Platform::float2 diff;
    float frames;
    const char* command;  // null: nothing
};

TEST(SwipeClassifyTest, ThresholdsAreStrict) {
    // A swipe needs more than 100 reference pixels in fewer than 100 frames, and the longer axis
    // names it: (150, 149) is right and (149, 150) up. An exact tie such as (150, 150) gives
    // nothing.
    const SwipeCase cases[] = {
        {{0, -101}, 99, "swipe_down"},  {{0, -101}, 100, nullptr},    {{0, -100}, 10, nullptr},
        {{101, 0}, 10, "swipe_right"},  {{100, 0}, 10, nullptr},      {{-101, 0}, 10, "swipe_left"},
        {{0, 101}, 10, "swipe_up"},     {{150, 150}, 10, nullptr},    {{150, 149}, 10, "swipe_right"},
        {{-149, -150}, 10, "swipe_down"}, {{-150, 149}, 10, "swipe_left"}, {{149, 150}, 10, "swipe_up"},
    };
    for (const auto& c : cases) {
        const auto got = SwipeController::Classify(c.diff, c.frames);
        // Both sides turn no command into "none", so an empty result and a null expectation
        // compare equal.
        EXPECT_EQ(got.value_or("none"), c.command ? c.command : "none") << c.diff.x << "," << c.diff.y;
    }
}

class SwipeTest : public BoardTesting::BoardFixture {};

TEST_F(SwipeTest, ScreenPixelsScaleToTheReferenceResolution) {
    // The reference is twice the screen on both axes, so 60 becomes 120 and -48 becomes -96; z is
    // dropped, not scaled.
    const Platform::float3 d = InputUtils::AdjustDiff({60, -48, 5});
    EXPECT_FLOAT_EQ(d.x, 120);
    EXPECT_FLOAT_EQ(d.y, -96);
    EXPECT_FLOAT_EQ(d.z, 0);
}

TEST_F(SwipeTest, QueuedCommandsAreTakenOnePerReadyFrame) {
    auto data = std::make_shared<SessionData>();
    SwipeController swipe(data);
    swipe.inputCommands = {{"swipe_left", 0}, {"swipe_up", 0}};
    // Takes swipe_left and leaves READY. The second Execute therefore keeps swipe_up queued until
    // the state is set back by hand.
    swipe.Execute();
    EXPECT_EQ(data->GetState(), SessionState::MOVE_CHECK);
    EXPECT_EQ(data->lastMoveDirection, MoveDirection::LEFT);
    swipe.Execute();
    EXPECT_EQ(swipe.inputCommands.size(), 1u) << "waits while not READY";
    data->SetState(SessionState::READY);
    swipe.Execute();
    EXPECT_EQ(data->lastMoveDirection, MoveDirection::UP);
    EXPECT_TRUE(swipe.inputCommands.empty());
}

TEST_F(SwipeTest, FingersAreReadOnlyInReadyAndOnlyByTheLiveSession) {
    auto data = std::make_shared<SessionData>();
    auto swipe = std::make_unique<SwipeController>(data);
    // 60 screen pixels in a few frames on 540 x 960: 120 reference pixels.
    Platform::Touch::TouchInput::PushDown(0, {100, 400});
    StepFrames(3);
    Platform::Touch::TouchInput::PushUp(0, {160, 400});
    StepFrames(1);
    ASSERT_EQ(swipe->inputCommands.size(), 1u);
    EXPECT_EQ(swipe->inputCommands.front().first, "swipe_right");

    data->SetState(SessionState::MOVING);
    // 300 screen pixels are 600 in reference, far over the threshold, so the state alone keeps the
    // queue at 1.
    Slide({100, 400}, {100, 100});
    EXPECT_EQ(swipe->inputCommands.size(), 1u);

    // Back in READY a slide would count again, so the unchanged queue is due to Destroy.
    data->SetState(SessionState::READY);
    swipe->Destroy();
    Slide({100, 400}, {100, 100});
    EXPECT_EQ(swipe->inputCommands.size(), 1u) << "a destroyed controller no longer listens";
}

}  // namespace
