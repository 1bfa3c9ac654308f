// The shop's systems as one group, pass by pass: a trigger puts its product on offer, the next
// pass gives the offer its countdown and free purchases, and a purchase in that pass uses them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/script/AbstractZeltScriptFunction.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/shop/ShopConfigParseSteps.h"
#include "meta/shop/ShopExtensions.h"
#include "meta/shop/ShopSystems.h"
#include "shell/config/ConfigManager.h"
#include "tests/meta/MetaGameFixture.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// "NewOffer": a trigger that hands the shop a fresh Meta entity for the product.
class NewOfferZeltScriptFunction : public Zelt::Framework::Utils::ZeltScript::AbstractZeltScriptFunction {
public:
    // The value holds a shared pointer to a raw entity pointer. Only that small holder is shared;
    // the entity itself belongs to the Meta context. It carries no product id yet, and the shop
    // adds the id by which Offer finds it.
    Platform::Value Execute(FunctionData&) override {
        return Platform::Value::Object(std::make_shared<MetaEntity*>(Contexts::sharedInstance().meta->CreateEntity()));
    }
};

class ShopSystemsTest : public MetaGameFixture {
protected:
    void SetUp() override {
        MetaGameFixture::SetUp();
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ZeltScript::AddFunction<NewOfferZeltScriptFunction>("NewOffer");
        ShopConfigParseSteps::Register();
        // The product can be bought without limit, has two free purchases and otherwise costs 40
        // gold. Its content pays energy and not gold, so the gold balance shows by itself whether
        // a purchase was charged.
        ConfigManager::LoadJsonData(R"json({
          "flash_sale": {"ShopProductConfig": {"purchaseAmount": -1, "trigger": "#NewOffer()",
                                               "content": "#AddCurrency(currency: \"energy\", amount: 3)"},
                         "TimedShopProductConfig": {"duration": 60},
                         "FreeShopProductConfig": {"amount": 2},
                         "CurrencyShopProductConfig": {"cost": ["1: 40+gold"]}}
        })json");
        meta().CreateEntity()->AddPurchasedProducts(
            std::make_shared<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>());
        // Comes after the configuration and the purchase record, because Initialize already runs
        // the trigger and the passes need both.
        systems = std::make_unique<ShopSystems>(Contexts::sharedInstance());
        systems->Initialize();
    }
    // The systems were built on the shared contexts, so they are torn down and destroyed before
    // the base fixture ends.
    void TearDown() override {
        systems->TearDown();
        systems.reset();
        AfterReadHooks::Clear();
        MetaGameFixture::TearDown();
    }
    static MetaEntity* Offer() { return ContextsExtensions::GetEntityWithUniqueId(meta(), "flash_sale"); }

    std::unique_ptr<ShopSystems> systems;
};

TEST_F(ShopSystemsTest, ATriggerPutsItsProductOnOfferAndTheNextPassGivesItsTimerAndFreePurchases) {
    // The same entity is followed through the whole test: it is first marked as a trigger and
    // later as a product, and is not replaced by another.
    MetaEntity* offer = Offer();
    ASSERT_NE(offer, nullptr) << "the trigger ran when the group started";
    EXPECT_TRUE(offer->isShopTrigger());
    EXPECT_FALSE(offer->isShopProduct());
    EXPECT_FALSE(ShopExtensions::IsProductVisible("flash_sale"));

    // The first pass swaps the trigger mark for the product mark. Visibility changes with it,
    // because the product has a trigger and so needs its entity on offer.
    systems->Execute();
    EXPECT_FALSE(offer->isShopTrigger());
    EXPECT_TRUE(offer->isShopProduct());
    EXPECT_TRUE(ShopExtensions::IsProductVisible("flash_sale"));
    EXPECT_FALSE(offer->hasTimedShopProduct()) << "the offer's set-up comes one pass later";
    EXPECT_FALSE(offer->hasFreePurchaseCounter());

    // A purchase requested before that pass already finds the free purchases: the set-up runs
    // ahead of the purchases within the pass.
    const double gold = Currency("gold")->currency()->amount;
    // Asks for size 1 with option 0, the only price the product has. The request waits on its own
    // entity until the next pass.
    meta().CreateEntity()->AddPurchaseCurrencyShopProduct("flash_sale", 1, 0);
    systems->Execute();
    ASSERT_TRUE(offer->hasTimedShopProduct());
    // A range is used because the countdown may already have taken one frame's time off the 60 in
    // the pass that added the timer.
    EXPECT_LE(offer->timedShopProduct()->remainingTime, 60);
    EXPECT_GT(offer->timedShopProduct()->remainingTime, 59);
    ASSERT_TRUE(offer->hasFreePurchaseCounter());
    // Two free purchases less the one just used leave 1. The gold is unchanged where a paid
    // purchase would have taken 40, yet the purchase still counts in the record.
    EXPECT_EQ(offer->freePurchaseCounter()->value, 1);
    EXPECT_EQ(Currency("gold")->currency()->amount, gold);
    EXPECT_EQ(ShopExtensions::GetPurchaseCount("flash_sale"), 1);
}

}  // namespace
