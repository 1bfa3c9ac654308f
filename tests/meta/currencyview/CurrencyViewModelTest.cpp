// Currency counters: the balance less the coins in the air, the recharge time and unlimited use.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "meta/currency/CurrencyExtensions.h"
#include "meta/currencyview/CurrencyViewModel.h"
#include "platform/engine/GameObject.h"
#include "tests/meta/MetaUIFixture.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/widgets/UiKit.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

namespace {

class CurrencyViewModelTest : public MetaUIFixture {
protected:
    // The component is added while the object is inactive, so that currencyId is already set when
    // activation initialises it. On an active object it would start up without an id.
    CurrencyViewModel* Counter(const std::string& currency) {
        Platform::GameObject* go = UiKit::Node(nullptr, "Counter_" + currency);
        go->SetActive(false);
        auto* counter = go->AddComponent<CurrencyViewModel>();
        counter->currencyId = currency;
        go->SetActive(true);  // initialises it
        return counter;
    }
};

TEST_F(CurrencyViewModelTest, ShownAmountsRoundHalvesToEvenAndSaturate) {
    // Halves go to the even neighbour: 10.5 shows 10 but 11.5 shows 12. A negative amount in
    // flight counts as zero, so 100 less -5 stays 100. Balances beyond 64 bits stop at the limits,
    // because converting such a double directly is undefined in C++.
    const struct {
        double balance, inFlight;
        std::int64_t shown;
    } cases[] = {{10.5, 0, 10},   {11.5, 0, 12},  {100, 40, 60},  {100, -5, 100},
                 {2.5, 0, 2},     {-3.5, 0, -4},  {1e30, 0, std::numeric_limits<std::int64_t>::max()},
                 {-1e30, 0, std::numeric_limits<std::int64_t>::min()}};
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyViewModel::ShownAmount(c.balance, c.inFlight), c.shown) << c.balance << " - " << c.inFlight;
}

TEST_F(CurrencyViewModelTest, CoinsInTheAirAreHeldBackUntilEachLands) {
    CurrencyExtensions::SetCurrency(meta(), "gold", 40);
    auto* counter = Counter("gold");
    EXPECT_EQ(counter->Amount, 40);

    // The coins are created before the balance grows and no frame runs in between, so the counter
    // cannot flash 140. From here on it shows the balance less what is in flight: 140 - 100 = 40,
    // and after the spend 125 - 100 = 25.
    auto entry = std::make_shared<RewardViewModel::RewardData>(100.0);
    FlyingObjectHelper::CreateFlyingObject({"gold", entry});
    CurrencyExtensions::AddCurrency(meta(), "gold", 100);
    Frames(1);
    EXPECT_EQ(counter->Amount, 40) << "paused coins count as in the air";

    // A spend while coins are out lowers the counter at once.
    CurrencyExtensions::SpendCurrency(meta(), "gold", 15);
    Frames(1);
    EXPECT_EQ(counter->Amount, 25);

    for (const auto& flight : *entry->flyingObjects) module->ResumeFlyingObject(flight);
    std::vector<std::int64_t> seen{counter->Amount};
    // The limit of 600 frames ends the loop even if a coin does not land; the check for 125 then
    // fails instead of the test hanging.
    for (int i = 0; i < 600 && module->HasFlyingObject(); ++i) {
        Frames(1);
        if (counter->Amount != seen.back()) seen.push_back(counter->Amount);
    }
    EXPECT_EQ(seen.back(), 125);
    // Several coins may land in the same frame, so a step can be 5, 10 or more; hence the
    // remainder is tested and not the step itself.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ((seen[i] - seen[i - 1]) % 5, 0) << "coins of 5";
    EXPECT_GE(seen.size(), 5u) << "the counter counted up as the coins landed";
}

TEST_F(CurrencyViewModelTest, RechargingCountersShowTheTimeAndUnlimitedUse) {
    MetaEntity* energy = Currency("energy");
    auto* counter = Counter("energy");
    EXPECT_EQ(counter->Time, "Full") << "no timer runs";
    // The first number is time already passed: 1800 - 30 leaves 1770 seconds, shown as 29:30.
    energy->AddCurrencyRecharge(30, 1800);
    Frames(1);
    EXPECT_EQ(counter->Time, "29:30");
    energy->RemoveCurrencyRecharge();
    Frames(1);
    EXPECT_EQ(counter->Time, "Full");

    EXPECT_FALSE(counter->IsInfinite);
    CurrencyExtensions::AddInfiniteCurrency(meta(), "energy", 90);
    Frames(1);
    EXPECT_TRUE(counter->IsInfinite);
    EXPECT_EQ(counter->InfiniteRemainingTime, "01:30");
    energy->RemoveInfiniteCurrency();
    Frames(1);
    EXPECT_FALSE(counter->IsInfinite);

    // Disabled: it stops listening and leaves no listener behind.
    counter->gameObject()->SetActive(false);
    // The counter registered its listeners on the currency's own entity, which outlives it, so
    // switching the counter off has to take them away again.
    EXPECT_FALSE(energy->hasCurrencyListener());
    EXPECT_FALSE(energy->hasCurrencyRechargeListener());
    EXPECT_FALSE(energy->hasInfiniteCurrencyListener());
}

TEST_F(CurrencyViewModelTest, ACounterOfAnUnknownCurrencyLogsAndStaysIdle) {
    ClearLog();
    auto* counter = Counter("ruby");
    EXPECT_TRUE(HasLog("Currency counter without a currency: \"ruby\"", Platform::LogType::Error));
    EXPECT_EQ(counter->Amount, 0);
    // Switching off must also work for a counter that found no entity to listen to.
    counter->gameObject()->SetActive(false);
}

}  // namespace
