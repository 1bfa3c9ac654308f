// The game's flights: paused coins per reward entry and coin bursts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "meta/currency/CurrencyFlyingObjectData.h"
#include "meta/rewards/RewardViewModel.h"
#include "tests/meta/MetaUIFixture.h"
#include "ui/flyers/Bezier.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"

namespace {

using Entry = RewardViewModel::RewardData;

// Adds nothing to the base; it gives these tests a suite name of their own. The module and the
// Seconds helper come from the fixture.
class FlyingObjectHelperTest : public MetaUIFixture {};

// The amount is rounded up to whole coins with a limit of 20: 5 gives five coins of 1, 2.5 gives
// three coins of 1, and 100 is spread over 20 coins of 5. An amount of 0 leaves an empty list, not
// a null one.
TEST_F(FlyingObjectHelperTest, ARewardEntryGetsAtMostTwentyPausedCoinsThatCarryItAll) {
    const struct {
        double amount;
        std::size_t coins;
        float each;
    } cases[] = {{5, 5, 1}, {100, 20, 5}, {2.5, 3, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        // Adds the amount to any failure message from this pass of the loop, since the assertions
        // themselves do not name the case.
        SCOPED_TRACE(c.amount);
        auto entry = std::make_shared<Entry>(c.amount);
        FlyingObjectHelper::CreateFlyingObject({"gold", entry});
        ASSERT_TRUE(entry->flyingObjects);
        ASSERT_EQ(entry->flyingObjects->size(), c.coins);
        for (const auto& flight : *entry->flyingObjects) {
            // The list holds flights by their base type, so the cast both checks the kind and
            // gives access to the amount.
            auto* coin = dynamic_cast<CurrencyFlyingObjectData*>(flight.get());
            ASSERT_NE(coin, nullptr);
            EXPECT_FLOAT_EQ(coin->currencyAmount, c.each);
            EXPECT_EQ(coin->assetPath, "Prefabs/UI/FlyingObjects/Gold");
            EXPECT_EQ(coin->targetId, "gold");
            EXPECT_FALSE(coin->gameObject) << "paused until the entry is collected";
        }
    }
    // The module keeps the flights of all the cases together, although none has started: 5 + 20 +
    // 3 + 0 = 28.
    EXPECT_EQ(module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/Gold")->size(), 28u);

    // Built from a rarity instead of an amount. The id begins with "gold", so this also shows that
    // a matching prefix does not make an entry a currency.
    auto item = std::make_shared<Entry>(ItemRarity::Rare);
    FlyingObjectHelper::CreateFlyingObject({"gold_chest_item", item});
    ASSERT_TRUE(item->flyingObjects);
    EXPECT_TRUE(item->flyingObjects->empty()) << "only currencies fly";
}

// A burst has a limit of 12 coins and splits the amount without rounding: 30 / 12 = 2.5 each.
// Unlike a reward entry's coins, these have their game objects at once.
TEST_F(FlyingObjectHelperTest, ABurstIsAtMostTwelveCoinsStartedAroundThePoint) {
    FlyingObjectHelper::CreateCurrencyFlyingObjects(Platform::float2{0.5f, 0.25f}, "gold", 30);
    auto* flights = module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/Gold");
    ASSERT_NE(flights, nullptr);
    ASSERT_EQ(flights->size(), 12u);
    for (const auto& flight : *flights) {
        auto* coin = dynamic_cast<CurrencyFlyingObjectData*>(flight.get());
        EXPECT_FLOAT_EQ(coin->currencyAmount, 2.5f);
        EXPECT_TRUE(coin->gameObject) << "started at once";
        const float dx = coin->startViewportPosition.x - 0.5f;
        const float dy = coin->startViewportPosition.y - 0.25f;
        // The start may lie up to 0.075 from the given point in viewport units, in any direction;
        // the small extra allows for float rounding.
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 0.075f + 1e-5f);
    }
    // From a registered target: the start is the target's place.
    FlyingObjectHelper::CreateCurrencyFlyingObjects(std::string("star"), "diamond", 2);
    auto* diamonds = module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/Diamond");
    ASSERT_EQ(diamonds->size(), 2u);
    EXPECT_EQ(diamonds->front()->startViewportPosition.x, module->TargetViewportPoint("star").x);
    // Long enough for both bursts to end; the check after it covers gold and diamonds together.
    Seconds(3);
    EXPECT_FALSE(module->HasFlyingObject()) << "every coin landed";
}

TEST_F(FlyingObjectHelperTest, TheCurveRunsFromTheLastPointToTheFirst) {
    const Platform::float2 a{10, 0}, b{5, 10}, c{0, 0};
    const struct {
        float t;
        Platform::float2 p;
    } cases[] = {{0, c}, {1, a}, {0.5f, {5, 5}}, {-1, c}, {2, a}};
    for (const auto& k : cases) {
        const auto p = Flyers::Bezier(k.t, a, b, c);
        EXPECT_FLOAT_EQ(p.x, k.p.x) << k.t;
        EXPECT_FLOAT_EQ(p.y, k.p.y) << k.t;
    }
}

}  // namespace

#include "board/input/InputExtensions.h"
#include "board/views/CameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/flying/FlyingObjectData.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameContext.h"
#include "world/game/GameEntity.h"

namespace {

// The fixture is visible here because the unnamed namespaces of one source file are the same
// namespace.
TEST_F(FlyingObjectHelperTest, APointerTextStartsAtThePointerPlusAWorldOffset) {
    // The board's camera: 5 world units from the centre to the top, at the origin.
    Platform::Camera* camera = Platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->orthographicSize(5);
    camera->transform()->position({0, 0, -10});
    auto* controller = camera->gameObject()->AddComponent<CameraController>();
    controller->Init();
    // The flying text call below is given no camera, so the camera has to be registered in the
    // shared game context first. The entity gets the same position as the camera's transform.
    GameEntity* cameraEntity = Contexts::sharedInstance().game->SetCamera(controller);
    cameraEntity->AddPosition({0, 0, -10});

    // Checks the camera set-up before the flight relies on it: x 270 lands on the centre, 0, and y
    // 960 on the top edge, 5.
    const Platform::float3 world = InputExtensions::GetWorldPosition(*cameraEntity, {270, 960, 7});
    EXPECT_NEAR(world.x, 0, 1e-4f);
    EXPECT_NEAR(world.y, 5, 1e-4f) << "the top edge of the screen";

    // The offset is in world units. The view is 10 units high, twice the orthographic size, so 2.5
    // up is 2.5 / 10 = 0.25 of the viewport.
    FlyingObjectHelper::ShowCurrencySpentFlyingText("-20", {0, 2.5f, 0});
    auto* texts = module->GetFlyingObjectsWithId(FlyingObjectHelper::CurrencySpentFlyingText);
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->size(), 1u);
    auto* text = dynamic_cast<TextFlyingObjectData*>(texts->front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "-20");
    // The pointer (at the screen's origin) moved up by a quarter of the screen.
    EXPECT_NEAR(text->startViewportPosition.x, 0, 1e-4f);
    EXPECT_NEAR(text->startViewportPosition.y, 0.25f, 1e-4f);
    Seconds(2);
    EXPECT_FALSE(module->HasFlyingObject()) << "the text flight ended";
}

}  // namespace
