// Queued flights over the real UI scene: currency coins with their "+n" text, the star, and the
// reward popup action with coins, with items only and with nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/currency/CurrencyFlyingObjectData.h"
#include "shell/actions/ActionQueue.h"
#include "shell/actions/CurrencyFlyingActions.h"
#include "shell/actions/RewardsWithPopupAction.h"
#include "tests/meta/MetaUIFixture.h"
#include "world/events/MetaEventSystems.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIPopupLayer.h"

namespace {

class FlightActionsTest : public MetaUIFixture {
protected:
    // Frames until the queue is idle, at most `limit`; the number run.
    int RunUntilIdle(ActionQueue& queue, int limit = 600) {
        int frames = 0;
        while (queue.HasAction() && frames < limit) {
            Frames(1);
            queue.Update();
            ++frames;
        }
        return frames;
    }
};

TEST_F(FlightActionsTest, CurrencyCoinsCarryTheirShareAndTheTextShowsTheAmount) {
    struct Case {
        int amount;
        std::size_t coins;
        float each;
    };
    for (const Case c : {Case{25, 10, 2.5f}, Case{3, 3, 1.0f}}) {
        SCOPED_TRACE(c.amount);
        ActionQueue queue;
        auto action = std::make_shared<CreateCurrencyFlyingObjectAction>("gold", c.amount, Platform::float2{0.5f, 0.5f});
        queue.Push(action);
        ASSERT_EQ(action->spawnedObjects.size(), c.coins);
        for (const auto& flight : action->spawnedObjects) {
            auto* coin = dynamic_cast<CurrencyFlyingObjectData*>(flight.get());
            ASSERT_NE(coin, nullptr);
            EXPECT_FLOAT_EQ(coin->currencyAmount, c.each);
            EXPECT_FALSE(coin->targetId.empty()) << "the configured target";
        }
        auto* texts = module->GetFlyingObjectsWithId(TextFlyingObjectData::DefaultAsset);
        ASSERT_NE(texts, nullptr);
        ASSERT_FALSE(texts->empty());
        auto* text = dynamic_cast<TextFlyingObjectData*>(texts->back().get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, "<size=96>+" + std::to_string(c.amount));

        const int frames = RunUntilIdle(queue);
        EXPECT_GT(frames, 5) << "the coins fly across frames";
        EXPECT_LT(frames, 600) << "completes once its coins are gone";
        EXPECT_FALSE(HasLog("", Platform::LogType::Error));
    }
}

TEST_F(FlightActionsTest, TheStarFliesOnceAndCompletesOnItsOwnArrival) {
    ActionQueue queue;
    auto action = std::make_shared<CreateStarFlyingObjectAction>();
    queue.Push(action);
    ASSERT_NE(action->flyer, nullptr);
    EXPECT_EQ(action->flyer->currencyId, "star");
    EXPECT_FLOAT_EQ(action->flyer->xPercent, 0.72f);
    EXPECT_LT(RunUntilIdle(queue), 600);
    EXPECT_TRUE(action->flyer->isReached);
}

TEST_F(FlightActionsTest, RewardPopupActionWaitsForTheCoinsOrThePopup) {
    {
        SCOPED_TRACE("nothing to show");
        ActionQueue queue;
        queue.Push(std::make_shared<RewardsWithPopupAction>(std::make_shared<RewardResult>()));
        EXPECT_FALSE(queue.HasAction());
        Frames(2);
        EXPECT_FALSE(Open("reward_popup"));
    }
    {
        SCOPED_TRACE("coins");
        auto result = std::make_shared<RewardResult>();
        result->currencies.Set("gold", 50);
        ActionQueue queue;
        auto action = std::make_shared<RewardsWithPopupAction>(result);
        queue.Push(action);
        Frames(30);
        ASSERT_TRUE(Open("reward_popup"));
        EXPECT_TRUE(queue.HasAction());
        control->HidePopup("reward_popup");  // collecting releases the coins
        EXPECT_TRUE(queue.HasAction()) << "the coins are still to land";
        EXPECT_LT(RunUntilIdle(queue), 600);
        ASSERT_TRUE(action->currencies);
        for (const auto& flight : *action->currencies->At("gold")->flyingObjects) EXPECT_TRUE(flight->isReached);
    }
    {
        SCOPED_TRACE("items only");
        auto action = std::make_shared<RewardsWithPopupAction>(std::make_shared<RewardResult>());
        ActionQueue queue;
        // An item entry and no currency: nothing will fly.
        action->Create();
        action->items = std::make_shared<std::vector<RewardHelper::Entry>>();
        action->items->emplace_back("item", std::make_shared<RewardViewModel::RewardData>(1.0));
        action->Start();
        Frames(30);
        ASSERT_TRUE(Open("reward_popup"));
        EXPECT_FALSE(action->IsCompleted);
        control->HidePopup("reward_popup");
        Frames(30);
        EXPECT_TRUE(action->IsCompleted);
    }
}

}  // namespace
