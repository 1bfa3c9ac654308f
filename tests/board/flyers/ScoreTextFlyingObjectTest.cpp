// The score text's rise and fade by its two curves, on scaled time, at its start's x.
#include "board/flyers/ScoreTextFlyingObject.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

// Runs the flight coroutine on a bare canvas object, with the text and the canvas group wired by
// hand in place of a prefab. SetUp gives the two curves different lengths, 1 s for the movement
// and 0.6 s for the alpha, so the tests can tell which of them ends the flight. The height is read
// back from the local position, which starts at the data's canvas position.
class ScoreTextFlyingObjectTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* canvas = UiTest::MakeCanvas();
        auto* go = UiTest::MakeRect(canvas->transform(), "Score", {0, 0}, {300, 60});
        flight = go->AddComponent<ScoreTextFlyingObject>();
        flight->text = go->AddComponent<Platform::Ui::Text>();
        flight->canvasGroup = go->AddComponent<Platform::Ui::CanvasGroup>();
        flight->movementScale = 100;
        // A straight line with slope 1 from 0 to 1. With a movementScale of 100 the text climbs
        // 100 units in one second above its start at y = 10.
        flight->movementCurve = Platform::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
        flight->alphaCurve = Platform::AnimationCurve({{0, 1, 0, 0}, {0.6f, 0.25f, 0, 0}});
        data = std::make_shared<ScoreFlyingObjectData>();
        data->text = "+128";
        data->color = Platform::Color{1, 0.5f, 0, 1};
        data->StartCanvasPosition = {40, 10};
    }
    void TearDown() override {
        // The time scale is global, so it is put back even when the freezing test stops early.
        Platform::Time::timeScale(1);
        EngineFixture::TearDown();
    }
    float Y() const { return flight->transform()->localPosition().y; }

    ScoreTextFlyingObject* flight = nullptr;
    std::shared_ptr<ScoreFlyingObjectData> data;
};

TEST_F(ScoreTextFlyingObjectTest, RisesForTheLongerCurveAndHoldsTheShorterOnesEnd) {
    int reached = 0;
    flight->StartCoroutine(flight->StartFlying(data, [&] { ++reached; }));
    // No frame has been stepped yet: the text and its colour are set as soon as the coroutine
    // starts.
    EXPECT_EQ(flight->text->text(), "+128");
    EXPECT_EQ(flight->text->color(), data->color);
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(flight->canvasGroup->alpha(), 0.25f) << "the alpha curve ended at 0.6 s";
    // After 0.8 s the line gives about 10 + 0.8 x 100 = 90, which lies between the two limits of
    // 80 and 110.
    EXPECT_GT(Y(), 10 + 70);
    EXPECT_LT(Y(), 10 + 100) << "still rising";
    EXPECT_FLOAT_EQ(flight->transform()->localPosition().x, 40);
    EXPECT_EQ(reached, 0);
    // Brings the total to 1.1 s, past the movement curve's end at 1 s.
    StepSeconds(0.3f);
    EXPECT_EQ(reached, 1) << "ends when both curves have run out";
    EXPECT_FALSE(flight->gameObject()->activeSelf());
}

TEST_F(ScoreTextFlyingObjectTest, AZeroTimeScaleFreezesIt) {
    flight->StartCoroutine(flight->StartFlying(data, nullptr));
    StepSeconds(0.2f);
    const float y = Y();
    Platform::Time::timeScale(0);
    StepFrames(30);
    EXPECT_FLOAT_EQ(Y(), y);
    Platform::Time::timeScale(1);
    StepFrames(2);
    EXPECT_GT(Y(), y);
}

}  // namespace
