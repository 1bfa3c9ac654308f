/*
 * Checks that an object's members keep the order they were added in and are found by name,
 * whatever the object's size. One parameterized test builds objects of several sizes, then
 * overwrites, erases and copies; the others cover duplicate names in text, emplace on a present
 * name and the reading time of a wide object. The tests share only Key, which makes the member
 * names.
 */
#include "platform/json/JsonObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/json/Json.h"

using Platform::Json::Json;

namespace {

std::string Key(int i) { return "id_" + std::to_string(i); }

// Members are checked below and above the size at which the object starts its index.
class JsonObjectSizes : public ::testing::TestWithParam<int> {};

TEST_P(JsonObjectSizes, KeepsOrderAndFindsEveryMemberThroughAddsAndErases) {
    const int count = GetParam();
    Json object = Json::object();
    // Names go in from the highest number down, so the order added differs from the sorted one:
    // for 5, id_4 comes first and id_0 last.
    for (int i = count - 1; i >= 0; --i) object[Key(i)] = i;
    object[Key(0)] = -1;  // a set of a present member keeps its place
    ASSERT_EQ(object.size(), std::size_t(count));
    int expected = count - 1;
    for (const auto& [key, value] : object.items()) {
        EXPECT_EQ(key, Key(expected));
        --expected;
    }
    EXPECT_EQ(object.at(Key(0)), -1);
    EXPECT_FALSE(object.contains("missing"));

    // For size 1 this erases id_0 and leaves the object empty; for 5 it takes id_2 out of the
    // middle, and the members after it must still be found.
    object.erase(Key(count / 2));
    const Json copy = object;
    EXPECT_FALSE(copy.contains(Key(count / 2)));
    for (int i = 0; i < count; ++i) {
        if (i == count / 2) continue;
        ASSERT_TRUE(copy.contains(Key(i))) << Key(i);
        // id_0 holds -1 since the overwrite above, not its number.
        if (i != 0) {
            EXPECT_EQ(copy.at(Key(i)), i);
        }
    }
    EXPECT_EQ(copy.size(), std::size_t(count - 1));
    EXPECT_EQ(copy, object);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JsonObjectSizes, ::testing::Values(1, 5, 15, 16, 17, 40, 1000));

TEST(JsonObject, DuplicateMembersInTextKeepTheFirstPlaceAndTheLastValue) {
    const Json parsed = Platform::Json::Parse(R"({"b": 1, "a": 2, "b": 3})");
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed.begin().key(), "b");
    EXPECT_EQ(parsed.at("b"), 3);
    EXPECT_EQ(Platform::Json::Dump(parsed), R"({"b":3,"a":2})");
}

TEST(JsonObject, EmplaceDoesNotReplaceAPresentMember) {
    Json object = Json::object();
    for (int i = 0; i < 20; ++i) object.emplace(Key(i), i);
    const auto [at, added] = object.emplace(Key(7), 70);
    EXPECT_FALSE(added);
    EXPECT_EQ(*at, 7);
    EXPECT_EQ(object.size(), 20u);
}

// A wide object reads in time that grows with its member count, not with its square (a linear
// member search took minutes here).
TEST(JsonObject, WideObjectReadsQuickly) {
    std::string text = "{";
    constexpr int Members = 100000;
    for (int i = 0; i < Members; ++i) text += (i ? ",\"" : "\"") + Key(i) + "\":" + std::to_string(i);
    text += "}";
    // The clock starts after the text is built, so only the parse is timed.
    const auto start = std::chrono::steady_clock::now();
    const Json parsed = Platform::Json::Parse(text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(parsed.size(), std::size_t(Members));
    EXPECT_EQ(parsed.at(Key(Members - 1)), Members - 1);
    EXPECT_LT(seconds, 5.0);
}

}  // namespace
