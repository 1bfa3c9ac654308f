/*
 * Checks matchers as values and as tests on an entity. A matcher holds indices in three roles, all
 * of, any of and none of; equality and hash rest on those, while component names serve only the
 * text. The case table runs Matches against one entity that has Position and Name.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "EcsFixture.h"
#include "platform/ecs/EcsException.h"

using namespace EcsTest;

TEST(Matcher, EqualityAndHashIgnoreOrderDuplicatesAndNames) {
    Matcher a = Matcher::AllOf({2, 1, 2});
    Matcher b = Matcher::AllOf({1, 2});
    b.componentNames = {"x"};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_EQ(a.allOfIndices(), (std::vector<int>{1, 2}));

    // Same indices in different roles are different matchers.
    EXPECT_FALSE(Matcher::AllOf({1, 2}) == Matcher::AnyOf({1, 2}));
    EXPECT_FALSE(Matcher::AllOf({1}) == Matcher::AllOf({1}).NoneOf({2}));
    // The first and third elements are equal, so three inserts leave two entries.
    std::unordered_set<Matcher, MatcherHash> set{Matcher::AllOf({1}), Matcher::AnyOf({1}), Matcher::AllOf({1})};
    EXPECT_EQ(set.size(), 2u);
    // The union over the three roles, sorted: 3, 1 and 0 come out as 0, 1, 3.
    EXPECT_EQ(Matcher::AllOf({3}).AndAnyOf({1}).NoneOf({0}).indices(), (std::vector<int>{0, 1, 3}));
}

TEST(Matcher, MatchesAllAnyAndNoneOf) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    e->AddName("n");
    struct Case {
        Matcher matcher;
        bool matches;
    } cases[] = {
        {Matcher::AllOf({Index::Position}), true},
        {Matcher::AllOf({Index::Position, Index::Name}), true},
        {Matcher::AllOf({Index::Position, Index::Flag}), false},
        {Matcher::AnyOf({Index::Flag, Index::Name}), true},
        {Matcher::AnyOf({Index::Flag, Index::Tags}), false},
        {Matcher::AllOf({Index::Position}).NoneOf({Index::Flag}), true},
        {Matcher::AllOf({Index::Position}).NoneOf({Index::Name}), false},
        {Matcher::AllOf({Index::Position}).AndAnyOf({Index::Flag, Index::Tags}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.matcher.Matches(*e), c.matches) << c.matcher.ToString();
}

TEST(Matcher, BuiltFromSingleComponentMatchers) {
    Matcher m = Matcher::AllOf({PositionMatcher(), NameMatcher()});
    EXPECT_EQ(m, Matcher::AllOf({Index::Name, Index::Position}));
    EXPECT_EQ(m.ToString(), "AllOf(Name, Position)") << "names come from the matchers given";
    // No names were given here, so the indices are printed.
    EXPECT_EQ(Matcher::AnyOf({1, 3}).ToString(), "AnyOf(1, 3)");
    EXPECT_EQ(PositionMatcher().NoneOf({NameMatcher()}).ToString(), "AllOf(Position).NoneOf(Name)");

    try {
        // A matcher used as a building block stands for one component; one that names two is
        // refused, with its own text in the message.
        Matcher::AllOf({Matcher::AllOf({1, 2})});
        FAIL() << "a two-component matcher was accepted";
    } catch (const MatcherException& e) {
        EXPECT_EQ(e.Message(), "Cannot build a matcher from AllOf(1, 2): it names 2 components!");
    }
}
