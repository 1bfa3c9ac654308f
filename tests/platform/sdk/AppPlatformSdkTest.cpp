// The app-platform stand-in completes its dependency check on a thread of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include "platform/sdk/AppPlatformSdk.h"
#include "tests/support/EngineFixture.h"

using Platform::Sdk::AppPlatformSdk;
using Platform::Sdk::DependencyStatus;

namespace {

class AppPlatformSdkTest : public TestSupport::EngineFixture {
protected:
    void TearDown() override {
        AppPlatformSdk::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(AppPlatformSdkTest, TheCheckCompletesOnAWorkerWithTheChosenStatus) {
    AppPlatformSdk::SetResult(DependencyStatus::UnavailableUpdating);
    std::thread::id worker;
    DependencyStatus seen = DependencyStatus::Available;
    AppPlatformSdk::CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        worker = std::this_thread::get_id();
        seen = status;
    });
    AppPlatformSdk::WaitForWorkers();
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(seen, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(AppPlatformSdk::CheckCount(), 1);
    EXPECT_STREQ(Platform::Sdk::ToString(seen), "UnavailableUpdating");
}

// The worker logs its result: an engine reset (a fixture's end) lets it finish first, so it
// never logs into hooks whose owners the reset tears down.
TEST_F(AppPlatformSdkTest, AnEngineResetWaitsForTheWorkers) {
    AppPlatformSdk::Hold(true);
    std::atomic<bool> done{false};
    AppPlatformSdk::CheckAndFixDependenciesAsync([&](DependencyStatus) { done = true; });
    Platform::Engine::Reset();
    EXPECT_TRUE(done.load());
    EXPECT_TRUE(HasLog("[AppPlatform] dependency check: Available", Platform::LogType::Log));
}

}  // namespace
