/*
 * Checks a map that iterates in insertion order, looks entries up by key and reports misuse by
 * exception. Changing the set of keys during a loop makes the loop throw, while changing a value
 * in place is allowed.
 */
#include "platform/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::OrderedMap;

namespace {
// Reads the keys by iterating, so it tests the order of the iterators and not that of Keys().
std::vector<std::string> KeysOf(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}
}  // namespace

TEST(OrderedMap, IteratesInInsertionOrderAcrossRemovesAndReplaces) {
    OrderedMap<std::string, int> map;
    map.Add("zeta", 1);
    map.Add("alpha", 2);
    map.Add("mid", 3);
    map.Set("alpha", 20);  // replacing keeps the position
    EXPECT_TRUE(map.Remove("zeta"));
    map.Set("zeta", 4);  // re-added at the end
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"alpha", "mid", "zeta"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{20, 3, 4}));
    // Positions close up after a removal: "mid" was added third but now stands at index 1.
    EXPECT_EQ(map.ElementAt(1).first, "mid");
    EXPECT_THROW(map.ElementAt(3), Platform::IndexOutOfRangeException);
}

TEST(OrderedMap, DictionaryErrors) {
    OrderedMap<std::string, int> map{{"a", 1}};
    EXPECT_THROW(map.Add("a", 2), Platform::DuplicateKeyException);
    EXPECT_EQ(map.At("a"), 1);
    EXPECT_THROW(map.At("b"), Platform::KeyNotFoundException);
    EXPECT_THROW(map["b"], Platform::KeyNotFoundException);
    EXPECT_FALSE(map.ContainsKey("b"));  // a failed read adds nothing
    EXPECT_FALSE(map.Remove("b"));
    EXPECT_FALSE(map.TryAdd("a", 5));
    EXPECT_EQ(map.At("a"), 1);

    int out = -1;
    EXPECT_FALSE(map.TryGetValue("b", out));
    // A failed lookup leaves the output variable as it was.
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(map.TryGetValue("a", out));
    EXPECT_EQ(out, 1);
    EXPECT_EQ(map.Find("b"), nullptr);
    // Unlike the reads above, this inserts a default value for the missing key, which brings the
    // count to 2.
    EXPECT_EQ(map.GetOrAdd("b"), 0);
    EXPECT_EQ(map.Count(), 2u);
}

TEST(OrderedMap, ChangingTheKeySetWhileIteratingThrows) {
    OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
    // The body finishes its change first; the throw comes when the loop moves on. Both changes
    // therefore stay: from here on "b" is gone, and after the next check "d" is present.
    EXPECT_THROW(
        {
            for (const auto& entry : map)
                if (entry.first == "a") map.Remove("b");
        },
        Platform::CollectionModifiedException);
    EXPECT_THROW(
        {
            for (const auto& entry : map)
                if (entry.second == 1) map.Add("d", 4);
        },
        Platform::CollectionModifiedException);
    // Changing a value in place is not a change of the collection.
    for (auto& entry : map) entry.second *= 10;
    EXPECT_EQ(map.At("c"), 30);
}

TEST(OrderedMap, CopiesAreIndependentAndIndexed) {
    OrderedMap<int, std::string> a;
    // 7 and 100 have no common factor, so the 100 products give each key from 0 to 99 once and Add
    // meets no duplicate. Key 7 holds "1" and key 14 holds "2".
    for (int i = 0; i < 100; ++i) a.Add(i * 7 % 100, std::to_string(i));
    OrderedMap<int, std::string> b = a;
    // Removes the first entry, so lookups in b must still find the right entries after the rest
    // move up, while a keeps its own.
    b.Remove(0);
    b.At(7) = "changed";
    EXPECT_TRUE(a.ContainsKey(0));
    EXPECT_EQ(a.At(7), "1");
    EXPECT_EQ(b.At(7), "changed");
    EXPECT_EQ(b.Count(), 99u);
    EXPECT_EQ(a.Keys().front(), 0);
    EXPECT_EQ(b.Keys().front(), 7);

    OrderedMap<int, std::string> moved = std::move(b);
    EXPECT_EQ(moved.At(14), "2");
    EXPECT_EQ(b.Count(), 0u);  // NOLINT: a moved-from map is empty and usable
    b.Add(1, "x");
    EXPECT_EQ(b.At(1), "x");
}
