// The daily shop's offers: drawn from the priced ids, replaced on the owner's refresh, bought
// once each; and the shop's state packed and restored.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "meta/shop/DailyShopExtensions.h"
#include "meta/shop/PurchaseDailyShopProductSystem.h"
#include "meta/shop/RefreshDailyShopSystem.h"
#include "meta/shop/ShopData.h"
#include "tests/meta/shop/ShopFixture.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"

namespace {

// Runs the refresh and purchase systems by hand over a small price table and reads the results
// from the meta context. Offers are meta entities carrying a DailyShopProduct; a flag on the owner
// or on an offer asks for work, and the next Execute does it and clears the flag. Balances start
// at 100 gold and 10 diamonds, and the expected numbers follow from these. The last test needs no
// system: it packs the context into ShopData, empties it and loads it back.
class DailyShopTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // Only the three ids with a ShopCostConfig can be drawn as offers. The owner,
        // qr_shop_daily, has none.
        Configure(R"({
          "qr_shop_daily": {"ShopProductConfig": {"purchaseAmount": -1}, "TimedShopProductConfig": {"refreshCron": "0 0 * * *"}},
          "energy": {"ShopCostConfig": {"currencyId": "gold", "currencyAmount": 15}},
          "diamond": {"ShopCostConfig": {"currencyId": "gold", "currencyAmount": 40}},
          "mystery": {"ShopCostConfig": {"currencyId": "diamond", "currencyAmount": 2}}
        })");
        SetBalance("gold", 100);
        SetBalance("diamond", 10);
    }
    // A set would merge two offers of the same id, so its size counts distinct ids and not
    // entities.
    static std::set<std::string> Offers() {
        std::set<std::string> ids;
        for (MetaEntity* e : meta().GetGroup(MetaMatcher::DailyShopProduct()).GetEntities<MetaEntity>())
            ids.insert(e->dailyShopProduct()->id);
        return ids;
    }
};

TEST_F(DailyShopTest, OffersComeWithTheOwnerAndAreReplacedOnItsRefresh) {
    RefreshDailyShopSystem refresh(Contexts::sharedInstance());
    refresh.Initialize();
    EXPECT_TRUE(Offers().empty()) << "no owner yet";
    MetaEntity& owner = productEntity("qr_shop_daily");
    refresh.Execute();
    EXPECT_EQ(Offers(), (std::set<std::string>{"energy", "diamond", "mystery"}));
    // The same three ids come back after a refresh, so ids cannot tell a new offer from an old
    // one; creation indices can.
    auto creations = [] {
        std::set<int> indices;
        for (MetaEntity* e : meta().GetGroup(MetaMatcher::DailyShopProduct()).GetEntities<MetaEntity>())
            indices.insert(e->creationIndex());
        return indices;
    };
    const std::set<int> before = creations();

    owner.isShopProductRefreshCompleted(true);
    refresh.Execute();
    EXPECT_EQ(Offers().size(), 3u);
    for (int index : creations()) EXPECT_EQ(before.count(index), 0u) << "every offer is new";
    EXPECT_FALSE(owner.isShopProductRefreshCompleted());
    refresh.TearDown();
}

TEST_F(DailyShopTest, AnOfferIsBoughtOnceForItsPriceAndACurrencyIsGranted) {
    PurchaseDailyShopProductSystem purchase(Contexts::sharedInstance());
    MetaEntity* energy = meta().CreateEntity();
    energy->AddDailyShopProduct("energy", 2);
    // The price per unit times the amount: 15 gold * 2 = 30.
    EXPECT_EQ(DailyShopExtensions::GetProductCost(*energy), (std::pair<std::string, double>{"gold", 30}));

    energy->isPurchaseDailyShopProduct(true);
    purchase.Execute();
    EXPECT_EQ(balance("gold"), 70);
    EXPECT_EQ(balance("energy"), 2);
    EXPECT_TRUE(energy->isDailyShopProductPurchased());
    EXPECT_FALSE(energy->isPurchaseDailyShopProduct());

    // The offer entity outlives its purchase, and its purchased mark makes a repeated request
    // spend nothing: 100 - 30 = 70 stays.
    energy->isPurchaseDailyShopProduct(true);
    purchase.Execute();
    EXPECT_EQ(balance("gold"), 70) << "a second request spends nothing";

    // Not affordable: nothing changes, the request is cleared.
    MetaEntity* diamond = meta().CreateEntity();
    // 2 * 40 = 80 gold against the 70 left.
    diamond->AddDailyShopProduct("diamond", 2);
    diamond->isPurchaseDailyShopProduct(true);
    purchase.Execute();
    EXPECT_EQ(balance("gold"), 70);
    EXPECT_FALSE(diamond->isDailyShopProductPurchased());
    EXPECT_FALSE(diamond->isPurchaseDailyShopProduct());

    // Without a price: one gold, with the error.
    MetaEntity* unpriced = meta().CreateEntity();
    unpriced->AddDailyShopProduct("gold", 1);
    // Gold has no ShopCostConfig here, so the lookup falls back to a price and logs it instead of
    // failing.
    EXPECT_EQ(DailyShopExtensions::GetProductCost(*unpriced), (std::pair<std::string, double>{"gold", 1}));
    EXPECT_TRUE(HasLog("gold doesnt have cost definition."));
}

TEST_F(DailyShopTest, ShopDataPacksOffersAndPurchasesAndDropsUnknownIdsOnLoad) {
    MetaEntity& owner = productEntity("qr_shop_daily");
    owner.AddFreePurchaseCounter(2);
    MetaEntity* stale = meta().CreateEntity();
    // This id has no configuration. Create still packs it, hence two products, and Load is what
    // leaves it out.
    stale->AddUniqueId("retired_offer");
    stale->isShopProduct(true);
    RecordPurchases("qr_shop_daily", 2);
    const ShopData data = ShopData::Create();
    ASSERT_TRUE(data.shopProducts.is_array());
    EXPECT_EQ(data.shopProducts.size(), 2u);
    EXPECT_TRUE(data.dailyShop.is_null());

    // Only the meta context is emptied: the configuration must stay, as Load checks the ids
    // against it, and whatever is found afterwards came from data.
    Contexts::sharedInstance().meta->Reset();
    data.Load();
    MetaEntity* restored = ContextsExtensions::GetEntityWithUniqueId(meta(), "qr_shop_daily");
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->isShopProduct());
    EXPECT_EQ(restored->freePurchaseCounter()->value, 2);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta(), "retired_offer"), nullptr);
    EXPECT_EQ(purchases("qr_shop_daily"), 2);
}

}  // namespace
