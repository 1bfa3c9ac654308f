// Offers that change over time: made on start, counted down, refreshed on their cron schedule
// with their free purchases given back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/shop/InitializeShopProductsSystem.h"
#include "meta/shop/RefreshFreePurchaseSystem.h"
#include "meta/shop/RefreshingShopProductSystem.h"
#include "meta/shop/ShopExtensions.h"
#include "meta/shop/TimedShopProductTimeSystem.h"
#include "shell/services/ITimeService.h"
#include "tests/meta/shop/ShopFixture.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

namespace {

// Separates the two kinds of time: Now follows the wall clock that the fixture holds, while the
// frame time is whatever a test puts in delta. Moving one does not move the other.
class FixedDeltaTime : public ITimeService {
public:
    Platform::DateTime Now() override { return Platform::DateTime::UtcNow(); }
    float DeltaTime() override { return delta; }
    // Stays 0 until a test sets it, so passes made for other reasons do not use up the timed
    // offers.
    float delta = 0;
};

class ShopOfferSystemsTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The entries differ in what matters to the start: a duration, a refresh schedule with a
        // free purchase, neither of them, a trigger, and a duration on a product whose limit of 0
        // rules out buying it.
        Configure(R"json({
          "timed": {"ShopProductConfig": {"purchaseAmount": -1}, "TimedShopProductConfig": {"duration": 2}},
          "daily_free": {"ShopProductConfig": {"purchaseAmount": -1}, "TimedShopProductConfig": {"refreshCron": "0 0 * * *"},
                         "FreeShopProductConfig": {"amount": 1}},
          "plain": {"ShopProductConfig": {"purchaseAmount": -1}, "Tag": {"tags": "deal"}},
          "triggered": {"ShopProductConfig": {"purchaseAmount": -1, "trigger": "#AddCurrency(currency: \"gold\", amount: 1)"},
                        "Tag": {"tags": "deal"}},
          "sold_out": {"ShopProductConfig": {"purchaseAmount": 0}, "TimedShopProductConfig": {"duration": 5}, "Tag": {"tags": "deal"}}
        })json");
        initialize = std::make_unique<InitializeShopProductsSystem>(Contexts::sharedInstance());
        countdown = std::make_unique<TimedShopProductTimeSystem>(Contexts::sharedInstance(), time);
        refreshing = std::make_unique<RefreshingShopProductSystem>(Contexts::sharedInstance());
        freeRefresh = std::make_unique<RefreshFreePurchaseSystem>(Contexts::sharedInstance());
        // The trigger of "triggered" only grants gold and returns no entity, which makes
        // Initialize throw. The text is kept for a test to check, and the set-up goes on so that
        // the other offers can still be used.
        try {
            initialize->Initialize();
        } catch (const std::exception& e) {
            triggerError = e.what();
        }
        countdown->Initialize();
        refreshing->Initialize();
        freeRefresh->Initialize();
        // Only the initializer runs here. The countdown has not executed yet, so tests start with
        // the full duration of 2.
        initialize->Execute();
    }
    // The order matters: freeRefresh comes after refreshing so that a refresh completed in this
    // pass gives its free purchase back in the same pass.
    void Pass() {
        initialize->Execute();
        countdown->Execute();
        refreshing->Execute();
        freeRefresh->Execute();
    }
    static MetaEntity* offer(const char* id) { return ContextsExtensions::GetEntityWithUniqueId(meta(), id); }

    std::string triggerError;
    // Declared before the systems because members are destroyed in reverse order, so it outlives
    // the countdown that was constructed with it.
    FixedDeltaTime time;
    std::unique_ptr<InitializeShopProductsSystem> initialize;
    std::unique_ptr<TimedShopProductTimeSystem> countdown;
    std::unique_ptr<RefreshingShopProductSystem> refreshing;
    std::unique_ptr<RefreshFreePurchaseSystem> freeRefresh;
};

// "plain" can be bought but has neither a timer nor free purchases, so it gets no entity and is
// still visible. "sold_out" has a timer, but its limit of 0 keeps it from getting an entity and
// from being visible.
TEST_F(ShopOfferSystemsTest, StartMakesOneEntityPerPurchasableTimedOffer) {
    EXPECT_EQ(offer("plain"), nullptr);
    EXPECT_EQ(offer("sold_out"), nullptr);
    ASSERT_NE(offer("timed"), nullptr);
    EXPECT_EQ(offer("timed")->timedShopProduct()->remainingTime, 2);
    EXPECT_FALSE(offer("timed")->hasRefreshingShopProduct());
    MetaEntity* daily = offer("daily_free");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->refreshingShopProduct()->nextRefreshDate.ToIsoString(), "2024-03-11T00:00:00Z");
    // The clock stands at 15:20 and the schedule fires at midnight, which leaves 8 hours 40
    // minutes, or 31200 seconds.
    EXPECT_DOUBLE_EQ(daily->refreshingShopProduct()->checkTimer, 8 * 3600 + 40 * 60);
    EXPECT_EQ(daily->freePurchaseCounter()->value, 1);
    EXPECT_TRUE(ShopExtensions::IsProductVisible("timed"));
    EXPECT_TRUE(ShopExtensions::IsProductVisible("plain"));
    EXPECT_FALSE(ShopExtensions::IsProductVisible("sold_out"));
}

TEST_F(ShopOfferSystemsTest, ActiveProductsOfATagAreThePurchasableOnesWithTheirTriggersOnOffer) {
    // A trigger must answer with the Meta entity it made; a grant is not one.
    EXPECT_FALSE(triggerError.empty());
    auto ids = [] {
        std::vector<std::string> out;
        for (ConfigEntity* cfg : ShopExtensions::GetActiveProducts("deal")) out.push_back(cfg->uniqueId()->id);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"plain"}));
    // Takes the place of the entity a working trigger would have made. Once it exists, the
    // triggered product counts as active. "sold_out" has the same tag but stays out because of its
    // limit.
    productEntity("triggered");
    EXPECT_EQ(ids(), (std::vector<std::string>{"plain", "triggered"}));
}

// The duration runs 2, 0.5, 0 and then just below 0. The first two steps, 1.5 and 0.5, are exact
// in binary floating point, so the third value is truly 0 and tests the boundary itself.
TEST_F(ShopOfferSystemsTest, ATimedOfferEndsOnlyBelowZero) {
    time.delta = 1.5f;
    Pass();
    EXPECT_FLOAT_EQ(offer("timed")->timedShopProduct()->remainingTime, 0.5f);
    time.delta = 0.5f;
    Pass();
    ASSERT_NE(offer("timed"), nullptr) << "exactly 0 stays";
    time.delta = 0.01f;
    Pass();
    EXPECT_EQ(offer("timed"), nullptr);
    EXPECT_FALSE(ShopExtensions::IsProductVisible("timed"));
}

TEST_F(ShopOfferSystemsTest, ARefreshAfterItsInstantMovesToTheNextAndGivesTheFreePurchaseBack) {
    MetaEntity* daily = offer("daily_free");
    // Spends the free purchase by hand, so a later value of 1 can only come from the refresh.
    daily->ReplaceFreePurchaseCounter(0);

    // Asked to re-check before the instant: only the countdown is re-timed.
    wallClock->Advance(Platform::TimeSpan(1, 0, 0));
    // No offline seconds are added, but the call still makes the next pass work out the timer
    // again. The clock now reads 16:20, so 7 hours 40 minutes remain; without the call the timer
    // would still hold 31200, as delta is 0.
    ShopExtensions::AddOfflineTime(0);
    Pass();
    EXPECT_FALSE(daily->isShopProductRefreshCompleted());
    EXPECT_EQ(daily->freePurchaseCounter()->value, 0);
    EXPECT_NEAR(daily->refreshingShopProduct()->checkTimer, 7 * 3600 + 40 * 60, 1e-6);

    // The countdown ran out after midnight.
    wallClock->SetUtcNowTicks(Platform::DateTime(2024, 3, 11, 0, 0, 30).Ticks());
    // Set by hand, because a delta of 0 never runs the timer down. At 30 seconds past midnight the
    // next instant is 86400 - 30 = 86370 seconds away.
    daily->refreshingShopProduct()->checkTimer = 0;
    Pass();
    EXPECT_EQ(daily->refreshingShopProduct()->nextRefreshDate.ToIsoString(), "2024-03-12T00:00:00Z");
    EXPECT_NEAR(daily->refreshingShopProduct()->checkTimer, 24 * 3600 - 30, 1e-6);
    EXPECT_EQ(daily->freePurchaseCounter()->value, 1);
    // Both marks must be gone by the end of the pass, otherwise a later pass could take them for a
    // new refresh.
    EXPECT_FALSE(daily->isShopProductRefreshCompleted());
    EXPECT_FALSE(daily->isRefreshShopProduct());
}

}  // namespace
