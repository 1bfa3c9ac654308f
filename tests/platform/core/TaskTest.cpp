/*
 * Checks that a task completes once, with a value or a failure, and that continuations run whether
 * they were added before or after completion.
 */
#include "platform/core/Task.h"

#include <gtest/gtest.h>

#include <string>

using Platform::Task;
using Platform::TaskCompletionSource;

TEST(Task, CompletesOnceWithAValueOrAFailure) {
    TaskCompletionSource<std::string> ok;
    Task<std::string> t = ok.GetTask();
    std::vector<std::string> seen;
    t.ContinueWith([&](const Task<std::string>& done) { seen.push_back("first:" + done.Result()); });
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_FALSE(t.IsCompletedFn()());
    EXPECT_THROW(t.Result(), Platform::InvalidOperationException);
    // Runs the waiting continuation within this call. The first outcome wins, and later attempts
    // return false without changing it.
    EXPECT_TRUE(ok.TrySetResult("v"));
    EXPECT_FALSE(ok.TrySetResult("again"));
    EXPECT_FALSE(ok.TrySetException(Platform::FormatException("late")));
    EXPECT_TRUE(t.IsCompletedFn()());
    EXPECT_EQ(t.Result(), "v");
    // The task is already complete, so this runs at once.
    t.ContinueWith([&](const Task<std::string>& done) { seen.push_back("later:" + done.Result()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"first:v", "later:v"}));

    TaskCompletionSource<int> bad;
    bad.TrySetException(Platform::FormatException("broken"));
    EXPECT_TRUE(bad.GetTask().IsFaulted());
    // Result rethrows the failure with its original type.
    EXPECT_THROW(bad.GetTask().Result(), Platform::FormatException);
}
