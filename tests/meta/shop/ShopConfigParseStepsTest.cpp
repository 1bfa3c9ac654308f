// The shop's parse steps as the configuration reader runs them: derived fields, and malformed
// texts refused naming their entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/shop/ShopConfigParseSteps.h"
#include "platform/cron/CronExpression.h"
#include "shell/config/ConfigLoadException.h"
#include "shell/config/ConfigManager.h"
#include "tests/support/EngineFixture.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// Feeds JSON to the configuration reader with the shop's parse steps registered and looks at what
// they leave on the config entities. The steps run inside LoadJsonData, so derived fields are
// ready when it returns, and a malformed text surfaces as a ConfigLoadException from that same
// call. The script function, the steps and the currencies are set up before a test reads its own
// entries, because contents are resolved by function name and prices by currency id. Contexts and
// hooks outlive a single test, so both are cleared after each one.
class ShopConfigParseStepsTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Contexts::sharedInstance().Reset();
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ShopConfigParseSteps::Register();
        ConfigureCurrencies();
    }
    // Prices name currencies configured before them.
    static void ConfigureCurrencies() {
        // An empty CurrencyConfig is enough to make an id a currency. The price step accepts only
        // such ids.
        ConfigManager::LoadJsonData(R"({"gold": {"CurrencyConfig": {}}, "diamond": {"CurrencyConfig": {}}})");
    }
    void TearDown() override {
        // SetUp registers the steps anew for each test; cleared here, they do not stay behind for
        // whatever runs next.
        AfterReadHooks::Clear();
        Contexts::sharedInstance().Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ShopConfigParseStepsTest, DerivedFieldsAreFilledAsTheEntryIsRead) {
    // The texts carry stray spaces, an empty tag, an empty trigger, a second colon and a short
    // weight list, all of which the reader accepts; the table in the next test lists what it
    // refuses.
    ConfigManager::LoadJsonData(R"json({
      "pack": {
        "Tag": {"tags": "  box , daily,,offer "},
        "ShopProductConfig": {"purchaseAmount": 3, "content": "#AddCurrency(currency: \"gold\", amount: 5) #AddCurrency(currency: \"diamond\", amount: 1)", "trigger": ""},
        "TimedShopProductConfig": {"duration": 0, "refreshCron": "0 0 * * *"},
        "CurrencyShopProductConfig": {"cost": [" 1 : 10 + gold , 2+diamond ", "5:45.5+gold:ignored"]},
        "ItemChestConfig": {"weights": {"rarities": ["Common", "Rare", "Legendary2"], "-1": ["80", "19.5", "0.5"], "10": ["0", "1"]}}
      },
      "plain": {"ShopProductConfig": {"purchaseAmount": -1}, "TimedShopProductConfig": {"duration": 60}}
    })json");
    ConfigEntity* pack = ConfigManager::GetConfig("pack");
    ASSERT_NE(pack, nullptr);

    // Only the ends of the whole text are trimmed here; the spaces inside stay.
    EXPECT_EQ(pack->tag()->tags, "box , daily,,offer");
    // Each part is trimmed by itself, and the gap between the two commas stays as an empty tag.
    EXPECT_EQ(*pack->tag()->tagList, (std::vector<std::string>{"box", "daily", "", "offer"}));
    // Lookup goes by the trimmed parts: " daily" in the text is found as "daily".
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithTag(*Contexts::sharedInstance().config, "daily").Count(), 1);

    ASSERT_TRUE(pack->shopProductConfig()->contentFunctions);
    EXPECT_EQ(pack->shopProductConfig()->contentFunctions->size(), 2u);
    EXPECT_FALSE(pack->shopProductConfig()->triggerFunctions) << "an empty trigger parses to nothing";

    ASSERT_TRUE(pack->timedShopProductConfig()->refreshCronExpression);
    EXPECT_EQ(pack->timedShopProductConfig()->refreshCronExpression->Text(), "0 0 * * *");

    // Keyed by size, with the price options in text order: " 1 : 10 + gold , 2+diamond " becomes
    // key 1 with 10 gold at index 0 and 2 diamonds at index 1. That index is what a purchase
    // request names.
    const auto& costMap = *pack->currencyShopProductConfig()->costMap;
    ASSERT_EQ(costMap.Count(), 2u);
    const auto& one = **costMap.Find(1);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].currencyId, "gold");
    EXPECT_EQ(one[0].currencyAmount, 10);
    EXPECT_EQ(one[1].currencyId, "diamond");
    EXPECT_EQ(one[1].currencyAmount, 2);
    EXPECT_EQ((*costMap.Find(5))->at(0).currencyAmount, 45.5) << "text after a second colon is ignored";

    const auto& weightMap = *pack->itemChestConfig()->weightMap;
    ASSERT_EQ(weightMap.Count(), 2u);
    EXPECT_EQ(weightMap.begin()->first, -1) << "buckets keep the text order";
    // Weights go to rarities by position: 80, 19.5 and 0.5 for Common, Rare and Legendary2.
    EXPECT_FLOAT_EQ(*(*weightMap.Find(-1))->Find(ItemRarity::Rare), 19.5f);
    EXPECT_FLOAT_EQ(*(*weightMap.Find(-1))->Find(ItemRarity::Legendary2), 0.5f);
    const auto& ten = **weightMap.Find(10);
    // Two weights for three rarities leave Legendary2 without an entry, while Common keeps its
    // weight of 0.
    EXPECT_EQ(ten.Count(), 2u) << "a shorter weight list leaves the last rarities out";

    ConfigEntity* plain = ConfigManager::GetConfig("plain");
    // A missing text leaves its derived field null, just as the empty trigger does, so code that
    // uses these fields must check for null first.
    EXPECT_FALSE(plain->shopProductConfig()->contentFunctions);
    EXPECT_FALSE(plain->timedShopProductConfig()->refreshCronExpression);
}

TEST_F(ShopConfigParseStepsTest, MalformedTextIsRefusedNamingTheEntry) {
    struct Case {
        const char* json;
        // Entry id and component name joined by a dot, as the exception reports them.
        const char* entry;
        // A part of the message, so the rest of the wording is free to change.
        const char* inMessage;
    };
    // Some rows fail in a less obvious way. "1:1,5+gold" splits at the comma into "1" and
    // "5+gold", and the first has no currency part. "01" and "1" are the same size once read as
    // numbers, and so are the buckets "05" and "5". More weights than rarities are refused, though
    // fewer are accepted. Character 43 counts from 1: the first call takes 41 characters, then
    // comes a space, and the unclosed call begins at the next #.
    const Case cases[] = {
        {R"j({"p": {"TimedShopProductConfig": {"refreshCron": "0 0 * *"}}})j", "p.TimedShopProductConfig", "0 0 * *"},
        {R"j({"p": {"ShopProductConfig": {"content": "#Nope(a: 1)"}}})j", "p.ShopProductConfig", "Nope"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": []}}})j", "p.CurrencyShopProductConfig", "cost is empty"},
        {R"j({"p": {"CurrencyShopProductConfig": {}}})j", "p.CurrencyShopProductConfig", "cost is empty"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1 10+gold"]}}})j", "p.CurrencyShopProductConfig", "1 10+gold"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["x:10+gold"]}}})j", "p.CurrencyShopProductConfig", "is not an integer"},
        // A decimal comma splits the option in two.
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1:1,5+gold"]}}})j", "p.CurrencyShopProductConfig", "price + currency"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1:ten+gold"]}}})j", "p.CurrencyShopProductConfig", "is not a number"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1:nan+gold"]}}})j", "p.CurrencyShopProductConfig", "is not a number"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1:10+ "]}}})j", "p.CurrencyShopProductConfig", "names no currency"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1:10+gold", "01:5+gold"]}}})j", "p.CurrencyShopProductConfig", "appears twice"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"-1": ["1"]}}}})j", "p.ItemChestConfig", "rarities"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Mythic"], "-1": ["1"]}}}})j", "p.ItemChestConfig", "Mythic"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "-1": ["1", "2"]}}}})j", "p.ItemChestConfig", "2 weights for 1 rarities"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "ten": ["1"]}}}})j", "p.ItemChestConfig", "ten"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "5": ["1"], "05": ["2"]}}}})j", "p.ItemChestConfig", "appears twice"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "-1": ["1,5"]}}}})j", "p.ItemChestConfig", "is not a number"},
        // Prices that would pay the player or can never be paid, and chests that cannot draw.
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1: 10+gold", "5: -50+gold"]}}})j", "p.CurrencyShopProductConfig",
         "cost of size 5: price -50 of \"gold\" is negative"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1: 10+gold, 2+rubies"]}}})j", "p.CurrencyShopProductConfig",
         "cost of size 1: \"rubies\" is not a configured currency"},
        // An entry that is not a currency does not price a product either.
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1: 1+p"]}}})j", "p.CurrencyShopProductConfig",
         "\"p\" is not a configured currency"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Common", "Rare"], "-1": ["5", "-1"]}}}})j", "p.ItemChestConfig",
         "weights \"-1\": weight -1 is negative"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Common", "Rare"], "-1": ["1", "1"], "10": ["0", "0"]}}}})j",
         "p.ItemChestConfig", "weights \"10\": no weight above 0"},
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "-1": ["1"], "5": []}}}})j", "p.ItemChestConfig",
         "weights \"5\": no weight above 0"},
        // A size below 1 would charge for nothing and leave the card without a price.
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["0:5+gold"]}}})j", "p.CurrencyShopProductConfig", "size 0 is below 1"},
        {R"j({"p": {"CurrencyShopProductConfig": {"cost": ["1:5+gold", "-1:5+gold"]}}})j", "p.CurrencyShopProductConfig", "size -1 is below 1"},
        // The first purchases draw from "-1".
        {R"j({"p": {"ItemChestConfig": {"weights": {"rarities": ["Common"], "5": ["1"]}}}})j", "p.ItemChestConfig", "\"-1\" bucket"},
        // A call that never closes would grant nothing.
        {R"j({"p": {"ShopProductConfig": {"content": "#AddCurrency(currency: \"gold\", amount: "}}})j", "p.ShopProductConfig", "never closed"},
        {R"j({"p": {"ShopProductConfig": {"content": "#AddCurrency(currency: \"gold\", amount: 1) #AddCurrency(currency: \"gold\""}}})j", "p.ShopProductConfig", "character 43"},
        {R"j({"p": {"ShopProductConfig": {"trigger": "#AddCurrency(amount: 1"}}})j", "p.ShopProductConfig", "never closed"},
    };
    for (const Case& c : cases) {
        // The JSON names the row in a failure message, as the rows have no title.
        SCOPED_TRACE(c.json);
        try {
            ConfigManager::LoadJsonData(c.json);
            ADD_FAILURE() << "read without an error";
        } catch (const ConfigLoadException& e) {
            EXPECT_EQ(e.Entry(), c.entry);
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
        }
        // The rows reuse the id p, so nothing of a refused read may stay. Reset removes the
        // currencies as well, so they are loaded again; without them a row with a valid gold price
        // before its faulty one would fail on an unknown currency instead of its own error.
        Contexts::sharedInstance().Reset();
        ConfigureCurrencies();
    }
}

}  // namespace
