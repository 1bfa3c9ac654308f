// The review request: once per player, only after the sixteenth game.
#include <gtest/gtest.h>

#include <memory>

#include "framework/services/review/IRateService.h"
#include "shell/effects/RateHandlerService.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

namespace {

using namespace Zelt::Framework::Services;

// Checks when a review is asked for, using a counter in place of the real review service. A test
// puts player statistics into a world, calls TriggerRate and then checks the counter and the flag
// in the statistics, which is what blocks a second request. The service reads the statistics at
// the time of the call, so they may be set or changed after OnInit.
struct CountingRate : IRateService {
    int requests = 0;
    void RequestReview() override { ++requests; }
};

class RateHandlerServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rate.OnInit();
    }
    StatsData& Stats(int gameIndex, bool triggered = false) {
        auto stats = std::make_shared<StatsData>();
        stats->gameIndex = gameIndex;
        stats->isRateTriggered = triggered;
        contexts.meta->SetStats(stats);
        // The reference stays valid while the world holds these statistics, so a test can change
        // them after the service has seen them.
        return *stats;
    }

    Contexts contexts;
    CountingRate review;
    RateHandlerService rate{&review, &contexts};
};

TEST_F(RateHandlerServiceTest, AsksOnlyAboveTheFifteenthGame) {
    struct Case {
        int gameIndex;
        int requests;
    };
    // Index 15 asks nothing and 16 asks once. Fresh objects for each row keep an earlier request
    // from blocking a later one.
    for (const Case c : {Case{1, 0}, Case{15, 0}, Case{16, 1}, Case{40, 1}}) {
        CountingRate counting;
        Contexts world;
        RateHandlerService service(&counting, &world);
        service.OnInit();
        auto stats = std::make_shared<StatsData>();
        stats->gameIndex = c.gameIndex;
        world.meta->SetStats(stats);
        EXPECT_EQ(service.CanTriggerRate(), c.requests == 1) << c.gameIndex;
        service.TriggerRate();
        EXPECT_EQ(counting.requests, c.requests) << c.gameIndex;
        EXPECT_EQ(stats->isRateTriggered, c.requests == 1) << c.gameIndex;
    }
}

TEST_F(RateHandlerServiceTest, AsksOnceAndNeverAgain) {
    StatsData& stats = Stats(16);
    rate.TriggerRate();
    rate.TriggerRate();
    stats.gameIndex = 30;
    rate.TriggerRate();
    EXPECT_EQ(review.requests, 1);
    EXPECT_FALSE(rate.CanTriggerRate());
}

TEST_F(RateHandlerServiceTest, AlreadyAskedPlayerOrNoStatsAsksNothing) {
    EXPECT_FALSE(rate.CanTriggerRate());
    rate.TriggerRate();
    // Fifty games are well past the limit, so the flag alone holds the request back.
    Stats(50, true);
    rate.TriggerRate();
    EXPECT_EQ(review.requests, 0);
}

}  // namespace
