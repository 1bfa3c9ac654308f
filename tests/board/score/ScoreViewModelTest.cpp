/*
 * Drives the score view model with real meta contexts and event systems and records the property
 * names it publishes. A score change reaches the model when the event systems execute, which the
 * fixture's SetScore() does straight after replacing the value. With animation off the shown score
 * jumps to the new value; with it on, it counts up over simulated time.
 */
#include <gtest/gtest.h>

#include "board/score/ScoreViewModel.h"
#include "board/session/SessionMeta.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"
#include "world/events/MetaEventSystems.h"
#include "world/meta/StatsData.h"

namespace {

class ScoreViewModelTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Contexts::sharedInstance().Reset();
        MetaContext& meta = *Contexts::sharedInstance().meta;
        meta.SetScore(10)->AddHighScore(50);
        SessionMeta::Stats().lastScore = 7;
        events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
        model = Spawn<ScoreViewModel>("Score");
        model->AddPropertyChanged([this](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
            published.push_back(e.PropertyName);
        });
    }
    void TearDown() override {
        model->Destroy();
        // The event systems were built on the shared contexts, so they go before the reset.
        events.reset();
        Contexts::sharedInstance().Reset();
        EngineFixture::TearDown();
    }
    void SetScore(int v) {
        Contexts::sharedInstance().meta->ReplaceScore(v);
        events->Execute();
    }

    std::unique_ptr<MetaEventSystems> events;
    ScoreViewModel* model = nullptr;
    std::vector<std::string> published;
};

TEST_F(ScoreViewModelTest, InitializePublishesAllThreeAndFollowsTheScore) {
    model->Initialize({});
    EXPECT_EQ(published, (std::vector<std::string>{"LastScore", "Score", "HighScore"}));
    EXPECT_EQ(model->LastScore(), 7);
    EXPECT_EQ(model->Score(), 10);
    EXPECT_EQ(model->HighScore(), 50);
    SetScore(25);
    EXPECT_EQ(model->Score(), 25);

    model->Destroy();
    EXPECT_FALSE(Contexts::sharedInstance().meta->scoreEntity()->hasScoreListener());
    // With the listener gone, this change leaves the shown score at 25.
    SetScore(30);
    EXPECT_EQ(model->Score(), 25);
    model->Initialize({});
    SetScore(31);
    EXPECT_EQ(model->Score(), 31) << "shown again, it listens again";
}

TEST_F(ScoreViewModelTest, AnimatedUpdateCompletesTheRunningCountUpAndStartsFromTheShownValue) {
    model->isAnimatedScoreUpdate = true;
    model->Initialize({});
    SetScore(110);
    // The count-up from 10 to 110 is still running after 0.2 s. The score of 210 then finishes it
    // at 110 and starts a second one from there, which is partway after 0.25 s and done by 0.55 s.
    StepSeconds(0.2f);
    const int shown = model->Score();
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 110);
    SetScore(210);
    EXPECT_EQ(model->Score(), 110) << "the first count-up is completed at once";
    StepSeconds(0.25f);
    EXPECT_GT(model->Score(), 110);
    EXPECT_LT(model->Score(), 210);
    StepSeconds(0.3f);
    EXPECT_EQ(model->Score(), 210);
    EXPECT_EQ(model->scoreSequence, nullptr);
}

}  // namespace
