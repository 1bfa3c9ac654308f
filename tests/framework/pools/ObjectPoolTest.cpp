/*
 * Checks the generic pool: a stack of spares with a factory for when it is empty and an optional
 * reset action. Reset runs when an object is given back, not when it is created or handed out.
 */
#include "framework/pools/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Zelt::Framework::Utils::ObjectPool;

TEST(ObjectPool, LastPooledFirstOutThenNew) {
    int created = 0;
    std::vector<std::string> resets;
    ObjectPool<std::shared_ptr<std::string>> pool(
        [&] { return std::make_shared<std::string>("new" + std::to_string(++created)); },
        [&](std::shared_ptr<std::string>& s) { resets.push_back(*s); });
    // Made outside the factory: the pool accepts objects it did not create.
    auto a = std::make_shared<std::string>("a");
    auto b = std::make_shared<std::string>("b");
    pool.Pool(a);
    pool.Pool(b);
    EXPECT_EQ(resets, (std::vector<std::string>{"a", "b"}));
    // Compares shared pointers, so it must be the same object and not just equal text.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(*pool.Get(), "new1");
    EXPECT_EQ(resets.size(), 2u);  // nothing is reset on the way out
}

TEST(ObjectPool, WarmCreatesWithoutResetAndNoResetIsFine) {
    int created = 0;
    int resets = 0;
    ObjectPool<int> pool([&] { return ++created; }, [&](int&) { ++resets; });
    pool.Warm(3);
    pool.Warm(0);
    // Zero and negative counts create nothing.
    pool.Warm(-2);
    EXPECT_EQ(created, 3);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(pool.CountInactive(), 3u);
    // Warm made 1, 2 and 3 in turn, and the last one stored comes out first.
    EXPECT_EQ(pool.Get(), 3);

    ObjectPool<int> plain([] { return 7; });
    plain.Pool(1);
    plain.Pool(1);  // no check against giving the same object back twice
    EXPECT_EQ(plain.CountInactive(), 2u);
}

TEST(ObjectPool, GetUsableDropsUnusableSpares) {
    int created = 0;
    ObjectPool<int> pool([&] { return 100 + ++created; });
    pool.Pool(1);
    pool.Pool(-2);
    pool.Pool(-3);
    const auto positive = [](int v) { return v > 0; };
    EXPECT_EQ(pool.GetUsable(positive), 1);  // -3 and -2 dropped on the way
    EXPECT_EQ(pool.CountInactive(), 0u);
    // No spares are left, so the factory makes 100 + 1.
    EXPECT_EQ(pool.GetUsable(positive), 101);
}
