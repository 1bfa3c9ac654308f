// The shop's screens over the game's own configuration: what the shop lists, the price each
// card shows and what its buttons do, the confirmation, and screenshots in both themes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/logging/Dbg.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/rewards/RewardViewModel.h"
#include "meta/shop/GetItemChestRarityZSF.h"
#include "meta/shop/PurchaseCurrencyShopProductSystem.h"
#include "meta/shop/ShopConfigParseSteps.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/core/WallClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/json/JsonObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/save/PlayerDataRestore.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"
#include "ui/scenes/GameScenes.h"
#include "ui/screens/RewardPopup.h"
#include "ui/shop/CurrencyShopProductViewModel.h"
#include "ui/shop/DailyShopViewModels.h"
#include "ui/shop/ItemChestViewModel.h"
#include "ui/shop/ShopCategoryViewModel.h"
#include "ui/shop/ShopConfirmationPopup.h"
#include "ui/shop/ShopPopup.h"
#include "ui/shop/ShopProductViewModel.h"
#include "ui/shop/ShopTimerViewModels.h"
#include "ui/shop/ShopViewModel.h"
#include "ui/widgets/UiPalette.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/contexts/EntityValue.h"
#include "world/events/MetaEventSystems.h"
#include "world/meta/MetaComponents.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaMatcher.h"
#include "world/meta/PlayerMetricsData.h"

namespace {

namespace fs = std::filesystem;
using Platform::GameObject;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;
using Zelt::UI::UIControlModule;
using Zelt::UI::UIManager;

// Loads the game's configuration and the UI scene for each test, then works the shop through its
// view models and reads back what they show, which popups open and which purchase requests appear.
// Tests change entities in the shared contexts, and Pump delivers those changes before it runs a
// frame, so a change needs a Pump before a card is read. Pressing buy for a shop product leaves a
// request entity; it is carried out when a test runs its own PurchaseCurrencyShopProductSystem.
// Contexts, palette, script functions and hooks are global, hence the resets around each test.
class ShopScreensTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        Platform::Screen::SetSize(540, 960);
        ASSERT_TRUE(Platform::Render::Renderer::Initialize());
        UiPalette::Reset();
        // The contexts are one shared instance, so entities left over from another test would
        // otherwise show up in the groups read here.
        Contexts::sharedInstance().Reset();
        // Script functions and parse steps are registered before the first configuration file is
        // loaded, so they are in place when the files are read.
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ZeltScript::AddFunction<GetItemChestRarityZSF>("GetItemChestRarity");
        ShopConfigParseSteps::Register();
        // The game's configuration, as the start-up reads it.
        const auto index = Platform::Json::Json::parse(*Platform::Resources::LoadText("Data/Index"));
        for (const auto& name : index) ConfigManager::LoadJsonFile("Data/" + name.get<std::string>());
        // Gives each configured currency its entity. SetBalance relies on this: it replaces the
        // amount on an existing entity and creates none.
        for (ConfigEntity* currency : ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig()))
            PlayerDataRestore::CreateCurrencyEntity(*currency);
        // The player's side, which the configuration files do not supply: an empty purchase
        // history, fresh metrics and level 1. Tests read these components without checking that
        // they exist.
        meta().CreateEntity()->AddPurchasedProducts(
            std::make_shared<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>());
        meta().CreateEntity()->AddPlayerMetrics(std::make_shared<PlayerMetricsData>());
        meta().CreateEntity()->AddPlayerLevel(1);
        events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
        GameScenes::Register();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(GameScenes::UIScene));
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
        shots = fs::path(TESSERA_BINARY_DIR) / "screenshots";
        fs::create_directories(shots);
    }
    void TearDown() override {
        // The event systems were built on the contexts, so they go first, before the contexts are
        // emptied below.
        events.reset();
        Platform::Render::Renderer::Shutdown();
        EngineFixture::TearDown();
        AfterReadHooks::Clear();
        Contexts::sharedInstance().Reset();
    }

    static MetaContext& meta() { return *Contexts::sharedInstance().meta; }
    // Replaces the component instead of writing into it, which makes the change one that the event
    // systems deliver on the next Pump. The id must belong to an existing entity, as the look-up
    // result is used unchecked.
    static void SetBalance(const std::string& id, double amount) {
        ContextsExtensions::GetEntityWithUniqueId(meta(), id)->ReplaceCurrency(amount);
    }
    // One frame with the Meta events delivered, as the frame loop's event systems do.
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Events go out before the frame is stepped, so listeners have heard of a change by
            // the time that frame runs.
            events->Execute();
            StepFrames(1);
        }
    }
    bool Open(const std::string& id) { return control->popupLayer->IsActive(id); }
    // Captures at the current screen size over the palette's current background, so a new theme or
    // size must be set and pumped beforehand. The picture is not compared with anything; the check
    // fails when it cannot be saved.
    void Shot(const std::string& name) {
        Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
        auto image = target.Capture(UiPalette::Get("background"));
        EXPECT_TRUE(image.SavePNG((shots / (name + ".png")).string())) << name;
    }
    template <typename T>
    static std::vector<T*> Active() {
        // Keeps the objects whose parents are active too, so cards in a hidden popup do not count.
        // The result has no promised order, which is why callers sort it before comparing lists.
        std::vector<T*> out;
        for (T* t : Platform::Object::FindObjectsOfType<T>(false))
            if (t->gameObject()->activeInHierarchy()) out.push_back(t);
        return out;
    }
    // Returns null when no active card shows the product, which tests use as proof that it is not
    // listed. Card pointers are looked up again rather than kept across openings of the shop.
    static ShopProductViewModel* Card(const std::string& id) {
        for (auto* card : Active<ShopProductViewModel>())
            if (card->Id() == id) return card;
        return nullptr;
    }
    // The price element of a product's card.
    static CurrencyShopProductElementViewModel* PriceOf(const std::string& id) {
        // Takes the first price below the card. A product sold in several sizes has one such
        // element for each, and a test that wants them all must gather them itself.
        ShopProductViewModel* card = Card(id);
        return card ? card->gameObject()->GetComponentInChildren<CurrencyShopProductElementViewModel>() : nullptr;
    }
    static std::vector<MetaEntity*> Requests() {
        // The vector is a copy of the group at this moment, so a test calls again after each step
        // that may add or remove requests.
        return meta().GetGroup(MetaMatcher::PurchaseCurrencyShopProduct()).GetEntities<MetaEntity>().ToVector();
    }

    // Every shown card lies across the list's viewport, and every daily offer inside its card.
    static void ExpectCardsFit(const std::string& where) {
        SCOPED_TRACE(where);
        // Layout is normally settled later in the frame; forcing it here makes the corners below
        // reflect the latest size and content.
        Platform::Ui::Canvas::ForceUpdateCanvases();
        auto corners = [](GameObject* g) {
            Platform::float3 c[4];
            dynamic_cast<Platform::Ui::RectTransform*>(g->transform())->GetWorldCorners(c);
            // Corners run from the lower left round to the upper right at index 2, so these two
            // are the minimum and maximum of an unrotated rectangle.
            return std::pair{c[0], c[2]};
        };
        const auto [viewMin, viewMax] = corners(GameObject::Find("Viewport"));
        int cards = 0;
        for (auto* card : Active<ShopProductViewModel>()) {
            const auto [min, max] = corners(card->gameObject());
            // Cards are checked across the width alone, because the list scrolls vertically and a
            // card may rightly lie above or below the viewport. Offers are checked on both axes
            // against their card. The half unit absorbs rounding.
            EXPECT_GE(min.x, viewMin.x - 0.5f) << card->Id();
            EXPECT_LE(max.x, viewMax.x + 0.5f) << card->Id();
            ++cards;
            for (auto* offer : card->gameObject()->GetComponentsInChildren<DailyShopProductViewModel>()) {
                const auto [offerMin, offerMax] = corners(offer->gameObject());
                EXPECT_GE(offerMin.x, min.x - 0.5f);
                EXPECT_LE(offerMax.x, max.x + 0.5f);
                EXPECT_GE(offerMin.y, min.y - 0.5f) << "an offer below its card's edge";
                EXPECT_LE(offerMax.y, max.y + 0.5f);
            }
        }
        // Without this an empty list would pass, since the loop would have nothing to check.
        EXPECT_GT(cards, 0);
    }

    // The category rows in display order.
    static std::vector<GameObject*> Rows() {
        std::vector<GameObject*> rows;
        // The order comes from the children of the content object, which Active cannot promise.
        // Rows that are switched off are left out.
        Platform::Transform* content = GameObject::Find("Content")->transform();
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* row = content->GetChild(i)->gameObject();
            if (row->activeSelf()) rows.push_back(row);
        }
        return rows;
    }

    // Held by pointer so that TearDown can end it at a chosen point, ahead of the contexts it
    // works on.
    std::unique_ptr<MetaEventSystems> events;
    UIControlModule* control = nullptr;
    fs::path shots;
};

// The shop is opened three times: from a named source, for a currency, and plainly. The visit
// count of 3 at the end covers all of them.
TEST_F(ShopScreensTest, TheShopListsTheCategoriesWithSomethingToSellAndCountsTheVisit) {
    ShopViewModel::OpenShopPopup("main_menu");
    // Thirty frames let the popup open and its cards bind, and carry the measured visit past the
    // 0.3 checked below.
    Pump(30);
    ASSERT_TRUE(Open("shop_popup"));
    // Cards are bound before they know their product; that is no failed look-up.
    EXPECT_FALSE(HasLog("Config id cannot be null", Platform::LogType::Error));
    std::vector<std::string> categories;
    for (auto* row : Active<ShopCategoryViewModel>()) categories.push_back(row->ID());
    // In the order of the configuration look-up, each with a product on sale.
    std::vector<std::string> configured;
    for (ConfigEntity* category : ConfigManager::GetConfig(ConfigMatcher::ShopCategory())) configured.push_back(category->uniqueId()->id);
    std::vector<std::string> shown;
    for (GameObject* row : Rows()) shown.push_back(row->GetComponent<ShopCategoryViewModel>()->ID());
    EXPECT_EQ(shown, configured);
    // Display order was settled by the comparison above, so this list is sorted and compared as a
    // plain set of names.
    std::sort(categories.begin(), categories.end());
    EXPECT_EQ(categories, (std::vector<std::string>{"diamond", "energy", "gold"}));
    // On sale without offer entities: plain products only; sold-out, never-for-sale, timed and
    // refreshing offers stay hidden while the shop's systems do not run.
    std::vector<std::string> cards;
    for (auto* card : Active<ShopProductViewModel>()) cards.push_back(card->Id());
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, (std::vector<std::string>{"diamonds_big", "diamonds_small", "energy_refill", "gold_pack", "key_chest"}));
    EXPECT_EQ(Card("gold_pack")->Name(), "Gold pouch");
    EXPECT_EQ(Card("gold_pack")->Type(), ShopProductViewModel::PurchaseType::Currency);
    ASSERT_EQ(Card("gold_pack")->Rewards()->size(), 1u);

    const auto& metrics = *meta().playerMetrics()->data;
    EXPECT_EQ(metrics.shopOpenIndex, 1);
    EXPECT_EQ(metrics.shopSource, "main_menu");
    EXPECT_GT(metrics.shopDuration, 0.3f);

    Shot("shop_light");
    // The theme is switched while the popup is open, so the two frames that follow must recolour
    // what is already shown. The palette is global, so light is restored before the test goes on.
    UiPalette::Use("dark");
    Pump(2);
    Shot("shop_dark");
    UiPalette::Use("light");

    // Opened for a currency: scrolled to that currency's category, as far as the content goes.
    control->HidePopup("shop_popup");
    Pump(30);
    ShopExtensions::OpenShopPopupByCurrency("energy_bar", "diamond");
    Pump(40);
    auto* shop = Platform::Object::FindObjectOfType<ShopPopup>(true);
    auto* content = shop->scrollView->content;
    // The furthest the content can move: with content 1500 high in a viewport of 800 it would be
    // 700. A category near the end cannot reach the top of the viewport, so its target is cut to
    // this value.
    const float maxScroll = content->rect().height - shop->scrollView->viewport->rect().height;
    // If everything fitted into the viewport, the next check would compare 0 with 0 and prove no
    // scrolling.
    EXPECT_GT(maxScroll, 0);
    EXPECT_NEAR(content->anchoredPosition().y, maxScroll, 0.5f) << "the last category scrolls no further than the end";
    EXPECT_EQ(meta().playerMetrics()->data->shopSource, "energy_bar");
    Shot("shop_diamonds_light");
    UiPalette::Use("dark");
    Pump(2);
    Shot("shop_diamonds_dark");
    UiPalette::Use("light");
    shop->FocusOnCategory(Rows().front()->GetComponent<ShopCategoryViewModel>()->ID());
    Pump(30);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
    // An id that matches no row must leave the list where the previous focus put it.
    shop->FocusOnCategory("no_such_category");
    Pump(30);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // Three purchases of the limited pack sell it out: it leaves its category on the next update.
    auto& products = *meta().purchasedProducts()->products;
    // The three entries carry default times, as the number of purchases is what matters to the
    // limit.
    products.Set("diamonds_big", std::make_shared<std::vector<Platform::DateTime>>(3));
    // The map was changed in place, which nobody is told of. Putting the same map back through
    // Replace is what marks the component as changed.
    meta().ReplacePurchasedProducts(meta().purchasedProducts()->products);
    control->HidePopup("shop_popup");
    Pump(30);
    ShopPopup::Open();
    Pump(30);
    EXPECT_EQ(Card("diamonds_big"), nullptr);
    EXPECT_EQ(meta().playerMetrics()->data->shopOpenIndex, 3);
}

TEST_F(ShopScreensTest, ThePriceShownIsTheCostRulesChoiceAndTheButtonsActOnIt) {
    PurchaseCurrencyShopProductSystem purchases(Contexts::sharedInstance());
    ShopPopup::Open();
    Pump(30);
    // key_chest costs 200 gold or 8 diamonds.
    struct Case {
        double gold;
        double diamond;
        std::string currency;
        bool hard;
        bool canAfford;
    };
    // In turn: 1000 gold covers 200, so the first option is shown; 100 gold does not, but 10
    // diamonds cover 8; with nothing in hand no option is affordable, and the diamond price stays
    // on display with CanAfford false.
    const Case cases[] = {{1000, 0, "gold", false, true}, {100, 10, "diamond", true, true}, {0, 0, "diamond", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.diamond) + " diamonds");
        SetBalance("gold", c.gold);
        SetBalance("diamond", c.diamond);
        // The cards hear of the new balances here; without it the price would still be the one
        // chosen in the previous case.
        Pump();
        CurrencyShopProductElementViewModel* price = PriceOf("key_chest");
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->IsHardCurrency(), c.hard);
        EXPECT_EQ(price->CanAfford(), c.canAfford);
        EXPECT_EQ(price->CostCurrency(), "<sprite name=\"" + c.currency + "\">");
        EXPECT_EQ(price->CurrentCost(), c.currency == "gold" ? "200" : "8");
    }

    // Too little of everything: refused with the message, no request.
    std::vector<std::string> messages;
    // The handler writes into a local vector, so it is removed by its key right after the call and
    // cannot outlive what it captures.
    auto key = CurrencyShopProductElementViewModel::OnNotEnough().Add([&](const std::string& m) { messages.push_back(m); });
    // Both balances are still 0 from the last case. The message names diamonds because that is the
    // option on display.
    PriceOf("key_chest")->Purchase(true);
    CurrencyShopProductElementViewModel::OnNotEnough().Remove(key);
    EXPECT_EQ(messages, (std::vector<std::string>{"Not enough \ndiamonds!"}));
    EXPECT_TRUE(Requests().empty());

    // Diamonds only: the hard currency asks first when the button wants it, else buys at once.
    SetBalance("gold", 100);
    SetBalance("diamond", 10);
    Pump();
    PriceOf("key_chest")->Purchase(false);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0]->purchaseCurrencyShopProduct()->productId, "key_chest");
    // Options count from 0, so 1 is the diamond price, the second of the two.
    EXPECT_EQ(Requests()[0]->purchaseCurrencyShopProduct()->index, 1);
    // Carried out by the purchase system: paid in diamonds, the key granted, the reward shown.
    purchases.Execute();
    Pump(30);
    EXPECT_TRUE(Requests().empty());
    // 10 diamonds less the price of 8 leave 2.
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta(), "diamond")->currency()->amount, 2);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta(), "normal_key")->currency()->amount, 1);
    EXPECT_TRUE(Open("reward_popup"));
    control->HidePopup("reward_popup");
    Pump(30);
    // The 2 diamonds left would not cover 8, and the call would be refused instead of asking for
    // confirmation.
    SetBalance("diamond", 10);
    Pump();
    PriceOf("key_chest")->Purchase(true);
    Pump(30);
    EXPECT_TRUE(Open("shop_confirmation_popup"));
    EXPECT_TRUE(Requests().empty());

    // A free purchase left: the request goes out even though nothing is affordable.
    control->HidePopup("shop_confirmation_popup");
    Pump(30);
    // Gold is still 100, short of 200, and with no diamonds both options are out of reach.
    SetBalance("diamond", 0);
    MetaEntity* offer = meta().CreateEntity();
    // The shared unique id is what ties the offer entity, and with it the free counter, to the
    // product.
    offer->AddUniqueId("key_chest");
    offer->AddFreePurchaseCounter(1);
    Pump();
    // The same call was refused earlier with too little money, so the counter of 1 makes the
    // difference. It also leaves a request at once, although the argument is true.
    PriceOf("key_chest")->Purchase(true);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(ShopScreensTest, ACardShowsItsDescriptionAndOnePriceForEveryPurchaseSize) {
    PurchaseCurrencyShopProductSystem purchases(Contexts::sharedInstance());
    ShopPopup::Open();
    Pump(30);
    // Returns the text of the first object with that name below the card. A missing label gives a
    // marker, so the comparison fails with a readable value; an object that is found must carry a
    // Text.
    auto label = [](ShopProductViewModel* card, const std::string& name) {
        std::vector<GameObject*> tree;
        card->gameObject()->CollectTree(tree, false);
        for (GameObject* g : tree)
            if (g->name() == name) return g->GetComponent<Platform::Ui::Text>()->text();
        return std::string("<none>");
    };
    // Fatal on purpose, as the label look-up below uses the card without a null check.
    ASSERT_NE(Card("diamonds_big"), nullptr);
    EXPECT_EQ(label(Card("diamonds_big"), "Description"), "Sixty diamonds, three times only.");

    // gold_pack sells 1 for 5 diamonds and 5 for 20: one price each, with its size and the balance.
    SetBalance("diamond", 30);
    Pump();
    // The elements come in the order of the hierarchy, so index 0 is the single unit and index 1
    // the pack of five.
    auto sizes = Card("gold_pack")->gameObject()->GetComponentsInChildren<CurrencyShopProductElementViewModel>();
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0]->OpenAmount(), 1);
    EXPECT_EQ(sizes[1]->OpenAmount(), 5);
    EXPECT_EQ(sizes[1]->CurrentCost(), "20");
    EXPECT_EQ(sizes[1]->CurrentAmount(), "30");
    std::vector<std::string> shown;
    // Reads the size and then the balance of each element, which gives the alternating list
    // expected below.
    for (auto* size : sizes)
        for (const char* name : {"Size", "Balance"}) {
            std::vector<GameObject*> tree;
            size->gameObject()->CollectTree(tree, false);
            for (GameObject* g : tree)
                if (g->name() == name) shown.push_back(g->GetComponent<Platform::Ui::Text>()->text());
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"x1", "have 30", "x5", "have 30"}));
    sizes[1]->Purchase(false);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0]->purchaseCurrencyShopProduct()->amount, 5);

    // Carried out: five units for the one price, shown in the reward popup of the product's chest.
    purchases.Execute();
    Pump(30);
    // 30 diamonds less 20 leave 10: the size has one price of its own, not five times the single
    // price of 5.
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta(), "diamond")->currency()->amount, 10);
    // The history counts units, so one purchase of five raises it by 5.
    EXPECT_EQ(ShopExtensions::GetPurchaseCount("gold_pack"), 5);
    ASSERT_TRUE(Open("reward_popup"));
    auto* reward = Platform::Object::FindObjectOfType<RewardPopup>(true);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Properties()->chestVisual, "default") << "the product's rewardChestId";
    ASSERT_TRUE(reward->Properties()->currencies);
    // One unit grants 250 gold, so five give 5 * 250 = 1250 in a single reward entry.
    EXPECT_EQ((*reward->Properties()->currencies->Find("gold"))->amount, 1250);
}

TEST_F(ShopScreensTest, TheConfirmationPaysThePriceItShows) {
    ShopPopup::Open();
    Pump(30);
    SetBalance("gold", 1000);
    SetBalance("diamond", 50);
    Pump();
    CurrencyShopProductElementViewModel* price = PriceOf("key_chest");
    ASSERT_EQ(price->CostCurrency(), "<sprite name=\"gold\">");
    // The gold goes before the card heard of it: the confirmation chooses again and shows diamonds.
    ContextsExtensions::GetEntityWithUniqueId(meta(), "gold")->currency()->amount = 10;
    price->PurchaseWithConfirmation();
    Pump(30);
    ASSERT_TRUE(Open("shop_confirmation_popup"));
    auto* confirmation = Platform::Object::FindObjectOfType<ShopConfirmationPopup>(true);
    auto record = confirmation->Properties();
    EXPECT_EQ(record->name, "Key chest");
    EXPECT_EQ(record->costCurrency, "diamond");
    EXPECT_EQ(record->costAmount, 8);
    EXPECT_EQ(confirmation->Cost(), "<sprite name=\"diamond\"> 8");
    EXPECT_TRUE(confirmation->HasSprite()) << "the chest has a picture, so no reward list";
    EXPECT_TRUE(record->rewards->empty());
    Shot("shop_confirmation_light");
    UiPalette::Use("dark");
    Pump(2);
    Shot("shop_confirmation_dark");
    UiPalette::Use("light");

    confirmation->Purchase();
    // This test runs no purchase system, so the request stays and the balance is not charged. The
    // count must therefore still be 1 at the end.
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0]->purchaseCurrencyShopProduct()->index, 1) << "the option shown is the option paid";
    Pump(30);
    EXPECT_FALSE(Open("shop_confirmation_popup"));

    // A product without a picture lists its rewards instead.
    SetBalance("diamond", 50);
    Pump();
    PriceOf("gold_pack")->PurchaseWithConfirmation();
    Pump(30);
    // The same popup object now shows the second product. Its properties are fetched again,
    // because the old pointer still refers to the record of the first.
    record = confirmation->Properties();
    EXPECT_FALSE(confirmation->HasSprite());
    ASSERT_EQ(record->rewards->size(), 1u);
    // The list holds boxed values, so the entry is taken out by the type it was stored as: a
    // shared pointer to a pair of id and reward.
    const auto reward = *record->rewards->front().As<std::shared_ptr<RewardViewModel::Entry>>();
    EXPECT_EQ(reward.first, "gold");
    EXPECT_EQ(reward.second->amount, 250);
    // Hiding the popup stands for the player backing out, with Purchase never called for this
    // product.
    control->HidePopup("shop_confirmation_popup");
    Pump(30);
    EXPECT_EQ(Requests().size(), 1u) << "closing without confirming buys nothing";
}

TEST_F(ShopScreensTest, TheChestCardCountsPurchasesToItsSpecialBuckets) {
    auto* chest = GameObject::Create("Chest")->AddComponent<ItemChestViewModel>();
    auto& products = *meta().purchasedProducts()->products;
    // Each case gives the purchases made and the counts left to both special buckets, which repeat
    // every 10 and every 30. At 25 the next multiple of either is 30, so 5 remain for both; at 30
    // a bucket has just been reached, and the counts restart at 10 and 30 instead of showing 0.
    for (const auto& [purchases, first, second] : {std::tuple{25, 5, 5}, std::tuple{30, 10, 30}, std::tuple{0, 10, 30}}) {
        // The history is set before Initialize, since a change inside the map raises no event that
        // the view model could follow.
        products.Set("key_chest", std::make_shared<std::vector<Platform::DateTime>>(purchases));
        chest->Initialize(Platform::Value("key_chest"));
        EXPECT_EQ(chest->RemainingUnlocksToGetSpecial(), first) << purchases;
        EXPECT_EQ(chest->RemainingUnlocksToGetSpecial2(), second) << purchases;
        // The next round binds the same view model again, so the present binding is ended first.
        chest->Destroy();
    }
}

TEST_F(ShopScreensTest, TheEntryBadgeShowsKeysAndFreePurchasesAndTheLockFollowsTheLevel) {
    control->ShowPopup("main_popup");
    Pump(30);
    ShopViewModel* entry = nullptr;
    for (auto* shop : Active<ShopViewModel>())
        if (!shop->populateElements) entry = shop;
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsUnlocked());
    EXPECT_FALSE(entry->HasNotification());
    SetBalance("normal_key", 1);
    Pump();
    EXPECT_TRUE(entry->HasNotification());
    // Takes the key away again, so that the badge can come back through the free purchase alone.
    SetBalance("normal_key", 0);
    MetaEntity* offer = meta().CreateEntity();
    offer->AddUniqueId("gold_daily_free");
    // A counter of 0 must not light the badge: the offer's presence is not enough, it needs a
    // purchase left.
    offer->AddFreePurchaseCounter(0);
    Pump();
    EXPECT_FALSE(entry->HasNotification());
    offer->ReplaceFreePurchaseCounter(1);
    Pump();
    EXPECT_TRUE(entry->HasNotification()) << "a free purchase on a listed product";

    // The unlock level is written straight into the configuration, which raises no event.
    // Replacing the player level next is what makes the entry look again: 2 is below 3 and locks
    // it, and reaching 3 unlocks it.
    Contexts::sharedInstance().config->shopConfig()->unlockLevel = 3;
    meta().ReplacePlayerLevel(2);
    Pump();
    EXPECT_FALSE(entry->IsUnlocked());
    EXPECT_EQ(entry->UnlockLevel(), 3);
    EXPECT_FALSE(entry->transform()->GetChild(0)->gameObject()->activeSelf()) << "the button hides while locked";
    meta().ReplacePlayerLevel(3);
    Pump();
    EXPECT_TRUE(entry->IsUnlocked());
}

TEST_F(ShopScreensTest, ConfirmingAReplacedDailyOfferDoesNothing) {
    MetaEntity* offer = meta().CreateEntity();
    offer->AddDailyShopProduct("energy", 2);
    auto* card = GameObject::Create("Offer")->AddComponent<DailyShopProductViewModel>();
    // The card is bound to the offer entity itself, not to a product id, so it depends on that one
    // entity staying alive.
    card->Initialize(BoxEntity(offer));
    EXPECT_EQ(card->Cost(), "<sprite name=\"gold\"> 30");
    EXPECT_FALSE(card->IsPurchased());

    card->PurchaseWithConfirmation();
    Pump(30);
    auto* confirmation = Platform::Object::FindObjectOfType<ShopConfirmationPopup>(true);
    ASSERT_TRUE(Open("shop_confirmation_popup"));
    EXPECT_EQ(confirmation->Properties()->name, "Energy");
    // The daily shop is refreshed while the popup is open.
    card->Destroy();
    offer->Destroy();
    MetaEntity* next = meta().CreateEntity();
    next->AddDailyShopProduct("normal_key", 1);
    // The popup was opened for the offer that is now gone. The offer that took its place must not
    // be bought on the strength of that confirmation.
    confirmation->Purchase();
    EXPECT_FALSE(next->isPurchaseDailyShopProduct());

    auto* second = GameObject::Create("Offer2")->AddComponent<DailyShopProductViewModel>();
    second->Initialize(BoxEntity(next));
    // Buying the new offer directly does set the flag, which shows that it was buyable and that
    // the earlier false came from the stale confirmation.
    second->Purchase();
    EXPECT_TRUE(next->isPurchaseDailyShopProduct());
}

TEST_F(ShopScreensTest, OffersOnSaleShowTheirCountdownsAndFollowTheirTimers) {
    // The wall clock stands still while frames are pumped, so the refresh time, which lies 5400
    // seconds after now, gives the same countdown however many frames run.
    Platform::ScopedWallClock fixedNow{std::make_shared<Platform::ManualWallClock>(
        Platform::DateTime(2024, 3, 10, 15, 20, 0).Ticks(), Platform::TimeSpan())};
    MetaEntity* timed = meta().CreateEntity();
    timed->AddUniqueId("energy_timed");
    // Marks the product as on sale. Timed and refreshing offers have no such entity in the first
    // test, and there they stay hidden.
    timed->isShopProduct(true);
    timed->AddTimedShopProduct(3599.5f);
    MetaEntity* daily = meta().CreateEntity();
    daily->AddUniqueId("gold_daily_free");
    daily->isShopProduct(true);
    daily->AddFreePurchaseCounter(1);
    daily->AddRefreshingShopProduct(5400, Platform::DateTime::UtcNow().AddSeconds(5400));
    // The daily deals beside the other energy offers: a full set of six, one of them bought.
    MetaEntity* deals = meta().CreateEntity();
    deals->AddUniqueId("qr_shop_daily");
    deals->isShopProduct(true);
    const std::pair<const char*, double> offers[] = {{"energy", 2},     {"normal_key", 1}, {"energy", 5},
                                                     {"normal_key", 3}, {"energy", 10},    {"normal_key", 2}};
    for (const auto& [id, amount] : offers) meta().CreateEntity()->AddDailyShopProduct(id, amount);
    meta().GetGroup(MetaMatcher::DailyShopProduct()).GetEntities<MetaEntity>().ToVector()[1]->isDailyShopProductPurchased(true);
    ShopPopup::Open();
    Pump(30);
    ASSERT_NE(Card("qr_shop_daily"), nullptr);
    // The offer already bought keeps its place among the others, so all six are still found.
    EXPECT_EQ(Card("qr_shop_daily")->gameObject()->GetComponentsInChildren<DailyShopProductViewModel>().size(), 6u);
    ExpectCardsFit("540 x 960");
    ASSERT_NE(Card("energy_timed"), nullptr);
    ASSERT_NE(Card("gold_daily_free"), nullptr);
    auto* countdown = Card("energy_timed")->gameObject()->GetComponentInChildren<TimedShopProductViewModel>();
    // 3599.5 seconds are cut to 3599, which is 59 * 60 + 59, and not rounded up to a full hour.
    EXPECT_EQ(countdown->RemainingTime(), "59:59");
    timed->ReplaceTimedShopProduct(61);
    Pump();
    // 61 seconds are one minute and one second. The element found before the change is read again,
    // so it must follow its timer without being rebuilt.
    EXPECT_EQ(countdown->RemainingTime(), "01:01");
    auto* refresh = Card("gold_daily_free")->gameObject()->GetComponentInChildren<RefreshingShopProductViewModel>();
    // 5400 seconds are one hour and thirty minutes. From an hour upwards the text has a part for
    // hours, which the shorter countdown above lacks.
    EXPECT_EQ(refresh->RemainingTime(), "01:30:00");
    auto* options = Card("gold_daily_free")->gameObject()->GetComponentInChildren<CurrencyShopProductViewModel>();
    EXPECT_EQ(options->FreeState(), CurrencyShopProductViewModel::FreeStatus::Free);
    Shot("shop_offers_light");
    UiPalette::Use("dark");
    Pump(2);
    Shot("shop_offers_dark");
    UiPalette::Use("light");
    // Resizes while the shop is open, so the fit check that follows covers a change of layout as
    // well as the wide format.
    Platform::Screen::SetSize(1280, 720);
    Pump(2);
    ExpectCardsFit("1280 x 720");
    Shot("shop_offers_wide_light");
    UiPalette::Use("dark");
    Pump(2);
    Shot("shop_offers_wide_dark");
    UiPalette::Use("light");
    Platform::Screen::SetSize(540, 960);
    Pump(2);
    daily->ReplaceFreePurchaseCounter(0);
    Pump();
    // With the counter at 0 but a refresh still to come, the free purchase is reported as
    // recharging.
    EXPECT_EQ(options->FreeState(), CurrencyShopProductViewModel::FreeStatus::Recharging);

    // The timed offer runs out: its card leaves on the next update.
    timed->Destroy();
    Pump(2);
    EXPECT_EQ(Card("energy_timed"), nullptr);
    // The plain energy product stays, so the expired offer took only its own card with it.
    EXPECT_NE(Card("energy_refill"), nullptr);
}

}  // namespace
