// The three-swipe lesson of a new player's first game.
#include <gtest/gtest.h>

#include "board/lesson/TutorialController.h"
#include "board/lesson/TutorialHandController.h"
#include "platform/render/WorldRenderer.h"
#include "tests/board/BoardFixture.h"

namespace {

// Plays the lesson through real slides on a board and watches the stored progress, the instruction
// text and the hand. Each step is armed by a state name in the stats, accepts one direction only,
// and on completion sets its flag and arms the next. Progress lives in the stats and not in the
// board, so a test can start in the middle by setting flags and a saved board before StartGame.
// After a slide, SettleMove has to run before the board is read.
class TutorialTest : public BoardTesting::BoardFixture {
protected:
    StatsData& stats() { return SessionMeta::Stats(); }
    std::string Instruction() { return session().grid->infoText->text(); }
    // Gives the slide, the merge and the spawn after it time to finish.
    void SettleMove() { StepSeconds(0.6f); }
};

TEST_F(TutorialTest, FirstGameGuidesRightThenDownThenLeft) {
    main->StartGame();
    auto levels = Levels();
    // Cells are indexed [x][y] with y = 3 as the top row, and the values are levels: 1 is a 3, 2
    // is a 6 and 3 is a 12. The two starting 3s stand in the top corners.
    EXPECT_EQ(levels[0][3], 1);
    EXPECT_EQ(levels[3][3], 1);
    // The step is armed during the frame after the start, so its state is read only after this.
    StepFrames(1);
    EXPECT_EQ(stats().tutorialState, "swipe1");
    EXPECT_EQ(Instruction(), "Swipe right!");
    EXPECT_TRUE(session().grid->tutorialHand->activeSelf());

    // Refused swipes: nothing moves and nothing sounds.
    SlideUp();
    SlideLeft();
    SlideDown();
    StepFrames(2);
    EXPECT_TRUE(services->sounds.empty());
    EXPECT_EQ(Levels(), levels);

    SlideRight();
    SettleMove();
    levels = Levels();
    EXPECT_EQ(levels[3][3], 2) << "the two 3s merge in the top-right corner";
    EXPECT_EQ(levels[0][2], 2) << "the scripted 6";
    EXPECT_TRUE(stats().isStep1Completed);
    EXPECT_EQ(stats().tutorialState, "swipe2");
    EXPECT_EQ(Instruction(), "Swipe down!");

    SlideDown();
    SettleMove();
    EXPECT_TRUE(stats().isStep2Completed);
    EXPECT_EQ(Instruction(), "Swipe left!");
    levels = Levels();
    int threes = 0;
    // Column 0 is left out of the count and checked separately below, so the two loops together
    // cover the whole board.
    for (int x = 1; x < 4; ++x)
        for (int y = 0; y < 4; ++y) threes += levels[x][y] == 1;
    EXPECT_EQ(threes, 1) << "the scripted 3 stands in column 1, 2 or 3";
    for (int y = 0; y < 4; ++y) EXPECT_NE(levels[0][y], 1);

    SlideLeft();
    SettleMove();
    EXPECT_TRUE(stats().isStep3Completed);
    EXPECT_EQ(stats().tutorialState, "");
    EXPECT_FALSE(session().grid->infoText->gameObject()->activeSelf());
    EXPECT_FALSE(session().grid->tutorialHand->activeSelf());
}

TEST_F(TutorialTest, RestartBetweenStepsArmsTheNextStepAtOnce) {
    stats().isStep1Completed = true;
    // Rows are given from the top, so the 6s stand on (3, 3) and (0, 2): the board as the first
    // swipe leaves it.
    SaveRow({{0, 0, 0, 2}, {2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    main->StartGame();
    StepFrames(1);
    EXPECT_EQ(stats().tutorialState, "swipe2");
    EXPECT_EQ(Instruction(), "Swipe down!");
}

// A board torn down while a step is armed (Home then Play, a restart) takes the armed step with
// it; the next board arms the lesson again, instruction and hand included, and takes its swipe.
TEST_F(TutorialTest, ATeardownWithAnArmedStepArmsTheLessonAgainOnTheNextBoard) {
    // Takes both ways out of an armed step: an explicit teardown first, and a new start on top of
    // the running game.
    for (const bool startOverTheRunningGame : {false, true}) {
        SCOPED_TRACE(startOverTheRunningGame ? "restart" : "home then play");
        main->StartGame();
        StepFrames(1);
        ASSERT_EQ(stats().tutorialState, "swipe1");
        if (!startOverTheRunningGame) {
            main->DestroyGame();
            EXPECT_EQ(stats().tutorialState, "");
            StepFrames(3);
        }
        main->StartGame();
        StepFrames(1);
        EXPECT_EQ(stats().tutorialState, "swipe1");
        EXPECT_EQ(Instruction(), "Swipe right!");
        EXPECT_TRUE(session().grid->infoText->gameObject()->activeSelf());
        EXPECT_TRUE(session().grid->tutorialHand->activeSelf());
        SlideRight();
        SettleMove();
        EXPECT_EQ(Levels()[3][3], 2) << "the armed swipe is taken";
        EXPECT_EQ(Instruction(), "Swipe down!");
        main->DestroyGame();
        // The swipe above completed step 1. Clearing the flag lets the next pass begin at the
        // first step again.
        stats().isStep1Completed = false;
    }
}

TEST_F(TutorialTest, StepOneSpawnOnATakenCellUsesTheRandomCell) {
    stats().isStep1Completed = true;
    stats().isStep2Completed = false;
    // The second row from the top is y = 2, so its first entry puts a 12 on (0, 2), the cell meant
    // for the scripted 6. The board holds no 6 yet, so one found later must be the spawned one.
    SaveRow({{0, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}});
    main->StartGame();
    StepFrames(1);
    ASSERT_EQ(stats().tutorialState, "swipe2");
    // The spawn after step 1, with (0, 2) taken by a 12.
    session().SetState(SessionState::NEW_BLOCK);
    StepFrames(1);
    const auto levels = Levels();
    EXPECT_EQ(levels[0][2], 3) << "the 12 on (0, 2) is kept";
    int sixes = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) sixes += levels[x][y] == 2;
    EXPECT_EQ(sixes, 1) << "the scripted 6 went to the random free cell";
}

TEST_F(TutorialTest, HandStrokesAlongTheArmedDirectionFromTheCamera) {
    // The hand is placed relative to the camera, 3 units below it: 1.9875 - 3 = -1.0125, the
    // height expected below.
    camera->transform()->position({1.5f, 1.9875f, -10});
    main->StartGame();
    StepFrames(2);
    auto* hand = session().grid->tutorialHand->GetComponent<TutorialHandController>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->isAnimating);
    const Platform::float3 start = hand->hand->transform()->position();
    EXPECT_NEAR(start.y, -1.0125f, 1e-3);
    EXPECT_LT(start.x, 0.0f);
    StepSeconds(1.1f);
    // The armed step is the right swipe, so the hand starts left of x = 0 and has crossed to the
    // other side 1.1 s later.
    EXPECT_GT(hand->hand->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(hand->hand->transform()->localScale().x, 0.7f);
}

TEST_F(TutorialTest, AfterTheLessonNewGamesStartOnRandomCells) {
    // Has to come before StartGame, which otherwise sets up the lesson for a new player.
    LessonDone();
    main->StartGame();
    StepFrames(1);
    EXPECT_EQ(stats().tutorialState, "");
    EXPECT_FALSE(session().grid->tutorialHand->activeSelf());
}

}  // namespace
