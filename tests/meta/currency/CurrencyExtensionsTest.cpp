// The ledger over the game's own currency configuration, with the analytics it sends.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/script/FunctionData.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "tests/meta/MetaGameFixture.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/PlayerMetricsData.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The helpers read the entity and the metrics afresh on each call, so a test can compare them
// before and after an operation.
class CurrencyExtensionsTest : public MetaGameFixture {
protected:
    // The component may be absent, as it is before the first spend, and that reads as 0. The id
    // must be a configured currency, because the entity pointer is used without a test.
    static double Removed(const std::string& id) {
        MetaEntity* e = Currency(id);
        return e->hasCurrencyRemoved() ? e->currencyRemoved()->amount : 0.0;
    }
    // This is a running total, not the last amount: adding 2.9 and then 1 reads 3.9.
    static double Added(const std::string& id) {
        MetaEntity* e = Currency(id);
        return e->hasCurrencyAdded() ? e->currencyAdded()->amount : 0.0;
    }
    static PlayerMetricsData& Metrics() { return *meta().playerMetrics()->data; }
};

TEST_F(CurrencyExtensionsTest, UnlimitedUseMakesEverythingAffordableAndSpendsNothing) {
    // With a balance of zero, only the unlimited use can make the large amount affordable.
    CurrencyExtensions::SetCurrency(meta(), "energy", 0);
    CurrencyExtensions::AddInfiniteCurrency(meta(), "energy", 60);
    EXPECT_TRUE(CurrencyExtensions::CanAfford(meta(), "energy", 1e9));

    // False means that nothing was taken from the balance, not that the purchase was unaffordable:
    // CanAfford has just said yes.
    EXPECT_FALSE(CurrencyExtensions::SpendCurrency(meta(), "energy", 3, CurrencyEventData{"shop", "p"}));
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 0.0);
    EXPECT_EQ(Removed("energy"), 3.0) << "the spend still counts toward the spent total";
    EXPECT_TRUE(Events("econ_spend").empty());

    // Adding is not changed by unlimited use.
    CurrencyExtensions::AddCurrency(meta(), "energy", 2);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 2.0);
}

TEST_F(CurrencyExtensionsTest, AddReportsTheTruncatedAmountAndKeepsTheFraction) {
    // The starting balance comes from the configuration, so the test compares against it and not
    // against a fixed number.
    const double before = CurrencyExtensions::GetCurrency(meta(), "gold");
    CurrencyExtensions::AddCurrency(meta(), "gold", 2.9, CurrencyEventData{"shop", "bundle_1"});
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), before + 2.9);
    EXPECT_DOUBLE_EQ(Added("gold"), 2.9);
    EXPECT_DOUBLE_EQ(Metrics().totalGoldCollected, 2.9);
    const auto earned = Events("econ_earn");
    ASSERT_EQ(earned.size(), 1u);
    // Just the reported amount is cut to a whole number: 2.9 is sent as 2, while the balance, the
    // total and the metrics keep the fraction.
    EXPECT_EQ(earned[0].parameters, "{currency : gold}, {type : shop}, {item_id : bundle_1}, {amount : 2}");

    // Without event data: the balance, the total and the gold metrics move, nothing is sent.
    CurrencyExtensions::AddCurrency(meta(), "gold", 1);
    EXPECT_DOUBLE_EQ(Metrics().totalGoldCollected, 3.9);
    EXPECT_DOUBLE_EQ(Added("gold"), 3.9);
    EXPECT_EQ(Events("econ_earn").size(), 1u);

    // Other currencies leave the gold metrics alone.
    CurrencyExtensions::AddCurrency(meta(), "diamond", 5, CurrencyEventData{"shop", "x"});
    EXPECT_DOUBLE_EQ(Metrics().totalGoldCollected, 3.9);
}

TEST_F(CurrencyExtensionsTest, SpendIsNotTestedAndCanDriveTheBalanceNegative) {
    CurrencyExtensions::SetCurrency(meta(), "gold", 10);
    EXPECT_TRUE(CurrencyExtensions::CanAfford(meta(), "gold", 10));
    // An exact match is affordable, and the fraction counts: 10 covers 10 but not 10.5.
    EXPECT_FALSE(CurrencyExtensions::CanAfford(meta(), "gold", 10.5));
    // Spending does not check the balance, so callers that care must ask CanAfford first. Here 10
    // less 25.7 leaves -15.7, the call returns true and the event carries 25.
    EXPECT_TRUE(CurrencyExtensions::SpendCurrency(meta(), "gold", 25.7, CurrencyEventData{"shop", "p1"}));
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), -15.7);
    EXPECT_FALSE(CurrencyExtensions::CanAfford(meta(), "gold", 1));
    EXPECT_DOUBLE_EQ(Metrics().totalGoldSpent, 25.7);
    EXPECT_DOUBLE_EQ(Removed("gold"), 25.7);
    const auto spent = Events("econ_spend");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].parameters, "{currency : gold}, {type : shop}, {item_id : p1}, {amount : 25}");
    // SetCurrency touches nothing else.
    EXPECT_DOUBLE_EQ(Metrics().totalGoldCollected, 0.0);
    EXPECT_EQ(Added("gold"), 0.0);
}

TEST_F(CurrencyExtensionsTest, AnUnknownCurrencyLogsAndChangesNothing) {
    // Comparing the entity count shows that an unknown id does not create a currency on the way.
    const auto entitiesBefore = meta().GetEntities().size();
    ClearLog();
    EXPECT_FALSE(CurrencyExtensions::CanAfford(meta(), "ruby", 0));
    EXPECT_FALSE(CurrencyExtensions::SpendCurrency(meta(), "ruby", 1, CurrencyEventData{"shop", "p"}));
    CurrencyExtensions::AddCurrency(meta(), "ruby", 1, CurrencyEventData{"shop", "p"});
    CurrencyExtensions::AddInfiniteCurrency(meta(), "ruby", 5);
    CurrencyExtensions::SetCurrency(meta(), "ruby", 5);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "ruby"), 0.0);
    // Six calls follow ClearLog, reads included, and each logs one error.
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 6);
    EXPECT_TRUE(HasLog("Currency not found: \"ruby\"", Platform::LogType::Error));
    EXPECT_EQ(meta().GetEntities().size(), entitiesBefore);
    EXPECT_TRUE(Events().empty());
}

TEST_F(CurrencyExtensionsTest, ToInt32sTruncateAndSaturate) {
    // A plain cast of an out-of-range double to int is undefined, so the conversion must clamp.
    // 2147483647.9 ends at the largest int, 1e12 does too, and NaN becomes 0.
    const struct {
        double amount;
        int expected;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {0.0, 0},
                 {2147483647.9, std::numeric_limits<int>::max()},
                 {1e12, std::numeric_limits<int>::max()},
                 {-1e12, std::numeric_limits<int>::min()},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
                 {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(CurrencyExtensions::ToInt32(c.amount), c.expected) << c.amount;

    CurrencyExtensions::AddCurrency(meta(), "gold", 1e12, CurrencyEventData{"shop", "big"});
    // The clamp reaches the event: 1e12 is reported as 2147483647.
    EXPECT_THAT(Events("econ_earn").at(0).parameters, HasSubstr("{amount : 2147483647}"));
}

TEST_F(CurrencyExtensionsTest, ConsoleOperationsReportAsConsoleAdds) {
    CurrencyExtensions::SetCurrency(meta(), "gold", 0);
    CurrencyExtensions::AddCurrencyCommand("gold", 40);
    CurrencyExtensions::RemoveCurrencyCommand("gold", 100);  // no affordability test
    CurrencyExtensions::InfiniteCurrencyCommand("energy", 30);
    // A second grant extends the first: 30 and 30 leave 60 remaining.
    CurrencyExtensions::InfiniteCurrencyCommand("energy", 30);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), -60.0);
    EXPECT_EQ(Currency("energy")->infiniteCurrency()->remainingTime, 60.0);
    const auto events = Events();
    // Four commands that change something give two events, because the unlimited grants send none.
    // The item id in both is the currency id itself.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "econ_earn");
    EXPECT_EQ(events[0].parameters, "{currency : gold}, {type : console_add}, {item_id : gold}, {amount : 40}");
    EXPECT_EQ(events[1].name, "econ_spend");
    EXPECT_EQ(events[1].parameters, "{currency : gold}, {type : console_add}, {item_id : gold}, {amount : 100}");

    // The filter matches inside the id, not just at its start. Empty text matches all ids, and the
    // matcher also fixes their order.
    EXPECT_THAT(CurrencyExtensions::CurrencyIdAutoComplete("key"), ElementsAre("normal_key", "golden_key"));
    EXPECT_THAT(CurrencyExtensions::CurrencyIdAutoComplete(""),
                ElementsAre("xp", "energy", "gold", "diamond", "star", "normal_key", "golden_key"));
    EXPECT_TRUE(CurrencyExtensions::CurrencyIdAutoComplete("Gold").empty()) << "ordinal comparison";
}

TEST_F(CurrencyExtensionsTest, ScriptGrantsReportTheContextSource) {
    using Zelt::Framework::Utils::ZeltScript::FunctionData;
    using Zelt::Framework::Utils::ZeltScript::ZeltScript;
    // The name has to be registered before the script that uses it is parsed.
    ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
    // The source of the call context becomes the event type, and an empty one is reported as
    // unknown.
    for (const std::string source : {"daily_reward", ""}) {
        FunctionData data;
        data.source = source;
        for (auto& function : ZeltScript::ParseFunctions("#AddCurrency(currency: \"gold\", amount: 7)"))
            function->Execute(data);
    }
    const auto earned = Events("econ_earn");
    ASSERT_EQ(earned.size(), 2u);
    EXPECT_EQ(earned[0].parameters, "{currency : gold}, {type : daily_reward}, {item_id : gold}, {amount : 7}");
    EXPECT_EQ(earned[1].parameters, "{currency : gold}, {type : unknown}, {item_id : gold}, {amount : 7}");
}

// An amount that is not finite (or one that would take a balance or total past any number) is
// refused with an error naming the currency; balances, totals, metrics and analytics stay as they were.
TEST_F(CurrencyExtensionsTest, AnAmountThatIsNotFiniteChangesNothing) {
    constexpr double huge = std::numeric_limits<double>::max();
    CurrencyExtensions::AddCurrency(meta(), "gold", 10);
    const double gold = CurrencyExtensions::GetCurrency(meta(), "gold");
    const double added = Added("gold");
    // The two infinities are tried beside NaN because they would pass different tests: NaN fails
    // every ordered comparison, while negative infinity compares below any limit.
    for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        SCOPED_TRACE(bad);
        // Clearing the log for each value keeps the count of five, one per call below, from adding
        // up over the rounds.
        ClearLog();
        CurrencyExtensions::AddCurrency(meta(), "gold", bad, CurrencyEventData{"shop", "p"});
        EXPECT_FALSE(CurrencyExtensions::SpendCurrency(meta(), "gold", bad, CurrencyEventData{"shop", "p"}));
        CurrencyExtensions::SetCurrency(meta(), "gold", bad);
        // The narrowing to float keeps NaN and the infinities, so the bad value still reaches the
        // call.
        CurrencyExtensions::AddInfiniteCurrency(meta(), "gold", static_cast<float>(bad));
        EXPECT_FALSE(CurrencyExtensions::SpendCurrency(meta(), "diamond", bad)) << "returned true for a NaN spend";
        EXPECT_EQ(LogTexts(Platform::LogType::Error).size(), 5u);
        EXPECT_TRUE(HasLog("\"gold\" refused", Platform::LogType::Error));
        EXPECT_TRUE(HasLog("\"diamond\" refused", Platform::LogType::Error));
        EXPECT_FALSE(HasLog("econ_")) << "no analytics for a refused change";
    }
    CurrencyExtensions::AddCurrency(meta(), "gold", huge);
    // The first huge amount is accepted. The second would overflow the sum to infinity even though
    // the amount itself is finite, so the result has to be checked as well as the input.
    CurrencyExtensions::AddCurrency(meta(), "gold", huge);  // would be infinite
    // At this magnitude the small starting balance is lost in rounding, so the sum is still the
    // largest double and the expected value stays finite.
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), gold + huge);
    EXPECT_DOUBLE_EQ(Metrics().totalGoldCollected, 10 + huge);
    EXPECT_TRUE(std::isfinite(Added("gold")));
    // The total did grow, by the 10 counted earlier not at all but by the first huge amount, so
    // just the overflowing add was refused.
    EXPECT_GT(Added("gold"), added);
    EXPECT_EQ(Removed("gold"), 0.0);
    EXPECT_EQ(Metrics().totalGoldSpent, 0.0);
    // The refused unlimited grants must not leave a component behind, since its mere presence
    // could be taken for unlimited use.
    EXPECT_FALSE(Currency("gold")->hasInfiniteCurrency());
}

}  // namespace
