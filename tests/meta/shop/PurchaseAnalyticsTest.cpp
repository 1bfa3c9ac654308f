// What a shop purchase reports to analytics, with the services running over the game's own shop
// configuration: the price spent, the contents earned and the chest opened, in that order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/shop/GetItemChestRarityZSF.h"
#include "meta/shop/PurchaseCurrencyShopProductSystem.h"
#include "meta/shop/ShopConfigParseSteps.h"
#include "shell/config/ConfigManager.h"
#include "tests/meta/MetaGameFixture.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// Buys products from the game's Shop.json and compares the analytics events that come out, by
// name, order and parameter text. Buy puts a request entity into the meta context and runs the
// purchase system once, so the events are there when it returns. SetUp ends by clearing the
// events, so a test sees only those of its own purchases.
class PurchaseAnalyticsTest : public MetaGameFixture {
protected:
    void SetUp() override {
        MetaGameFixture::SetUp();
        // Both functions must be known before Shop.json is read, because the parse steps turn
        // content texts into calls and refuse an unknown name.
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ZeltScript::AddFunction<GetItemChestRarityZSF>("GetItemChestRarity");
        ShopConfigParseSteps::Register();
        ConfigManager::LoadJsonData(ConfigText("Shop.json"));
        // The empty purchase record has to exist before the first purchase, which is written into
        // it.
        meta().CreateEntity()->AddPurchasedProducts(
            std::make_shared<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>());
        system = std::make_unique<PurchaseCurrencyShopProductSystem>(Contexts::sharedInstance());
        ClearEvents();
    }
    void TearDown() override {
        // The system goes first, while the contexts it was built on are still in place.
        system.reset();
        AfterReadHooks::Clear();
        MetaGameFixture::TearDown();
    }
    void Buy(const std::string& id, int amount, int index) {
        meta().CreateEntity()->AddPurchaseCurrencyShopProduct(id, amount, index);
        system->Execute();
    }

    std::unique_ptr<PurchaseCurrencyShopProductSystem> system;
};

TEST_F(PurchaseAnalyticsTest, AChestPurchaseReportsTheSpendThenTheEarningThenTheOpenedBox) {
    Currency("gold")->ReplaceCurrency(500);
    Buy("key_chest", 1, 0);  // 200 gold
    std::vector<std::string> names;
    for (const auto& event : Events()) names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"econ_spend", "econ_earn", "box_open"}));
    ASSERT_EQ(Events("econ_spend").size(), 1u);
    // The parameters are compared as one text, so field order and number format count too: 200
    // here, but 1.0 inside the rewards.
    EXPECT_EQ(Events("econ_spend")[0].parameters, "{currency : gold}, {type : shop}, {item_id : key_chest}, {amount : 200}");
    ASSERT_EQ(Events("box_open").size(), 1u);
    EXPECT_EQ(Events("box_open")[0].parameters, "{box_id : key_chest}, {type : shop}, {rewards : {\"normal_key\":1.0}}");

    // A product without the "box" tag opens no box.
    ClearEvents();
    Buy("diamonds_small", 1, 0);
    names.clear();
    for (const auto& event : Events()) names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"econ_spend", "econ_earn"}));
}

}  // namespace
