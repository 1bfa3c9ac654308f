// Currency-shop purchases: free purchases, prices, sizes, the purchase record, and requests that
// cannot be carried out leaving everything as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/script/ZeltScript.h"
#include "meta/currency/AddInfiniteCurrencyInfiniteZeltScriptFunction.h"
#include "meta/shop/PurchaseCurrencyShopProductSystem.h"
#include "tests/meta/shop/ShopFixture.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "platform/ecs/Collector.h"
#include "world/meta/MetaMatcher.h"

namespace {

// Puts purchase requests into the meta context, runs the system and checks balances, totals, the
// purchase record and the free counter. One Execute handles all pending requests, each on its own:
// a request is carried out whole, or dropped with nothing changed. Its amount picks a size in the
// cost table and its index picks one of the price options of that size. Tests start with 1000 gold
// and 20 diamonds unless they set their own, and the expected numbers are worked out from these
// and the products configured in SetUp.
class PurchaseCurrencyShopProductSystemTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // Registered before Configure, since content texts are parsed while the configuration is
        // read and gold_pass already calls it.
        Zelt::Framework::Utils::ZeltScript::ZeltScript::AddFunction<AddInfiniteCurrencyInfiniteZeltScriptFunction>(
            "AddInfiniteCurrency");
        // In cost, "1: 100+gold, 10+diamond" gives size 1 two options, index 0 for gold and 1 for
        // diamonds; "3: 250+gold" sells three units at once for 250. A purchaseAmount of -1 means
        // no limit and 0 means not for sale.
        Configure(R"json({
          "pack": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#AddCurrency(currency: \"energy\", amount: 5)"},
                   "CurrencyShopProductConfig": {"cost": ["1: 100+gold, 10+diamond", "3: 250+gold"]}},
          "limited": {"ShopProductConfig": {"purchaseAmount": 2, "content": "#AddCurrency(currency: \"energy\", amount: 1)"},
                      "CurrencyShopProductConfig": {"cost": ["1: 10+gold"]}},
          "broken": {"ShopProductConfig": {"purchaseAmount": -1,
                       "content": "#AddCurrency(currency: \"energy\", amount: 7) #AddCurrency(currency: \"gold\", amount: 1000) #FailPurchase()"},
                     "CurrencyShopProductConfig": {"cost": ["2: 50+gold"]}},
          "three": {"ShopProductConfig": {"purchaseAmount": 3, "content": "#AddCurrency(currency: \"energy\", amount: 1)"},
                    "CurrencyShopProductConfig": {"cost": ["1: 10+gold", "5: 40+gold"]}},
          "sealed": {"ShopProductConfig": {"purchaseAmount": 0, "content": "#AddCurrency(currency: \"energy\", amount: 1)"},
                     "CurrencyShopProductConfig": {"cost": ["1: 1+gold"]}},
          "gold_pass": {"ShopProductConfig": {"purchaseAmount": -1, "content": "#AddInfiniteCurrency(currency: \"gold\", time: 60)"},
                        "CurrencyShopProductConfig": {"cost": ["1: 100+gold"]}},
          "gold_pass_broken": {"ShopProductConfig": {"purchaseAmount": -1,
                                 "content": "#AddInfiniteCurrency(currency: \"gold\", time: 60) #FailPurchase()"},
                               "CurrencyShopProductConfig": {"cost": ["1: 100+gold"]}}
        })json");
        SetBalance("gold", 1000);
        SetBalance("diamond", 20);
        system = std::make_unique<PurchaseCurrencyShopProductSystem>(Contexts::sharedInstance());
        // Created after the setup, so only changes to the record made from here on are gathered.
        recordChanges = meta().CreateCollector(MetaMatcher::PurchasedProducts().Added());
    }

    // Only queues: nothing is bought until Execute runs, so a test can put several requests into
    // one pass.
    MetaEntity* Request(const std::string& id, int amount, int index) {
        MetaEntity* request = meta().CreateEntity();
        request->AddPurchaseCurrencyShopProduct(id, amount, index);
        return request;
    }
    int Requests() { return meta().GetGroup(MetaMatcher::PurchaseCurrencyShopProduct()).count(); }

    std::unique_ptr<PurchaseCurrencyShopProductSystem> system;
    // Gathers the record's holder when the record is replaced, as its event system would.
    std::unique_ptr<Platform::Ecs::Collector> recordChanges;
};

TEST_F(PurchaseCurrencyShopProductSystemTest, APaidPurchaseRunsTheContentsOncePerUnitThenPaysAndRecords) {
    Request("pack", 3, 0);
    system->Execute();
    // Size 3 runs the contents three times, 3 * 5 = 15 energy, but pays its own price once: 1000 -
    // 250 = 750, not 3 * 100 less. The record counts units, so it grows by 3.
    EXPECT_EQ(balance("energy"), 15);
    EXPECT_EQ(balance("gold"), 750);
    EXPECT_EQ(purchases("pack"), 3);
    EXPECT_EQ(recordChanges->count(), 1) << "the record is replaced once, so its listeners hear of the purchase";
    EXPECT_EQ(Requests(), 0);

    // The diamond option is paid only when asked for.
    Request("pack", 1, 1);
    system->Execute();
    EXPECT_EQ(balance("diamond"), 10);
    EXPECT_EQ(balance("gold"), 750);
    EXPECT_EQ(purchases("pack"), 4);

    // Size 0 pays and grants nothing else. The reader refuses such a size; the table is given
    // one by hand.
    CurrencyShopProductConfig::CostData thirty;
    thirty.currencyId = "gold";
    thirty.currencyAmount = 30;
    // Set writes into the live cost table, so the system meets size 0 with a single option of 30
    // gold.
    config("pack").currencyShopProductConfig()->costMap->Set(
        0, std::make_shared<std::vector<CurrencyShopProductConfig::CostData>>(1, thirty));
    Request("pack", 0, 0);
    system->Execute();
    // 750 - 30 = 720. Zero units run no contents, so energy stays at 15 + 5 = 20 and the record at
    // 4.
    EXPECT_EQ(balance("gold"), 720);
    EXPECT_EQ(balance("energy"), 20);
    EXPECT_EQ(purchases("pack"), 4);
}

TEST_F(PurchaseCurrencyShopProductSystemTest, FreePurchasesComeFirstEvenWhenThePriceIsNotAffordable) {
    productEntity("pack").AddFreePurchaseCounter(2);
    SetBalance("gold", 150);
    for (int i = 0; i < 3; ++i) {
        Request("pack", 1, 0);
        system->Execute();
    }
    EXPECT_EQ(productEntity("pack").freePurchaseCounter()->value, 0);
    // 150 - 100 = 50. Paying first and using the free ones afterwards would also end at 50, so the
    // order shows in the step below, where there is no gold at all.
    EXPECT_EQ(balance("gold"), 50) << "two free purchases, then one paid";
    EXPECT_EQ(purchases("pack"), 3);

    SetBalance("gold", 0);
    productEntity("pack").ReplaceFreePurchaseCounter(1);
    Request("pack", 1, 0);
    system->Execute();
    EXPECT_EQ(productEntity("pack").freePurchaseCounter()->value, 0);
    // A free purchase is recorded like a paid one: 3 + 1 = 4.
    EXPECT_EQ(purchases("pack"), 4);
}

TEST_F(PurchaseCurrencyShopProductSystemTest, AnUnaffordableRequestEndsWithoutAnyChange) {
    // One gold short of the 100 asked.
    SetBalance("gold", 99);
    Request("pack", 1, 0);
    system->Execute();
    EXPECT_EQ(balance("gold"), 99);
    EXPECT_EQ(balance("energy"), 0);
    EXPECT_EQ(purchases("pack"), 0);
    EXPECT_EQ(recordChanges->count(), 0);
    EXPECT_EQ(Requests(), 0) << "the request is dropped";
}

TEST_F(PurchaseCurrencyShopProductSystemTest, TheLimitReachedWithdrawsTheOfferAndAnUnlimitedOneStays) {
    MetaEntity& limited = productEntity("limited");
    MetaEntity& pack = productEntity("pack");
    Request("limited", 1, 0);
    Request("pack", 1, 0);
    // The same pass handles both products: limited stands at 1 of 2 and stays on offer.
    system->Execute();
    EXPECT_TRUE(limited.isEnabled());
    Request("limited", 1, 0);
    system->Execute();
    EXPECT_FALSE(limited.isEnabled()) << "the second of two purchases reaches the limit";
    EXPECT_TRUE(pack.isEnabled());
    EXPECT_EQ(purchases("limited"), 2);
}

TEST_F(PurchaseCurrencyShopProductSystemTest, ARequestThatCannotBeCarriedOutIsDroppedAndTheOthersGoOn) {
    MetaEntity& broken = productEntity("broken");
    // The free purchase and the one recorded before give the rollback something to keep: if either
    // were spent, lost or added to, it would no longer read 1 at the end.
    broken.AddFreePurchaseCounter(1);
    RecordPurchases("broken", 1);
    const double goldBefore = balance("gold");
    // Bad size, bad option, contents that throw half-way, then a good request in the same pass.
    Request("pack", 2, 0);
    Request("pack", 1, 5);
    // The contents grant 7 energy and 1000 gold before FailPurchase throws, so both grants have to
    // be undone.
    Request("broken", 2, 0);
    Request("nothing_such", 1, 0);
    Request("pack", 1, 0);
    system->Execute();

    EXPECT_TRUE(HasLog("Purchase of pack dropped: size 2 is not sold"));
    EXPECT_TRUE(HasLog("Purchase of pack dropped: price option 5 does not exist"));
    EXPECT_TRUE(HasLog("Purchase of broken dropped: its contents failed: the chest is stuck"));
    EXPECT_TRUE(HasLog("Purchase of nothing_such dropped"));
    // The failed purchase left balances, totals, the free counter and the record as they were.
    EXPECT_EQ(balance("energy"), 5) << "only the good request granted";
    EXPECT_EQ(balance("gold"), goldBefore - 100);
    EXPECT_EQ(broken.freePurchaseCounter()->value, 1);
    EXPECT_EQ(purchases("broken"), 1);
    MetaEntity* energy = ContextsExtensions::GetEntityWithUniqueId(meta(), "energy");
    // Balance and total are separate: taking 7 energy back from the balance alone would leave the
    // total at 12 instead of 5.
    EXPECT_EQ(energy->currencyAdded()->amount, 5) << "the failed grants are taken out of the totals too";
    EXPECT_EQ(meta().playerMetrics()->data->totalGoldCollected, 0);
    EXPECT_EQ(purchases("pack"), 1);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(PurchaseCurrencyShopProductSystemTest, RequestsPastThePurchaseLimitAreRefusedAndThePassGoesOn) {
    RecordPurchases("three", 2);
    // Two requests in one pass with one purchase left, then a size past the limit, then others.
    Request("three", 1, 0);
    // The limit of 3 is checked as each request comes up, not once for the pass: the first request
    // brings the record from 2 to 3, so this one finds 0 left.
    Request("three", 1, 0);
    Request("three", 5, 0);
    Request("sealed", 1, 0);
    Request("pack", 1, 0);
    system->Execute();
    EXPECT_EQ(purchases("three"), 3);
    EXPECT_EQ(purchases("sealed"), 0) << "a limit of 0 is never purchasable";
    EXPECT_EQ(purchases("pack"), 1);
    EXPECT_EQ(balance("gold"), 1000 - 10 - 100) << "only the purchases carried out are paid";
    EXPECT_EQ(balance("energy"), 1 + 5);
    EXPECT_TRUE(HasLog("Purchase of three refused: 1 asked, 0 left of its purchase limit"));
    EXPECT_TRUE(HasLog("Purchase of three refused: 5 asked, 0 left of its purchase limit"));
    EXPECT_TRUE(HasLog("Purchase of sealed refused: 1 asked, 0 left of its purchase limit"));
    EXPECT_EQ(Requests(), 0);

    // With none bought, a size past the limit is refused whole; the limit is reached one by one.
    meta().purchasedProducts()->products->Remove("three");
    // Now 3 are left and 5 are asked; nothing is granted in part, so the record stays at 0.
    Request("three", 5, 0);
    system->Execute();
    EXPECT_EQ(purchases("three"), 0);
    EXPECT_TRUE(HasLog("Purchase of three refused: 5 asked, 3 left of its purchase limit"));
    // Three of these four fill the limit, the fourth is refused.
    for (int i = 0; i < 4; ++i) Request("three", 1, 0);
    system->Execute();
    EXPECT_EQ(purchases("three"), 3);
}

TEST_F(PurchaseCurrencyShopProductSystemTest, ContentsGrantingUnlimitedUseOfThePriceCurrencyDoNotMakeItFree) {
    // Gold becomes unlimited through the contents, so the price must be taken while gold still has
    // an ordinary balance: 1000 - 100 = 900.
    Request("gold_pass", 1, 0);
    system->Execute();
    MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(meta(), "gold");
    ASSERT_TRUE(gold->hasInfiniteCurrency());
    EXPECT_EQ(balance("gold"), 900) << "charged once, before the contents made gold unlimited";
    EXPECT_EQ(gold->currencyRemoved()->amount, 100);
    EXPECT_EQ(meta().playerMetrics()->data->totalGoldSpent, 100);

    // Contents that fail after granting unlimited use put the price back too.
    gold->RemoveInfiniteCurrency();
    // The unlimited use from the first purchase is removed first, so this one is charged before it
    // fails. The rollback must return the balance to 900 and the spent totals from 200 to 100.
    Request("gold_pass_broken", 1, 0);
    system->Execute();
    EXPECT_FALSE(gold->hasInfiniteCurrency());
    EXPECT_EQ(balance("gold"), 900);
    EXPECT_EQ(gold->currencyRemoved()->amount, 100);
    EXPECT_EQ(meta().playerMetrics()->data->totalGoldSpent, 100);
    EXPECT_EQ(purchases("gold_pass_broken"), 0);
}

}  // namespace
