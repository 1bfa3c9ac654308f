/*
 * Checks the shared random generator through its static calls: repeatable sequences, range bounds
 * and spread. Every test seeds it first, since the state is global and would otherwise depend on
 * what ran before. The range and disc tests draw thousands of values, so a bound that is wrong by
 * one shows up.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Platform::Random;

namespace {

TEST(EngineRandom, ASeedGivesTheSameSequenceAndStateRestores) {
    Random::InitState(1234);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::NextUInt());
    Random::InitState(1234);
    // Taken before any draw, so restoring it later must give first[0] again, not the sixth number.
    const auto saved = Random::state();
    std::vector<std::uint32_t> again;
    for (int i = 0; i < 5; ++i) again.push_back(Random::NextUInt());
    EXPECT_EQ(first, again);
    Random::state(saved);
    EXPECT_EQ(Random::NextUInt(), first[0]);
    // Pinned so a change of algorithm or seeding, which would change every saved game's draws, shows.
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), 4076870683u);
    EXPECT_EQ(Random::NextUInt(), 2922739962u);
    EXPECT_EQ(Random::NextUInt(), 1700172395u);
}

TEST(EngineRandom, IntRangeExcludesTheMaximumAndHandlesReversedBounds) {
    Random::InitState(7);
    std::set<int> seen, reversed;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(Random::Range(0, 4));
        // The first bound is included and the second is not, whichever is larger: (4, 0) yields 1
        // to 4.
        reversed.insert(Random::Range(4, 0));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // The width of this range, 2^32 - 1, does not fit in an int.
    const int big = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(big, INT32_MAX);
}

TEST(EngineRandom, FloatRangeStaysInsideBothEnds) {
    Random::InitState(9);
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::Range(-2.f, 3.f);
        ASSERT_GE(r, -2.f);
        ASSERT_LE(r, 3.f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(EngineRandom, UnitDiscPointsStayInsideAndSpreadAround) {
    Random::InitState(3);
    int quadrants[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const auto p = Random::insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.f + 1e-5f);
        // The index adds 1 for x >= 0 and 2 for y >= 0, so (-0.5, 0.5) counts in slot 2. An even
        // spread puts about 1000 of the 4000 points in a slot.
        ++quadrants[(p.x >= 0) + 2 * (p.y >= 0)];
    }
    for (int q : quadrants) EXPECT_GT(q, 800);
}

}  // namespace
