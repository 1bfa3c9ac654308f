/*
 * Checks the sliding and merging rules of a 4 x 4 board whose cells are indexed [x][y] and hold
 * levels, 0 meaning empty. A four-cell line is written into a board for one swipe direction,
 * simulated, and read back with the inverse mapping, so one expectation serves all four
 * directions. Hand-written cases fix known results, and a second implementation of the rule is
 * then compared over the full range of lines. The remaining tests cover the planned block moves,
 * the end of the game, empty cells and block faces.
 */
#include "board/rules/BoardRules.h"

#include <gtest/gtest.h>

#include <string>

using Levels = BoardRules::Levels;
using Line = std::array<std::int32_t, 4>;  // from the far side to the wall the blocks slide to

namespace {

// Writes a line into an empty board so that a swipe in `d` slides it toward its last element.
Levels Embed(const Line& line, MoveDirection d, int lane = 1) {
    Levels b{};
    // For LEFT and DOWN the index is mirrored, because the wall is at index 0 there: {1, 1, 2, 0}
    // going LEFT puts the 2 at b[1][lane] and the first 1 at b[3][lane].
    for (int i = 0; i < 4; ++i) {
        switch (d) {
            case MoveDirection::RIGHT: b[i][lane] = line[i]; break;
            case MoveDirection::LEFT: b[3 - i][lane] = line[i]; break;
            case MoveDirection::UP: b[lane][i] = line[i]; break;
            case MoveDirection::DOWN: b[lane][3 - i] = line[i]; break;
        }
    }
    return b;
}

// Must mirror the same directions as Embed, or a correct result would read back reversed.
Line Extract(const Levels& b, MoveDirection d, int lane = 1) {
    Line line{};
    for (int i = 0; i < 4; ++i) {
        switch (d) {
            case MoveDirection::RIGHT: line[i] = b[i][lane]; break;
            case MoveDirection::LEFT: line[i] = b[3 - i][lane]; break;
            case MoveDirection::UP: line[i] = b[lane][i]; break;
            case MoveDirection::DOWN: line[i] = b[lane][3 - i]; break;
        }
    }
    return line;
}

// The textbook form: pack toward the wall, then merge equal neighbours from the wall outward,
// each block once; the last level does not merge.
Line Reference(const Line& line, std::int32_t& gain) {
    // For {1, 1, 2, 0} this packs {2, 1, 1}, the wall first; the 2 finds no partner, the two 1s
    // become a 2, and the result is {0, 0, 2, 2} with 6 added to the gain.
    std::vector<std::int32_t> packed;
    for (int i = 3; i >= 0; --i)
        if (line[i] > 0) packed.push_back(line[i]);
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < packed.size(); ++i) {
        if (i + 1 < packed.size() && packed[i] == packed[i + 1] && packed[i] < BoardRules::kMaxLevel) {
            out.push_back(packed[i] + 1);
            gain += BoardRules::Face(packed[i] + 1);
            // Skips the partner just used up, so the new block is not compared again.
            ++i;
        } else {
            out.push_back(packed[i]);
        }
    }
    Line result{};
    for (std::size_t i = 0; i < out.size(); ++i) result[3 - i] = out[i];
    return result;
}

std::string Text(const Line& l) {
    std::string s;
    for (auto v : l) s += (v ? std::to_string(BoardRules::Face(v)) : "_") + std::string(" ");
    return s;
}

constexpr MoveDirection kAll[] = {MoveDirection::UP, MoveDirection::DOWN, MoveDirection::LEFT, MoveDirection::RIGHT};

}  // namespace

TEST(BoardRules, RowsInEveryDirection) {
    // Levels: 1 is a 3, 2 a 6, 3 a 12.
    struct Case { Line in; Line out; std::int32_t gain; };
    // The gain is the sum of the faces created: {2, 2, 1, 1} makes a 12 and a 6, hence 18.
    const Case cases[] = {
        {{1, 1, 1, 1}, {0, 0, 2, 2}, 12},  // 3 3 3 3 -> _ _ 6 6
        {{1, 1, 2, 0}, {0, 0, 2, 2}, 6},   // 3 3 6 _ -> _ _ 6 6: the new 6 does not merge again
        {{1, 1, 1, 0}, {0, 0, 1, 2}, 6},   // 3 3 3 _ -> _ _ 3 6: the pair nearest the wall merges
        {{1, 0, 0, 1}, {0, 0, 0, 2}, 6},
        {{2, 1, 1, 0}, {0, 0, 2, 2}, 6},
        {{2, 2, 1, 1}, {0, 0, 3, 2}, 18},
        {{1, 2, 1, 2}, {1, 2, 1, 2}, 0},   // nothing moves
        {{0, 0, 0, 1}, {0, 0, 0, 1}, 0},
        {{14, 14, 0, 0}, {0, 0, 14, 14}, 0},  // 24576 has no level above it
        {{13, 13, 14, 0}, {0, 0, 14, 14}, 24576},
    };
    for (const auto d : kAll) {
        for (const auto& c : cases) {
            const auto plan = BoardRules::Simulate(Embed(c.in, d), d);
            EXPECT_EQ(Extract(plan.result, d), c.out) << Text(c.in) << " dir " << static_cast<int>(d);
            EXPECT_EQ(plan.scoreGain, c.gain) << Text(c.in);
            // A gain of zero does not mean a dead swipe: the two 14s slide without merging and
            // still count as a move.
            EXPECT_EQ(plan.Moved(), c.in != c.out) << Text(c.in);
        }
    }
}

TEST(BoardRules, PlansTheTravelOfEachBlock) {
    // 3 _ _ 3 right: the far block travels three cells and merges.
    Levels b = Embed({1, 0, 0, 1}, MoveDirection::RIGHT, 0);
    auto plan = BoardRules::Simulate(b, MoveDirection::RIGHT);
    ASSERT_EQ(plan.moves.size(), 1u);
    EXPECT_EQ(plan.moves[0], (BoardRules::BlockMove{{0, 0}, {3, 0}, true}));

    // 3 3 6 _ right: the 6 moves first (nearest the wall), then the pair merges behind it.
    plan = BoardRules::Simulate(Embed({1, 1, 2, 0}, MoveDirection::RIGHT, 2), MoveDirection::RIGHT);
    EXPECT_EQ(plan.moves, (std::vector<BoardRules::BlockMove>{
                              {{2, 2}, {3, 2}, false}, {{1, 2}, {2, 2}, false}, {{0, 2}, {2, 2}, true}}));
}

// Tries 15 levels in four cells, 15^4 = 50625 lines, in lane 3 at the board's edge. FAIL() leaves
// the test at the first mismatch, and the row count shows that the loops covered the full range.
TEST(BoardRules, EveryRowAgreesWithTheTextbookRule) {
    int rows = 0;
    for (int a = 0; a <= 14; ++a)
        for (int b = 0; b <= 14; ++b)
            for (int c = 0; c <= 14; ++c)
                for (int e = 0; e <= 14; ++e) {
                    const Line line{a, b, c, e};
                    std::int32_t gain = 0;
                    const Line expected = Reference(line, gain);
                    for (const auto d : kAll) {
                        const auto plan = BoardRules::Simulate(Embed(line, d, 3), d);
                        if (Extract(plan.result, d, 3) != expected || plan.scoreGain != gain) {
                            FAIL() << Text(line) << " dir " << static_cast<int>(d) << " gave "
                                   << Text(Extract(plan.result, d, 3)) << " expected " << Text(expected);
                        }
                    }
                    ++rows;
                }
    EXPECT_EQ(rows, 50625);
}

TEST(BoardRules, EmptyCellsAndGameOver) {
    Levels full{};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) full[x][y] = 1 + (x + y) % 2;  // a checkerboard of 3s and 6s
    EXPECT_FALSE(BoardRules::CanMove(full));
    EXPECT_TRUE(BoardRules::EmptyCells(full).empty());
    for (const auto d : kAll) EXPECT_FALSE(BoardRules::Simulate(full, d).Moved());

    Levels onePair = full;
    // Cell (2,3) goes from 2 to 1 and now equals its neighbours (3,3), (1,3) and (2,2), so a merge
    // is possible on a board with no gap.
    onePair[2][3] = onePair[3][3];
    EXPECT_TRUE(BoardRules::CanMove(onePair));

    Levels lastLevels = full;
    lastLevels[0][0] = lastLevels[1][0] = 14;  // equal, but nothing above 24576
    // The 3 and 4 differ from their neighbours, which leaves the two 14s as the one equal pair.
    lastLevels[0][1] = 3;
    lastLevels[1][1] = 4;
    EXPECT_FALSE(BoardRules::CanMove(lastLevels));

    Levels gap = full;
    gap[3][0] = 0;
    EXPECT_TRUE(BoardRules::CanMove(gap));
    Levels two{};
    two[0][1] = 1;
    two[2][3] = 1;
    const auto cells = BoardRules::EmptyCells(two);
    ASSERT_EQ(cells.size(), 14u);
    EXPECT_EQ(cells[0], (Platform::int2{0, 0}));
    EXPECT_EQ(cells[1], (Platform::int2{0, 2}));  // columns outer, rows inner
    EXPECT_EQ(cells.back(), (Platform::int2{3, 3}));
}

TEST(BoardRules, FacesAndGrid) {
    const std::int32_t faces[] = {0, 3, 6, 12, 24, 48, 96, 192, 384, 768, 1536, 3072, 6144, 12288, 24576};
    // From level 1 up the face is 3 * 2^(level - 1), so level 14 gives 3 * 8192 = 24576.
    for (int level = 0; level <= 14; ++level) EXPECT_EQ(BoardRules::Face(level), faces[level]);
    EXPECT_TRUE(BoardRules::IsInGrid({0, 3}, {4, 4}));
    EXPECT_FALSE(BoardRules::IsInGrid({4, 0}, {4, 4}));
    EXPECT_FALSE(BoardRules::IsInGrid({0, -1}, {4, 4}));
}
