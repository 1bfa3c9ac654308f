/*
 * Checks the seeded random helpers and the country table that supplies random country codes. Most
 * of the draws go through one shared generator, so a test sets a seed before it compares sequences
 * or counts; this makes the statistical checks give the same result on each run. RandomGenerator
 * is also used on its own to pin exact values. Shuffle is the exception to the shared state and
 * must not disturb it.
 */
#include "framework/random/RandomUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/random/Country.h"
#include "platform/core/Exceptions.h"

using Zelt::Framework::Utils::Country;
using Zelt::Framework::Utils::RandomGenerator;
using Zelt::Framework::Utils::RandomUtils;

namespace {
// One of every draw, so a changed seed or a changed draw order shows up.
std::vector<double> Sequence() {
    // Results of different types are all stored as double, which holds 32-bit integers and floats
    // exactly, so whole sequences can be compared with ==.
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(RandomUtils::Float());
        out.push_back(RandomUtils::Int());
        out.push_back(RandomUtils::Int(-7, 9));
        out.push_back(RandomUtils::Float(2, 3));
        out.push_back(RandomUtils::WeightedRandom({1, 2, 3}));
    }
    return out;
}
}  // namespace

TEST(RandomUtils, SeedRepeatsSequenceAndLevelSeedFollowsFormula) {
    RandomUtils::ChangeSeed(5);
    const auto a = Sequence();
    RandomUtils::ChangeSeed(5);
    EXPECT_EQ(Sequence(), a);
    RandomUtils::ChangeSeed(6);
    EXPECT_NE(Sequence(), a);

    // The seed is level * 229 + 139: level 0 gives 139, level 1 gives 368 and level -1 gives -90.
    for (auto [level, seed] : {std::pair{0, 139}, {1, 368}, {-1, -90}}) {
        RandomUtils::ChangeSeedByLevel(level);
        const auto byLevel = Sequence();
        RandomUtils::ChangeSeed(seed);
        EXPECT_EQ(Sequence(), byLevel) << "level " << level;
    }
    // 32-bit wrap-around instead of overflow.
    RandomUtils::ChangeSeedByLevel(20000000);
    const auto wrapped = Sequence();
    // Unsigned arithmetic wraps by definition, where signed overflow would be undefined. 20000000
    // * 229 + 139 is 4580000139, which wraps to 285032843.
    RandomUtils::ChangeSeed(static_cast<std::int32_t>(20000000u * 229u + 139u));
    EXPECT_EQ(Sequence(), wrapped);
}

TEST(RandomUtils, GeneratorIsPinnedForASeed) {
    // The distributions are our own, so these values hold on every machine and library.
    RandomGenerator g(42);
    // Elements of a braced list are evaluated from left to right, so the five draws happen in the
    // written order.
    const std::vector<std::int32_t> draws{g.Next(100), g.Next(100), g.Next(100), g.Next(100), g.Next()};
    EXPECT_EQ(draws, (std::vector<std::int32_t>{42, 2, 9, 93, 1589253991}));
    EXPECT_DOUBLE_EQ(g.NextDouble(), 0.76973946043424246);
}

TEST(RandomUtils, RangesStayInsideBounds) {
    RandomUtils::ChangeSeed(1);
    for (int i = 0; i < 5000; ++i) {
        const float f = RandomUtils::Float();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        const auto n = RandomUtils::Int(-3, 4);
        ASSERT_GE(n, -3);
        // The lower bound can be drawn, the upper one cannot.
        ASSERT_LT(n, 4);
        // With an exclusive upper bound of 1, only 0 is left.
        const auto m = RandomUtils::Int(1);
        ASSERT_EQ(m, 0);
        // The width of this range is 4294967295, more than a signed 32-bit integer can hold.
        const auto big = RandomUtils::Int(INT32_MIN, INT32_MAX);
        ASSERT_LT(big, INT32_MAX);
        ASSERT_GE(RandomUtils::Int(), 0);
        ASSERT_LT(RandomUtils::Int(), INT32_MAX);
    }
    // Equal bounds are no error: the bound itself is returned, although it is normally excluded.
    EXPECT_EQ(RandomUtils::Int(7, 7), 7);
    EXPECT_EQ(RandomUtils::Int(0), 0);
}

TEST(RandomUtils, InvalidRangesThrow) {
    EXPECT_THROW(RandomUtils::Int(5, 4), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(RandomUtils::Int(-1), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(RandomUtils::String(3, ""), Platform::IndexOutOfRangeException);
    EXPECT_THROW(RandomUtils::String(-1), Platform::ArgumentOutOfRangeException);
    // An empty alphabet is only refused when a character has to be picked from it, so length 0
    // passes.
    EXPECT_EQ(RandomUtils::String(0, ""), "");
    // A negative integer total is refused like a reversed range.
    EXPECT_THROW(RandomUtils::GetWeightedRandom(std::vector<std::pair<std::string, int>>{{"a", -2}}),
                 Platform::ArgumentOutOfRangeException);
}

TEST(RandomUtils, SignAndBoolAreFair) {
    RandomUtils::ChangeSeed(3);
    int plus = 0;
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        const int s = RandomUtils::Sign();
        ASSERT_TRUE(s == 1 || s == -1);
        plus += s == 1;
        hits += RandomUtils::Bool(0.25f);
    }
    // The margins are about six standard deviations wide (50 for the signs, 43 for the hits), so
    // only a real bias fails.
    EXPECT_NEAR(plus, 5000, 300);
    EXPECT_NEAR(hits, 2500, 250);
    // Both ends are certain: chance 0 gives false and chance 1 gives true.
    EXPECT_FALSE(RandomUtils::Bool(0.0f));
    EXPECT_TRUE(RandomUtils::Bool(1.0f));
}

TEST(RandomUtils, StringUsesAlphabetAndLength) {
    const std::string s = RandomUtils::String();
    ASSERT_EQ(s.size(), 16u);
    for (char c : s) EXPECT_NE(std::string(RandomUtils::DefaultRandomStringChars).find(c), std::string::npos);
    EXPECT_EQ(RandomUtils::String(5, "x"), "xxxxx");
}

// Each case lists the indexes that may come out. Both index functions have to follow the same
// rules, so each is drawn 500 times per case.
TEST(RandomUtils, WeightedIndexTieRules) {
    struct Case {
        std::vector<float> weights;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2}},   // nothing qualifies: last index
        {{}, {-1}},         // empty: -1
        {{1, 0}, {0}},      // a zero weight is never drawn unless last and alone
        {{0, 5, 0}, {1}},
        {{2, 2}, {0, 1}},
    };
    RandomUtils::ChangeSeed(9);
    for (const auto& c : cases) {
        for (int i = 0; i < 500; ++i) {
            const int got = RandomUtils::WeightedRandom(c.weights);
            ASSERT_TRUE(c.allowed.count(got)) << got;
            ASSERT_TRUE(c.allowed.count(RandomUtils::GetWeightedRandomIndex(c.weights)));
        }
    }
}

TEST(RandomUtils, WeightedKeyWalksMapOrder) {
    RandomUtils::ChangeSeed(11);
    // All-zero weights give the last key walked, not the first in sort order.
    const std::vector<std::pair<std::string, float>> zeros{{"b", 0}, {"a", 0}};
    EXPECT_EQ(RandomUtils::GetWeightedRandom(zeros), "a");
    // With nothing to choose from, the result is the key type's default value: an empty string or
    // 0.
    EXPECT_EQ(RandomUtils::GetWeightedRandom(std::vector<std::pair<std::string, float>>{}), "");
    EXPECT_EQ(RandomUtils::GetWeightedRandom(std::map<int, int>{}), 0);

    std::map<std::string, int> counts;
    const std::vector<std::pair<std::string, float>> weights{{"small", 3}, {"never", 0}, {"big", 1}};
    const std::vector<std::pair<std::string, int>> intWeights{{"small", 3}, {"never", 0}, {"big", 1}};
    for (int i = 0; i < 8000; ++i) {
        ++counts[RandomUtils::GetWeightedRandom(weights)];
        // The prefix keeps the integer-weight counts apart from the float ones in the same map.
        ++counts["i_" + RandomUtils::GetWeightedRandom(intWeights)];
    }
    // count is used because operator[] would insert the missing key.
    EXPECT_EQ(counts.count("never"), 0u);
    EXPECT_EQ(counts.count("i_never"), 0u);
    // The weights sum to 4, so "small" should get 3/4 of 8000 draws, which is 6000.
    EXPECT_NEAR(counts["small"], 6000, 250);
    EXPECT_NEAR(counts["i_small"], 6000, 250);
}

TEST(RandomUtils, IntegerWeightsBeyondThirtyTwoBitsAreSummedWithoutWrapping) {
    RandomUtils::ChangeSeed(5);
    // Three weights near the 32-bit limit: their sum needs 64 bits.
    const std::vector<std::pair<std::string, int>> weights{
        {"a", INT32_MAX}, {"zero", 0}, {"b", INT32_MAX}, {"c", INT32_MAX}};
    std::map<std::string, int> counts;
    // The total is 6442450941, beyond even an unsigned 32-bit integer. The three weights are
    // equal, so each key should get about 1000 of the 3000 draws.
    for (int i = 0; i < 3000; ++i) ++counts[RandomUtils::GetWeightedRandom(weights)];
    EXPECT_EQ(counts.count("zero"), 0u);
    EXPECT_NEAR(counts["a"], 1000, 150);
    EXPECT_NEAR(counts["b"], 1000, 150);
    EXPECT_NEAR(counts["c"], 1000, 150);
}

TEST(RandomUtils, ElementPopAndShuffle) {
    RandomUtils::ChangeSeed(2);
    const std::vector<int> empty;
    std::vector<int> emptyList;
    EXPECT_THROW(RandomUtils::Element(empty), Platform::IndexOutOfRangeException);
    EXPECT_THROW(RandomUtils::RandomElement(empty), Platform::IndexOutOfRangeException);
    EXPECT_THROW(RandomUtils::RandomPop(emptyList), Platform::IndexOutOfRangeException);

    std::vector<int> list{1, 2, 3, 4, 5};
    std::set<int> seen;
    // Popping until the list is empty must yield each of the five values once and shrink the list
    // by one each time.
    while (!list.empty()) {
        const auto before = list.size();
        const int v = RandomUtils::RandomPop(list);
        EXPECT_EQ(list.size(), before - 1);
        EXPECT_TRUE(seen.insert(v).second) << "popped twice: " << v;
    }
    EXPECT_EQ(seen.size(), 5u);

    // Shuffle leaves the shared generator alone: the seeded sequence goes on undisturbed.
    RandomUtils::ChangeSeed(4);
    // The first value after seed 4, taken without a shuffle in between.
    const float expected = RandomUtils::Float();
    RandomUtils::ChangeSeed(4);
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[i] = i;
    RandomUtils::Shuffle(many);
    EXPECT_EQ(RandomUtils::Float(), expected);
    // Sorting a copy and finding 0 to 49 again proves that the shuffle neither lost nor doubled an
    // element.
    auto sorted = many;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i) ASSERT_EQ(sorted[i], i);

    std::vector<int> none;
    std::vector<int> one{7};
    // Lists with no or one element have nothing to swap and must come back unchanged.
    RandomUtils::Shuffle(none);
    RandomUtils::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(Country, TableHoldsEveryCodeOnce) {
    const auto& all = Country::Countries();
    ASSERT_EQ(all.size(), 249u);
    EXPECT_EQ(all.front()->Iso31661Alpha2Code(), "AF");
    EXPECT_EQ(all.back()->Iso31661Alpha2Code(), "ZW");
    // The table holds pointers to the static members, not copies, so addresses can be compared.
    EXPECT_EQ(all.front(), &Country::Afghanistan);
    std::set<std::string> codes;
    for (const auto* c : all) {
        EXPECT_EQ(c->Iso31661Alpha2Code().size(), 2u);
        // insert reports false for a code already present, which would reveal a duplicate.
        EXPECT_TRUE(codes.insert(c->Iso31661Alpha2Code()).second) << c->Iso31661Alpha2Code();
    }
    EXPECT_EQ(Country::CongoDemocraticRepublicOfThe.Iso31661Alpha2Code(), "CD");
    // The two escaped bytes are the UTF-8 form of the letter Å; the escape ends at the l, which is
    // not a hex digit.
    EXPECT_EQ(Country::AlandIslands.Name(), "\xC3\x85land Islands");
    EXPECT_EQ(Country::UnitedStatesOfAmerica.Iso31661Alpha2Code(), "US");
    EXPECT_EQ(Country::Czechia.Name(), "Czechia");
    // A random code has to be one of those in the table.
    EXPECT_TRUE(codes.count(RandomUtils::CountryCode()));
}
