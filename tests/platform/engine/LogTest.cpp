#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
