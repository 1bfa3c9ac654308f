// App-platform readiness handed from the SDK's worker to the main thread, and the crash reporter:
// start keys, keys of log lines and exceptions, and only the first engine exception reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "framework/services/crash/AppPlatformService.h"
#include "framework/services/crash/CrashReportingService.h"
#include "framework/services/user/IUserService.h"
#include "platform/core/WallClock.h"
#include "platform/sdk/AppPlatformSdk.h"
#include "platform/sdk/CrashReporter.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using namespace Zelt::Framework::Services::Crash;
using Platform::DateTime;
using Platform::Sdk::AppPlatformSdk;
using Platform::Sdk::CrashReporter;
using Platform::Sdk::DependencyStatus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Checks how readiness travels from an SDK worker to the main thread and what the crash reporter
// records from then on. A test builds the platform service, builds the crash service on top of it,
// waits for the workers and then steps frames, because readiness shows only once a frame has run.
// The SDK and the reporter hold process-wide static state, so the fixture resets both before and
// after a test. The trimming of stack traces is a static function and is tested without the
// fixture.
class FixedUser : public User::IUserService {
public:
    bool IsNewInstall() override { return false; }
    std::string GetUserId() override {
        ++asked;
        return "user-7";
    }
    void SetUserId(const std::string&) override {}
    DateTime GetInstallTime() override { return {}; }
    int asked = 0;
};

class CrashReportingTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AppPlatformSdk::Reset();
        CrashReporter::Reset();
    }
    void TearDown() override {
        // The crash service was built from the platform service, so it is destroyed first, and
        // both are gone before the static state is reset.
        crash.reset();
        platform.reset();
        AppPlatformSdk::Reset();
        CrashReporter::Reset();
        EngineFixture::TearDown();
    }
    // Constructs both services and lets the SDK's worker finish, without a frame yet.
    void Make(DependencyStatus result = DependencyStatus::Available) {
        // The result must be in place before the service is constructed, because a worker may pick
        // it up from then on.
        AppPlatformSdk::SetResult(result);
        platform = std::make_unique<AppPlatformService>();
        crash = std::make_unique<CrashReportingService>(*platform, user);
        AppPlatformSdk::WaitForWorkers();
    }
    void MakeReady() {
        Make();
        StepFrames(1);
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
        ASSERT_TRUE(platform->isReady);
    }
    static int CountKey(const std::string& prefix) {
        int n = 0;
        // The history has an entry for each write of a key, while the map of custom keys shows
        // just the latest value. Comparing at position 0 counts entries that start with the
        // prefix, not those that merely contain it.
        for (const auto& entry : CrashReporter::KeyHistory())
            if (entry.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // The clock stands still at midnight with a zero zone offset, so a test can compute the same
    // millisecond value the services stored earlier.
    Platform::ScopedWallClock wall{std::make_shared<Platform::ManualWallClock>(
        DateTime(2026, 1, 1, 0, 0, 0).Ticks(), Platform::TimeSpan())};
    FixedUser user;
    // Members are destroyed in reverse order, so the user stub and the platform service outlive
    // the crash service that was given both.
    std::unique_ptr<AppPlatformService> platform;
    std::unique_ptr<CrashReportingService> crash;
};

TEST_F(CrashReportingTest, ReadinessFromTheWorkerHappensOnTheMainThreadAtTheNextFrame) {
    // Holding the worker makes the two frames below pass without a result every time, instead of
    // racing with it.
    AppPlatformSdk::Hold(true);
    platform = std::make_unique<AppPlatformService>();
    platform->OnInit();
    EXPECT_EQ(platform->GetStatus(), ServiceStatus::INITIALIZED);  // does not wait for the SDK
    std::vector<std::thread::id> calls;
    platform->AddOnReady(AppPlatformService::ReadyHandler([&](AppPlatformService* sender) {
        EXPECT_EQ(sender, platform.get());
        calls.push_back(std::this_thread::get_id());
    }));
    StepFrames(2);
    EXPECT_TRUE(calls.empty());

    AppPlatformSdk::Release();
    AppPlatformSdk::WaitForWorkers();
    EXPECT_FALSE(platform->isReady);  // the worker's result waits for the main thread
    StepFrames(1);
    EXPECT_TRUE(platform->isReady);
    EXPECT_NE(platform->app, nullptr);
    // One element equal to this thread's id proves two things: the handler ran once, and it did
    // not run on the worker.
    EXPECT_THAT(calls, ElementsAre(std::this_thread::get_id()));
    StepFrames(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CrashReportingTest, AHandlerAddedAfterReadinessIsCalledAtOnce) {
    MakeReady();
    int called = 0;
    // No frame is stepped after this, so the call has to come from inside AddOnReady.
    platform->AddOnReady(AppPlatformService::ReadyHandler([&](AppPlatformService*) { ++called; }));
    EXPECT_EQ(called, 1);
}

TEST_F(CrashReportingTest, UnavailableDependenciesAreLoggedAndNothingGetsReady) {
    Make(DependencyStatus::UnavailableMissing);
    StepFrames(3);
    EXPECT_FALSE(platform->isReady);
    EXPECT_TRUE(HasLog("UnavailableMissing", Platform::LogType::Error));
    EXPECT_TRUE(CrashReporter::KeyHistory().empty());
    // This exception is logged on the main thread, so the count stays at 0 because readiness never
    // came, not because of the thread.
    Platform::Log::Exception(std::runtime_error("ignored"));
    EXPECT_EQ(crash->noOfExceptions, 0);
}

TEST_F(CrashReportingTest, ReadinessSetsTheStartKeysAndLogsOnce) {
    MakeReady();
    const std::string millis = std::to_string(DateTime::UtcNow().ToUnixTimeMilliseconds());
    EXPECT_EQ(CrashReporter::CustomKeys().at("init_timestamp"), millis);
    EXPECT_EQ(CrashReporter::CustomKeys().at("user_id"), "user-7");
    EXPECT_EQ(CrashReporter::CustomKeys().at("last_timestamp"), millis);
    EXPECT_THAT(CrashReporter::LogLines(), ElementsAre("App initialized"));
    EXPECT_EQ(user.asked, 1);
}

TEST_F(CrashReportingTest, OnlyTheFirstEngineExceptionIsReportedButAllAreCounted) {
    MakeReady();
    // Error lines do not count: with this one and two exceptions the counter must read 2, not 3.
    Platform::Log::Error("an error is not an exception");
    Platform::Log::Exception(std::runtime_error("first boom"));
    Platform::Log::Exception(std::runtime_error("second boom"));
    EXPECT_EQ(crash->noOfExceptions, 2);
    EXPECT_EQ(CrashReporter::CustomKeys().at("numberOfExceptions"), "2");
    // The key is written at each exception, first 1 and then 2, so the history holds two entries.
    EXPECT_EQ(CountKey("numberOfExceptions="), 2);

    ASSERT_EQ(CrashReporter::Exceptions().size(), 1u);
    const auto& recorded = CrashReporter::Exceptions()[0];
    EXPECT_EQ(recorded.type, "CustomException");
    EXPECT_THAT(recorded.message, StartsWith("First exception in session.\nLog: "));
    EXPECT_THAT(recorded.message, HasSubstr("first boom"));
    EXPECT_THAT(recorded.message, HasSubstr(" | Stacktrace: "));
    ASSERT_EQ(CrashReporter::LogLines().size(), 2u);  // "App initialized" and the first exception
    EXPECT_THAT(CrashReporter::LogLines()[1], HasSubstr("first boom"));
    EXPECT_THAT(CrashReporter::LogLines()[1], HasSubstr("\nStacktrace: "));
}

TEST_F(CrashReportingTest, ExceptionsLoggedOnAWorkerThreadAreNotCounted) {
    MakeReady();
    // Joining first means the zero below shows the exception was ignored, not that it had yet to
    // arrive.
    std::thread([] { Platform::Log::Exception(std::runtime_error("worker boom")); }).join();
    EXPECT_EQ(crash->noOfExceptions, 0);
    EXPECT_TRUE(CrashReporter::Exceptions().empty());
}

TEST_F(CrashReportingTest, KeysOfALogLineOrExceptionBecomeCustomKeys) {
    MakeReady();
    ErrorKeys keys;
    keys.Add("level", 12);
    keys.Add("mode", "hard");
    crash->Log("hello", &keys);
    EXPECT_EQ(CrashReporter::CustomKeys().at("level"), "12");
    EXPECT_EQ(CrashReporter::CustomKeys().at("mode"), "hard");
    EXPECT_EQ(CrashReporter::LogLines().back(), "hello");

    ClearLog();
    crash->Exception(std::string("went wrong"), &keys);
    const auto errors = LogTexts(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("went wrong\nStackTrace:\n"));
    // An empty line follows the heading, then one key=value pair per line, with the number 12
    // turned into text.
    EXPECT_THAT(errors[0], HasSubstr("\nKeys:\n\nlevel=12\nmode=hard"));
    EXPECT_EQ(CrashReporter::Exceptions().back().message, "went wrong");

    // Null keys are accepted, and the heading is still logged with nothing required after it.
    crash->Exception(std::invalid_argument("bad arg"), nullptr);
    EXPECT_EQ(CrashReporter::Exceptions().back().message, "bad arg");
    EXPECT_THAT(LogTexts(Platform::LogType::Error).back(), HasSubstr("bad arg\nKeys:\n"));
}

TEST(CrashStackTrim, DropsTwoLinesThenOwnFramesAndBlanks) {
    struct Case {
        std::string stack;
        std::string trimmed;
    };
    // In the second case a and b go, then the blank line and the frame naming the service, which
    // leaves caller and main. In the carriage return case the result b, c fits the two characters
    // ending a line each: the two dropped lines are a and the empty one between them. A single
    // line leaves an empty text.
    const Case cases[] = {
        {"a\nb\nc\nd", "c\nd"},
        {"a\nb\n\nx(_ZN4Zelt21CrashReportingService9ExceptionEv+0x1)\ncaller\nmain", "caller\nmain"},
        {"a\nb\nCrashReportingService::Log\n\ncaller", "caller"},
        // Nothing after the service's own frames: only the first two lines go.
        {"a\nb\nCrashReportingService::Log\n", "CrashReportingService::Log\n"},
        {"a\r\nb\nc", "b\nc"},
        {"only", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CrashReportingService::TrimStackTrace(c.stack), c.trimmed) << c.stack;
}

}  // namespace
