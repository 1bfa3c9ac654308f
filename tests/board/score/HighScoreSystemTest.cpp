/*
 * Checks that a high score follows the current score upward and is left alone when the score is
 * equal or lower, with both values kept on the same meta entity.
 */
#include <gtest/gtest.h>

#include "board/score/HighScoreSystem.h"
#include "world/contexts/Contexts.h"

namespace {

TEST(HighScoreSystemTest, RaisesOnlyWhenTheScoreIsAbove) {
    struct Case {
        int high, score, expected;
    } cases[] = {{120, 120, 120}, {120, 123, 123}, {120, 0, 120}, {0, 3, 3}};
    for (const auto& c : cases) {
        Contexts contexts;
        MetaContext& meta = *contexts.meta;
        MetaEntity* holder = meta.SetScore(0);
        holder->AddHighScore(c.high);
        HighScoreSystem system(contexts);
        meta.ReplaceScore(c.score);
        system.Execute();
        EXPECT_EQ(meta.highScore()->value, c.expected) << c.high << " " << c.score;
        EXPECT_EQ(meta.highScoreEntity(), holder);
    }
}

}  // namespace
