/*
 * Checks in which order Event calls its handlers and how they are removed. Invoke works on the
 * handlers present when it began, so a handler may add or remove others without disturbing the
 * running call.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::Event;

namespace {
struct Listener {
    std::vector<std::string>* trace;
    void OnA() { trace->push_back("A"); }
    void OnB() { trace->push_back("B"); }
};
}  // namespace

TEST(Event, CallsInSubscriptionOrderOverASnapshot) {
    std::vector<std::string> trace;
    Event<> e;
    // Captured by reference, because the key exists only after the second Add below; it is set
    // before Invoke first reads it.
    Platform::DelegateKey second;
    e.Add([&] {
        trace.push_back("1");
        e.Remove(second);               // removed later in the snapshot: still called this time
        e.Add([&] { trace.push_back("late"); });  // added during dispatch: next time only
    });
    second = e.Add([&] { trace.push_back("2"); });
    e.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"1", "2"}));
    trace.clear();
    // This call adds a further "late" handler, which again stays silent until the next Invoke.
    e.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"1", "late"}));
}

TEST(Event, RemovesBoundMembersByIdentity) {
    std::vector<std::string> trace;
    Listener l{&trace};
    Event<> e;
    e.Add<&Listener::OnA>(&l);
    e.Add<&Listener::OnB>(&l);
    e.Add<&Listener::OnA>(&l);
    EXPECT_TRUE(e.Remove<&Listener::OnA>(&l));  // the last one added
    e.Invoke();
    // Removing the first A instead of the last would leave B before A.
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(e.Remove<&Listener::OnA>(&l));
    EXPECT_FALSE(e.Remove<&Listener::OnA>(&l));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, PassesArguments) {
    Event<int, const std::string&> e;
    int sum = 0;
    e += [&](int v, const std::string& s) { sum += v + static_cast<int>(s.size()); };
    e.Invoke(2, "abc");
    EXPECT_EQ(sum, 5);
}
