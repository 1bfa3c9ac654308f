// Reward summaries folded from executed reward scripts.
#include <gtest/gtest.h>

#include <string>

#include "framework/script/FunctionData.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/rewards/RewardHelper.h"
#include "tests/meta/MetaUIFixture.h"
#include "world/meta/MetaContext.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// Registers AddCurrency so that the reward scripts in these tests can be parsed. The tests either
// run a script into a FunctionData or fill its buckets by hand, and then fold it into a summary
// with GetRewardData.
class RewardHelperTest : public MetaUIFixture {
protected:
    void SetUp() override {
        MetaUIFixture::SetUp();
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
    }
    static void Run(const std::string& script, FunctionData& data) {
        // The script's calls run in order against the same data, so their results pile up there,
        // and running a second script into it would add to them.
        for (auto& function : ZeltScript::ParseFunctions(script)) function->Execute(data);
    }
};

TEST_F(RewardHelperTest, ASandboxedGrantIsSummedWithoutChangingTheBalance) {
    const double before = CurrencyExtensions::GetCurrency(meta(), "gold");
    FunctionData data;
    // Has to be set before the script runs, because the function looks at it while executing. In a
    // sandbox the grant is recorded in the data and the balance is left alone.
    data.isSandbox = true;
    Run("#AddCurrency(currency: \"gold\", amount: 60) #AddCurrency(currency: \"gold\", amount: 40)", data);
    auto summary = RewardHelper::GetRewardData(&data);
    ASSERT_TRUE(summary->currencies);
    ASSERT_NE(summary->currencies->Find("gold"), nullptr);
    // Find returns a pointer to the stored entry, itself a pointer, hence the two dereferences;
    // for an absent currency it returns null. The entry holds 60 + 40.
    EXPECT_EQ((*summary->currencies->Find("gold"))->amount, 100);
    EXPECT_EQ(summary->totalDict.At("gold"), 100);
    EXPECT_TRUE(summary->HasAnyReward());
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), before);
}

TEST_F(RewardHelperTest, FoldingTwoRunsSharesTheFirstEntryAndListsEachGrant) {
    FunctionData first, second;
    first.isSandbox = second.isSandbox = true;
    Run("#AddCurrency(currency: \"gold\", amount: 50)", first);
    Run("#AddCurrency(currency: \"gold\", amount: 50) #AddCurrency(currency: \"star\", amount: 3)", second);
    auto summary = RewardHelper::GetRewardData(&first);
    // Given an existing summary, the fold adds to it and returns that same object instead of
    // making a new one.
    EXPECT_EQ(RewardHelper::GetRewardData(&second, summary), summary);
    auto gold = *summary->currencies->Find("gold");
    EXPECT_EQ(gold->amount, 100);
    // The list has one entry per folded grant: gold from the first run, then gold and star from
    // the second.
    ASSERT_EQ(summary->allRewards->size(), 3u);
    // This entry is shared with the currency map, so it reads 100 after the second fold, while the
    // next one holds its own 50. Adding up the list would give 150 gold; the totals hold the right
    // 100.
    EXPECT_EQ((*summary->allRewards)[0].second, gold) << "the running sum is the same entry";
    EXPECT_EQ((*summary->allRewards)[1].first, "gold");
    EXPECT_EQ((*summary->allRewards)[1].second->amount, 50);
    EXPECT_EQ((*summary->allRewards)[2].first, "star");
    EXPECT_EQ(summary->totalDict.At("gold"), 100);
    EXPECT_EQ(summary->totalDict.At("star"), 3);
}

TEST_F(RewardHelperTest, ItemsPointsAndBlueprintsFoldByTheirOwnRules) {
    MetaEntity* item = meta().CreateEntity();
    FunctionData data;
    // A bucket is created on first request, so a fresh FunctionData can be filled directly. The
    // key and the bucket type must match those the fold reads.
    data.GetReturnData<RewardHelper::ItemBucket>(RewardHelper::ItemsKey)
        ->assign({{"sword", ItemRarity::Epic, item}, {"shield", ItemRarity::Rare, nullptr}});
    data.GetReturnData<RewardHelper::PointsBucket>(RewardHelper::TaskSetPointKey)->Set("set_a", 4);
    data.GetReturnData<RewardHelper::CurrencyBucket>(RewardHelper::CurrenciesKey)->Set("gold", 10);
    data.GetReturnData<RewardHelper::BlueprintBucket>(RewardHelper::RandomBlueprintsKey)->assign({"gold", "star"});
    auto summary = RewardHelper::GetRewardData(&data);

    ASSERT_EQ(summary->items->size(), 2u);
    EXPECT_EQ((*summary->items)[0].second->itemEntity, item);
    // An item that comes with an entity is not marked as having a rarity of its own; the one
    // without an entity is, and takes Rare from the bucket.
    EXPECT_FALSE((*summary->items)[0].second->HasRarity);
    EXPECT_TRUE((*summary->items)[1].second->HasRarity);
    EXPECT_EQ((*summary->items)[1].second->rarity, ItemRarity::Rare);
    EXPECT_EQ(summary->totalDict.At("sword"), 1);
    EXPECT_EQ(summary->taskSetPoints->At("set_a"), 4);
    // The blueprint list does not grant anything. It marks gold, which was granted 10, and passes
    // over star, which was not.
    EXPECT_TRUE((*summary->currencies->Find("gold"))->randomBlueprint);
    EXPECT_EQ(summary->currencies->Find("star"), nullptr) << "a blueprint names only granted currencies";
    // Order of the whole list: currencies, items, points.
    std::vector<std::string> order;
    for (const auto& [id, entry] : *summary->allRewards) order.push_back(id);
    // Points were put in before the currency, yet come last here: the order is set by the fold,
    // not by how the buckets were filled.
    EXPECT_EQ(order, (std::vector<std::string>{"gold", "sword", "shield", "set_a"}));

    // Points folded again replace the earlier ones.
    FunctionData again;
    again.GetReturnData<RewardHelper::PointsBucket>(RewardHelper::TaskSetPointKey)->Set("set_a", 9);
    RewardHelper::GetRewardData(&again, summary);
    // 9 and not 13, unlike currencies, whose amounts are added up.
    EXPECT_EQ(summary->taskSetPoints->At("set_a"), 9);
}

TEST_F(RewardHelperTest, OnlyCurrenciesAndItemsCountAsAReward) {
    FunctionData nothing;
    EXPECT_FALSE(RewardHelper::GetRewardData(&nothing)->HasAnyReward());
    FunctionData points;
    points.GetReturnData<RewardHelper::PointsBucket>(RewardHelper::TaskSetPointKey)->Set("set_a", 4);
    // Task set points are kept in the summary, but alone they do not make it a reward.
    EXPECT_FALSE(RewardHelper::GetRewardData(&points)->HasAnyReward());
    // Null data still yields a summary with an empty list, but its currency map is left unset, so
    // the map must be tested before it is read.
    auto empty = RewardHelper::GetRewardData(nullptr);
    ASSERT_TRUE(empty->allRewards);
    EXPECT_TRUE(empty->allRewards->empty());
    EXPECT_FALSE(empty->currencies);
}

}  // namespace
