// Meta entities as component-name maps: the keys and field names are the saved row's format.
#include <gtest/gtest.h>

#include <memory>

#include "framework/serialization/EntitySerializationExtensions.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/meta/MetaComponentsLookup.h"

namespace {

using Json = Platform::Json::Json;

// The declaration order matters: meta and info are references taken from contexts, so contexts
// must be constructed before them. Each test gets its own fixture object and therefore starts with
// empty contexts.
class MetaMaps : public ::testing::Test {
protected:
    Contexts contexts;
    MetaContext& meta = *contexts.meta;
    const Platform::Ecs::ContextInfo& info = meta.contextInfo();

    // An empty types set means no filter, so all components of the entity are written. Tests
    // compare the whole text, which makes key order and number format part of what is checked.
    std::string Dump(MetaEntity* e, const ComponentTypes& types = {}) {
        return EntitySerializationExtensions::ToJson(info, EntitySerializationExtensions::ToComponentMap(*e, types)).dump();
    }
};

// UniqueId is added first here and also comes first in the parsed text, yet Currency is written
// first both times. The order follows the component index, 21 before 68, and not the order of
// adding or reading.
TEST_F(MetaMaps, CurrencyEntityRoundTripKeepsTheKeyOrder) {
    MetaEntity* gold = meta.CreateEntity();
    gold->AddUniqueId("gold");  // index 68
    gold->AddCurrency(120);     // index 21
    EXPECT_EQ(Dump(gold), R"({"Currency":{"amount":120.0},"UniqueId":{"id":"gold"}})");

    // The first entity must go before the second is read, because both carry the id "gold" and the
    // lookup below has to find the new one.
    gold->Destroy();
    MetaEntity* back = EntitySerializationExtensions::DeserializeEntity(
        meta, Json::parse(R"({"UniqueId":{"id":"gold"},"Currency":{"amount":120.0}})"));
    EXPECT_DOUBLE_EQ(back->currency()->amount, 120.0);
    // Finding the entity by its id shows that reading a row also feeds the id index, just as
    // AddUniqueId does.
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, "gold"), back);
    EXPECT_EQ(Dump(back), R"({"Currency":{"amount":120.0},"UniqueId":{"id":"gold"}})");
}

TEST_F(MetaMaps, SavedCurrencyComponentsOnlyAndFlagsAsEmptyObjects) {
    MetaEntity* energy = meta.CreateEntity();
    energy->AddUniqueId("energy");
    energy->AddCurrency(5);
    energy->isCurrencyRechargable(true);
    energy->AddCurrencyAdded(2);
    energy->AddCurrencyRecharge(0.1f, 60);
    energy->isExtraRechargeLimit(true);
    energy->AddInfiniteCurrency(30);
    // The filter and the entity differ in both directions. CurrencyAdded is on the entity but not
    // listed, so it is left out; ExtraEnergyRecharge is listed but not on the entity, so it yields
    // no key.
    ComponentTypes saved{typeid(CurrencyComponent),           typeid(CurrencyRechargeComponent),
                         typeid(ExtraEnergyRechargeComponent), typeid(ExtraRechargeLimitComponent),
                         typeid(InfiniteCurrencyComponent),   typeid(UniqueIdComponent)};
    EXPECT_EQ(Dump(energy, saved),
              R"({"Currency":{"amount":5.0},"CurrencyRecharge":{"current":0.1,"duration":60.0},)"
              R"("ExtraRechargeLimit":{},"InfiniteCurrency":{"remainingTime":30.0},"UniqueId":{"id":"energy"}})");

    // The lower-case "currency" key is skipped without an exception and the rest of the row still
    // loads. The id is "energy2" because the entity with "energy" is still alive.
    MetaEntity* back = EntitySerializationExtensions::DeserializeEntity(
        meta, Json::parse(R"({"ExtraRechargeLimit":{},"currency":{"amount":1},"UniqueId":{"id":"energy2"}})"));
    EXPECT_TRUE(back->isExtraRechargeLimit());
    EXPECT_FALSE(back->hasCurrency());  // keys match names exactly, case included
}

// The tutorial state is left out in both directions: "swipe2" is set but not written, and "swipe1"
// stands in the parsed text but is not taken over.
TEST_F(MetaMaps, ScoreMapLeavesTheTutorialStateOut) {
    MetaEntity* score = meta.SetScore(30);
    score->AddHighScore(90);
    auto stats = std::make_shared<StatsData>();
    stats->gameIndex = 4;
    stats->tutorialState = "swipe2";
    stats->isStep1Completed = true;
    score->AddStats(stats);
    EXPECT_EQ(Dump(score),
              R"({"HighScore":{"value":90},"Score":{"value":30},"Stats":{"data":{"gameIndex":4,"lastScore":0,)"
              R"("numberOfWatchedIntersitialAds":0,"isRateTriggered":false,"isStep1Completed":true,)"
              R"("isStep2Completed":false,"isStep3Completed":false}}})");

    // The score is reached through the context itself, so the old one is removed first; the final
    // check can then see just the loaded 3 and not the earlier 30.
    meta.RemoveScore();
    MetaEntity* back = EntitySerializationExtensions::DeserializeEntity(
        meta, Json::parse(R"({"Stats":{"data":{"lastScore":12,"tutorialState":"swipe1"}},"Score":{"value":3}})"));
    EXPECT_EQ(back->stats()->data->gameIndex, 1);  // a missing member keeps the new record's value
    EXPECT_EQ(back->stats()->data->lastScore, 12);
    EXPECT_EQ(back->stats()->data->tutorialState, "");
    EXPECT_EQ(meta.score()->value, 3);
}

// Covers a map whose values are lists of dates, two container levels inside one field. The half
// second in the sample must survive as ".5", since the text is compared exactly.
TEST_F(MetaMaps, DatesAndNestedListsRoundTrip) {
    using Products = Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>;
    auto products = std::make_shared<Products>();
    auto times = std::make_shared<std::vector<Platform::DateTime>>();
    times->push_back(Platform::DateTime::ParseIso("2026-12-27T13:00:00.5Z"));
    products->Add("starter_pack", times);
    MetaEntity* purchases = meta.CreateEntity();
    purchases->AddPurchasedProducts(products);
    const std::string text = Dump(purchases);
    EXPECT_EQ(text, R"({"PurchasedProducts":{"products":{"starter_pack":["2026-12-27T13:00:00.5Z"]}}})");

    purchases->Destroy();
    MetaEntity* back = EntitySerializationExtensions::DeserializeEntity(meta, Json::parse(text));
    // The test's own shared pointer keeps the original list alive after the entity is destroyed,
    // so the loaded date can be compared with it.
    EXPECT_EQ(back->purchasedProducts()->products->At("starter_pack")->at(0), times->at(0));
}

// Each bad row must throw and leave no entity behind. In the first row the UniqueId is valid and
// just the amount is wrong, so a count of 0 means that a partly readable row is not kept either.
TEST_F(MetaMaps, BadSavedValuesNameWhatIsWrong) {
    try {
        EntitySerializationExtensions::DeserializeEntity(
            meta, Json::parse(R"({"UniqueId":{"id":"gold"},"Currency":{"amount":"many"}})"));
        FAIL() << "expected a FormatException";
    } catch (const Platform::FormatException& e) {
        // The message has to hold the component and the field, joined by a dot, so that a broken
        // row can be traced to one value.
        EXPECT_NE(std::string(e.what()).find("Currency.amount"), std::string::npos) << e.what();
    }
    EXPECT_EQ(meta.count(), 0);
    EXPECT_THROW(EntitySerializationExtensions::DeserializeEntity(
                     meta, Json::parse(R"({"DailyReward":{"lastClaimedDate":"yesterday"}})")),
                 Platform::FormatException);
    // A fraction for the whole-number score is refused and not cut to 1.
    EXPECT_THROW(EntitySerializationExtensions::DeserializeEntity(meta, Json::parse(R"({"Score":{"value":1.5}})")),
                 Platform::FormatException);
    EXPECT_EQ(meta.count(), 0);
}

}  // namespace

namespace {

// The target is created first and so has index 0, which is what the move stores in place of the
// entity. The ease type is written as its number, 17 for SineIn, so renumbering the enum would
// change the written format.
TEST(GameComponentMaps, EntityReferencesAreWrittenByCreationIndex) {
    Contexts contexts;
    GameContext& game = *contexts.game;
    GameEntity* target = game.CreateEntity();
    GameEntity* mover = game.CreateEntity();
    mover->AddMove({0, 0, 0}, {1, 2, 3}, target, 0.5f, 0.0f, Easing::EaseType::SineIn, true);
    auto map = EntitySerializationExtensions::ToComponentMap(*mover);
    EXPECT_EQ(EntitySerializationExtensions::ToJson(game.contextInfo(), map).dump(),
              R"({"Move":{"startPosition":{"x":0.0,"y":0.0,"z":0.0},"targetPosition":{"x":1.0,"y":2.0,"z":3.0},)"
              R"("targetEntity":{"index":0},"duration":0.5,"currentDuration":0.0,"easeType":17,"bezier":true}})");
}

}  // namespace

namespace {

TEST(GameComponentMaps, FloatsAreWrittenShortAndReadBackExactly) {
    Contexts contexts;
    MetaContext& meta = *contexts.meta;
    // The values stress different parts of the number format: 0.1 and 1/3 have no exact binary
    // form, 16777217 is one above 2^24 and already rounds to 16777216 as a float, and the last
    // needs a sign and a negative exponent. The comparison below is exact, with no tolerance.
    for (float value : {0.1f, 1.0f / 3.0f, 16777217.0f, -2.5e-8f}) {
        MetaEntity* e = meta.CreateEntity();
        e->AddTimedShopProduct(value);
        auto json = EntitySerializationExtensions::ToJson(meta.contextInfo(), EntitySerializationExtensions::ToComponentMap(*e));
        MetaEntity* back = EntitySerializationExtensions::DeserializeEntity(meta, Platform::Json::Json::parse(json.dump()));
        EXPECT_EQ(back->timedShopProduct()->remainingTime, value) << json.dump();
    }
}

}  // namespace
