#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class EngineLog : public TestSupport::EngineFixture {};

TEST_F(EngineLog, HooksReceiveTextStackAndLevel) {
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    Log::Exception(KeyNotFoundException("no key x"));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[1].text, "careful");
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[2].type, LogType::Error);
    EXPECT_EQ(lines[3].text, "KeyNotFoundException: no key x");
    EXPECT_EQ(lines[3].type, LogType::Exception);
    EXPECT_FALSE(lines[2].stack.empty());
}

TEST_F(EngineLog, UnhandledNamesTheTypeAndWhere) {
    try {
        throw InvalidCastException("wrong type");
    } catch (...) {
        Log::Unhandled(std::current_exception(), "Update");
    }
    try {
        throw 42;
    } catch (...) {
        Log::Unhandled(std::current_exception());
    }
    EXPECT_EQ(LogTexts(LogType::Exception),
              (std::vector<std::string>{"InvalidCastException: wrong type", "Exception: unknown exception"}));
    EXPECT_EQ(logLines()[0].stack.rfind("in Update\n", 0), 0u);
}

TEST_F(EngineLog, AHookThatLogsOrThrowsDoesNotRecurseOrBreakTheLog) {
    int calls = 0;
    const auto id = Log::AddHandler([&](const std::string&, const std::string&, LogType) {
        ++calls;
        Log::Error("from inside the hook");
        throw std::runtime_error("hook failed");
    });
    Log::Warning("outer");
    Log::RemoveHandler(id);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"outer"}));
}

TEST_F(EngineLog, IsSafeFromManyThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) Log::Warning("w");
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(CountLogs(LogType::Warning), 1000);
}

// A hook's owner may free itself right after removing the hook while another thread is still
// inside a call of it: removal waits for those calls, and no call starts after it.
TEST_F(EngineLog, RemovingAHookWaitsForItsRunningCallsOnOtherThreads) {
    struct Owner {
        std::atomic<bool> entered{false};
        std::atomic<int> finished{0};
    };
    auto owner = std::make_unique<Owner>();
    Owner* raw = owner.get();
    const auto id = Log::AddHandler([raw](const std::string& text, const std::string&, LogType) {
        if (text != "slow") return;
        raw->entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        raw->finished.fetch_add(1);
    });
    std::thread worker([] { Log::Info("slow"); });
    while (!raw->entered) std::this_thread::yield();
    Log::RemoveHandler(id);
    EXPECT_EQ(raw->finished.load(), 1);  // the running call ended before the removal returned
    owner.reset();
    worker.join();
    Log::Info("slow");  // no longer reaches the freed owner
}

TEST_F(EngineLog, AHookMayRemoveItselfWhileItRuns) {
    std::uint64_t id = 0;
    int calls = 0;
    id = Log::AddHandler([&](const std::string&, const std::string&, LogType) {
        ++calls;
        Log::RemoveHandler(id);
    });
    Log::Info("one");
    Log::Info("two");
    EXPECT_EQ(calls, 1);
}

// Hooks added and removed by short-lived owners while other threads log: every owner is gone
// only after its last call (the address sanitizer reports any call into a freed owner).
TEST_F(EngineLog, ShortLivedHookOwnersAndLoggingThreads) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 2; ++t)
        loggers.emplace_back([&stop] {
            while (!stop) Log::Warning("from a worker");
        });
    for (int i = 0; i < 300; ++i) {
        auto counter = std::make_unique<std::atomic<int>>(0);
        auto* raw = counter.get();
        const auto id = Log::AddHandler([raw](const std::string&, const std::string&, LogType) { raw->fetch_add(1); });
        std::this_thread::yield();
        Log::RemoveHandler(id);
        counter.reset();
    }
    stop = true;
    for (auto& t : loggers) t.join();
}

}  // namespace
