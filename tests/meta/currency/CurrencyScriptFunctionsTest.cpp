/*
 * Checks that currency grants written as script text reach both the balances and the data object
 * handed to the script. A fixture registers the two script functions and creates a gold entity
 * holding 10, then each test parses a text, executes its functions in order on one data object and
 * compares totals. Contexts are shared between tests, so they are reset before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/script/FunctionData.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/AddInfiniteCurrencyInfiniteZeltScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/core/OrderedMap.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

class CurrencyScriptFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Contexts::sharedInstance().Reset();
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ZeltScript::AddFunction<AddInfiniteCurrencyInfiniteZeltScriptFunction>("AddInfiniteCurrency");
        MetaEntity* gold = meta().CreateEntity();
        gold->AddUniqueId("gold");
        gold->AddCurrency(10);
    }
    void TearDown() override { Contexts::sharedInstance().Reset(); }
    static MetaContext& meta() { return *Contexts::sharedInstance().meta; }

    // Calls in one text share the same data object, which is why their return data adds up instead
    // of the last call winning.
    void Run(const std::string& text, FunctionData& data) {
        for (auto& function : ZeltScript::ParseFunctions(text)) function->Execute(data);
    }
};

TEST_F(CurrencyScriptFunctionsTest, GrantsAreSummedPerCurrencyAndSandboxGrantsNothing) {
    const std::string script = "#AddCurrency(currency: \"gold\", amount: 50) #AddCurrency(currency: \"gold\", amount: 25)";
    // The sandbox round has to come first: the entity is not rebuilt between rounds, so a sandbox
    // run after the real one would find 85 instead of 10. The bucket reports 50 + 25 = 75 in both
    // rounds.
    for (const bool sandbox : {true, false}) {
        FunctionData data;
        data.isSandbox = sandbox;
        Run(script, data);
        auto bucket = data.GetReturnData<Platform::OrderedMap<std::string, double>>("currencies");
        ASSERT_NE(bucket->Find("gold"), nullptr);
        EXPECT_EQ(*bucket->Find("gold"), 75.0);
        EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), sandbox ? 10.0 : 85.0) << "sandbox " << sandbox;
    }
}

TEST_F(CurrencyScriptFunctionsTest, UnlimitedUseTimeAccumulates) {
    FunctionData data;
    Run("#AddInfiniteCurrency(currency: \"gold\", time: 60) #AddInfiniteCurrency(currency: \"gold\", time: 60)", data);
    MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(meta(), "gold");
    ASSERT_TRUE(gold->hasInfiniteCurrency());
    // Two grants of 60 seconds extend each other to 120 instead of restarting the time, in the
    // component as well as in the returned bucket.
    EXPECT_EQ(gold->infiniteCurrency()->remainingTime, 120.0);
    using Seconds = Platform::OrderedMap<std::string, float>;
    EXPECT_EQ(*data.GetReturnData<Seconds>("infinite_currencies")->Find("gold"), 120.f);
}

}  // namespace
