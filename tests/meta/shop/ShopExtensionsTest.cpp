// Purchase limits, the choice of the price option, and the item chest's buckets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/script/FunctionData.h"
#include "meta/shop/GetItemChestRarityZSF.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/core/Exceptions.h"
#include "tests/meta/shop/ShopFixture.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::FunctionData;

// Takes everything from the shared fixture, so each test starts with zero currency balances and an
// empty purchase record.
class ShopExtensionsTest : public ShopFixture {};

// A limit of -1 means unlimited, yet the remaining count is still limit minus recorded: -1 - 5
// gives -6, so callers must not read a negative value as sold out. With a limit of 0 or more the
// count stops at 0, as with limit 3 and 4 recorded, which gives 0 and not -1.
TEST_F(ShopExtensionsTest, PurchaseLimitAgainstTheRecordedCount) {
    struct Case {
        int limit;
        int recorded;
        bool purchasable;
        int remaining;
    };
    const Case cases[] = {{-1, 5, true, -6}, {0, 0, false, 0}, {3, 3, false, 0}, {3, 1, true, 2}, {3, 0, true, 3}, {3, 4, false, 0}};
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets its own product id, because recorded purchases add up within one test
        // and would leak into the next case.
        const std::string id = "p" + std::to_string(n++);
        Configure(R"({")" + id + R"(": {"ShopProductConfig": {"purchaseAmount": )" + std::to_string(c.limit) + "}}}");
        RecordPurchases(id, c.recorded);
        // 99 is a value no case expects, so a call that left the output argument untouched would
        // fail the check below.
        int remaining = 99;
        EXPECT_EQ(ShopExtensions::CanPurchaseProduct(config(id), remaining), c.purchasable) << id;
        EXPECT_EQ(remaining, c.remaining) << id;
    }
}

// The result is a pair of purchase size and index into that size's options. With a size given,
// only the option is chosen; without one, the size to show first is chosen as well.
TEST_F(ShopExtensionsTest, PriceOptionPrefersAnAffordableSoftCurrency) {
    Configure(R"({
      "gold_diamond": {"CurrencyShopProductConfig": {"cost": ["1: 100+gold, 10+diamond"]}},
      "diamond_gold": {"CurrencyShopProductConfig": {"cost": ["1: 10+diamond, 100+gold"]}},
      "gold_energy":  {"CurrencyShopProductConfig": {"cost": ["1: 100+gold, 5+energy"]}},
      "sizes":        {"CurrencyShopProductConfig": {"cost": ["1: 50+gold", "5: 200+gold", "10: 350+gold, 40+diamond"]}},
      "plain":        {"ShopProductConfig": {"purchaseAmount": 1}}
    })");
    struct Case {
        const char* product;
        double gold;
        double diamond;
        double energy;
        std::pair<int, int> forSizeOne;
        std::pair<int, int> shownFirst;
    };
    // In "sizes", 60 gold pays for size 1 (50) but not for size 5 (200). The 40 diamonds of size
    // 10 are affordable too, but diamonds do not make that size win, so {1, 0} is shown. With 400
    // gold the 350 of size 10 fits and {10, 0} is shown. With 10 gold no gold option fits, and the
    // smallest size is the fallback.
    const Case cases[] = {
        {"gold_diamond", 100, 50, 0, {1, 0}, {1, 0}},
        // Too little gold: the last option is the fallback, diamond or not.
        {"gold_diamond", 99, 50, 0, {1, 1}, {1, 1}},
        {"diamond_gold", 99, 50, 0, {1, 1}, {1, 1}},
        {"diamond_gold", 100, 50, 0, {1, 1}, {1, 1}},
        // Scanned from the last option: the later affordable soft currency wins.
        {"gold_energy", 100, 0, 5, {1, 1}, {1, 1}},
        {"gold_energy", 100, 0, 4, {1, 0}, {1, 0}},
        {"sizes", 60, 100, 0, {1, 0}, {1, 0}},
        {"sizes", 400, 100, 0, {1, 0}, {10, 0}},
        {"sizes", 10, 100, 0, {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " gold " + std::to_string(c.gold));
        // All three balances are set for each case, since the currency entities live for the whole
        // test and would keep the previous case's amounts.
        SetBalance("gold", c.gold);
        SetBalance("diamond", c.diamond);
        SetBalance("energy", c.energy);
        EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(config(c.product), 1), c.forSizeOne);
        EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(config(c.product)), c.shownFirst);
    }
    // A product without a currency price answers {-1, -1} with or without a size. Asking for a
    // size the table lacks is different: "sizes" lists 1, 5 and 10, so 2 throws.
    EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(config("plain")), std::make_pair(-1, -1));
    EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(config("plain"), 1), std::make_pair(-1, -1));
    EXPECT_THROW(ShopExtensions::GetShopCurrencyCost(config("sizes"), 2), Platform::KeyNotFoundException);
}

TEST_F(ShopExtensionsTest, PriceOptionWithANegativeSmallestSizeIsNone) {
    Configure(R"({"odd": {"CurrencyShopProductConfig": {"cost": ["3: 999+gold"]}}})");
    // The reader refuses sizes below 1; a table that holds one all the same shows no price.
    CurrencyShopProductConfig::CostData price;
    price.currencyId = "gold";
    price.currencyAmount = 999;
    // Writes straight into the parsed table, beside the valid size 3. No balance covers 999 gold,
    // so the choice falls back to the smallest size, now -1. The answer must then be -1 for the
    // option too, not index 0 of the list stored here.
    config("odd").currencyShopProductConfig()->costMap->Set(
        -1, std::make_shared<std::vector<CurrencyShopProductConfig::CostData>>(1, price));
    EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(config("odd")), std::make_pair(-1, -1));
}

// The count is taken for the purchase about to happen, which is recorded + 1. After 9 purchases of
// chest_a the next is the 10th; both 10 and 5 divide it, and 5 wins because it is written later.
// After 2 the next is the 3rd, which neither divides, so -1 applies. The "0" key in chest_b must
// be passed over without being used as a divisor.
TEST_F(ShopExtensionsTest, ChestBucketIsTheLastKeyDividingTheNextPurchase) {
    Configure(R"({
      "chest_a": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "-1": ["1"], "10": ["1"], "5": ["1"]}}},
      "chest_b": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "-1": ["1"], "0": ["1"], "30": ["1"], "10": ["1"]}}}
    })");
    struct Case {
        const char* chest;
        int recorded;
        int bucket;
    };
    const Case cases[] = {{"chest_a", 9, 5}, {"chest_a", 4, 5}, {"chest_a", 2, -1}, {"chest_a", 19, 5}, {"chest_a", 0, -1},
                          {"chest_b", 29, 10}, {"chest_b", 9, 10}, {"chest_b", 10, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetItemChestRarityZSF::SelectBucket(*config(c.chest).itemChestConfig(), c.recorded), c.bucket)
            << c.chest << " after " << c.recorded;
}

TEST_F(ShopExtensionsTest, ChestDrawUsesTheProductsPurchaseCountAndRecordsTheDefinition) {
    // The raw string needs its own delimiter, because the script text contains a closing
    // parenthesis followed by a quote, which would end a plain one.
    Configure(R"json({
      "chest": {"ItemChestConfig": {"weights": {"rarities": ["Common", "Legendary"], "-1": ["1", "0"], "3": ["0", "1"]}}},
      "chest_product": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#GetItemChestRarity(definition: \"chest\")"}}
    })json");
    const auto& content = *config("chest_product").shopProductConfig()->contentFunctions;
    // Weights of 1 and 0 take the chance out of the draw. With nothing recorded, the 1st purchase
    // uses bucket -1 and can give only Common; with 2 recorded, the 3rd uses bucket 3 and can give
    // only Legendary.
    for (const auto& [recorded, rarity] : {std::pair{0, ItemRarity::Common}, std::pair{2, ItemRarity::Legendary}}) {
        // RecordPurchases adds to what is there, so only the difference to the wanted total is
        // passed: 0 in the first round, 2 in the second.
        RecordPurchases("chest_product", recorded - purchases("chest_product"));
        FunctionData data;
        data.item = "chest_product";
        EXPECT_EQ(*content[0]->Execute(data).As<std::shared_ptr<ItemRarity>>(), rarity) << "after " << recorded;
        EXPECT_EQ(data.returnData.Find("chest_definition")->As<std::string>(), "chest");
    }

    // Two purchases are on record by now, so the product's own count would give Legendary. Common
    // shows that without an item the draw does not use that count.
    FunctionData noItem;
    EXPECT_EQ(*content[0]->Execute(noItem).As<std::shared_ptr<ItemRarity>>(), ItemRarity::Common);
    EXPECT_TRUE(HasLog("GetItemChestRarity function data doesn't contain product id (FunctionData.item)."));
    EXPECT_EQ(noItem.returnData.Find("chest_definition"), nullptr);
}

}  // namespace
