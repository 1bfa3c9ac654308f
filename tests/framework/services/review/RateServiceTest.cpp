// Review requests as routines on the hub, against the recording store stand-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/services/IMonoService.h"
#include "framework/services/review/RateService.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/sdk/ReviewManager.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using Platform::Sdk::ReviewManager;
using ::testing::ElementsAre;

namespace {

// Only routines are needed of the hub.
class RoutineHub : public Mono::IMonoService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
    void AddPauseListener(Mono::BoolListener) override {}
    void RemovePauseListener(const Mono::BoolListener&) override {}
    void AddFocusListener(Mono::BoolListener) override {}
    void RemoveFocusListener(const Mono::BoolListener&) override {}
    void AddUpdateListener(Mono::Listener) override {}
    void RemoveUpdateListener(const Mono::Listener&) override {}
    void AddFixedUpdateListener(Mono::Listener) override {}
    void RemoveFixedUpdateListener(const Mono::Listener&) override {}
    void AddApplicationQuitListener(Mono::Listener) override {}
    void RemoveApplicationQuitListener(const Mono::Listener&) override {}
    // Routines go to the real runner, so they advance with `StepFrames` and show up in
    // `RoutineRunner::Count()`. The counter rises before the start, once per call, whatever
    // becomes of the routine.
    Platform::RoutineHandle AttachCoroutine(Platform::Routine routine) override {
        ++attached;
        return Platform::RoutineRunner::Start(std::move(routine));
    }
    void KillCoroutine(const Platform::RoutineHandle& handle) override { Platform::RoutineRunner::Stop(handle); }
    // Both delayed calls drop their action, so code that relies on one would never be called back
    // under this hub.
    void DelayedCall(float, Mono::Action) override {}
    void DelayedCallByFrame(float, Mono::Action) override {}
    int attached = 0;
};

class RateServiceTest : public TestSupport::EngineFixture {
protected:
    // `ReviewManager` keeps its call list and settings in static state, so it is cleared before
    // each test. Otherwise a pending or failing setup from one test would carry into the next.
    void SetUp() override {
        EngineFixture::SetUp();
        ReviewManager::Reset();
    }
    void TearDown() override {
        ReviewManager::Reset();
        EngineFixture::TearDown();
    }
    // The hub must stay declared before the service, which is constructed with a reference to it.
    // Members are built in declaration order and destroyed in reverse, so the hub outlives the
    // service.
    RoutineHub hub_;
    RateService service_{hub_};
};

TEST_F(RateServiceTest, ARequestWaitsForTheStoreThenLaunchesTheFlow) {
    // Store operations now stay pending until `CompletePending`, which lets the test stop between
    // the request and the launch.
    ReviewManager::SetCompleteAtOnce(false);
    service_.OnInit();
    service_.RequestReview();
    // Both calls are recorded before any frame is stepped.
    EXPECT_THAT(ReviewManager::CallNames(), ElementsAre("Create", "RequestReviewFlow"));
    StepFrames(3);
    EXPECT_EQ(ReviewManager::Calls().size(), 2u) << "nothing launches before the request completes";
    // This completes the request only. The launch that follows becomes a pending operation of its
    // own and needs the second `CompletePending` below before the routine can end.
    ReviewManager::CompletePending();
    StepFrames(2);
    EXPECT_THAT(ReviewManager::CallNames(), ElementsAre("Create", "RequestReviewFlow", "LaunchReviewFlow"));
    EXPECT_EQ(Platform::RoutineRunner::Count(), 1u) << "still waiting for the launch";
    ReviewManager::CompletePending();
    StepFrames(2);
    EXPECT_EQ(Platform::RoutineRunner::Count(), 0u);
}

TEST_F(RateServiceTest, AFailedRequestEndsSilentlyAndTwoRequestsRunIndependently) {
    // The error makes the routine stop after the request: no launch is recorded and no error is
    // logged. `OnInit` is not called in this test, so `RequestReview` has to work without it.
    ReviewManager::SetRequestError(2);
    service_.RequestReview();
    StepFrames(2);
    EXPECT_THAT(ReviewManager::CallNames(), ElementsAre("Create", "RequestReviewFlow"));
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 0);

    // This clears the error and the recorded calls, so the indices below start at 0 again. The
    // hub's counter is untouched, which is why it ends at 1 + 2 = 3.
    ReviewManager::Reset();
    service_.RequestReview();
    service_.RequestReview();
    StepFrames(3);
    EXPECT_EQ(hub_.attached, 3);
    // Both requests come before either launch because each routine waits for its own request while
    // the other one runs.
    EXPECT_THAT(ReviewManager::CallNames(), ElementsAre("Create", "RequestReviewFlow", "Create", "RequestReviewFlow",
                                                        "LaunchReviewFlow", "LaunchReviewFlow"));
    // Calls 0 to 3 are the two create and request pairs, so 4 and 5 are the launches. The
    // differing ids show that each routine launches with the info from its own request.
    EXPECT_EQ(ReviewManager::Calls()[4].infoId, 1);
    EXPECT_EQ(ReviewManager::Calls()[5].infoId, 2);
    EXPECT_EQ(Platform::RoutineRunner::Count(), 0u);
}

}  // namespace
