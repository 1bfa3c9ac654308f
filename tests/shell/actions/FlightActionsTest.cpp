// Queued flights over the real UI scene: currency coins with their "+n" text, the star, and the
// reward popup action with coins, with items only and with nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/currency/CurrencyFlyingObjectData.h"
#include "shell/actions/ActionQueue.h"
#include "shell/actions/CreateFlyingObjectAction.h"
#include "shell/actions/CurrencyFlyingActions.h"
#include "shell/actions/ShowPopupAction.h"
#include "tests/meta/MetaUIFixture.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIPopupLayer.h"
#include "ui/screens/RewardsWithPopupAction.h"
#include "world/events/MetaEventSystems.h"

namespace {

// Runs queued flights and popup actions against the UI scene of the base fixture. Two things have
// to move: engine frames carry the flying objects and popups along, and queue updates let a
// waiting action notice that its objects have landed. RunUntilIdle advances both in step, and a
// result below its limit means the queue emptied in time. Where completion should come from a
// popup closing, the tests step frames without updating the queue. The items-only rewards are
// driven by calling Create and Start directly, so that their items can be set between the two.
class FlightActionsTest : public MetaUIFixture {
protected:
    // Frames until the queue is idle, at most `limit`; the number run.
    int RunUntilIdle(ActionQueue& queue, int limit = 600) {
        int frames = 0;
        while (queue.HasAction() && frames < limit) {
            // The engine frame runs before the queue's update, so an arrival in this frame can be
            // noticed in the same round. A queue that is already idle returns 0 without running a
            // frame.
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
    // The share is the amount divided by the number of coins: 25 over 10 coins is 2.5 each, so it
    // has to be held as a fraction, while 3 gives three coins worth 1 each.
    for (const Case c : {Case{25, 10, 2.5f}, Case{3, 3, 1.0f}}) {
        SCOPED_TRACE(c.amount);
        ActionQueue queue;
        auto action = std::make_shared<CreateCurrencyFlyingObjectAction>("gold", c.amount, Platform::float2{0.5f, 0.5f});
        queue.Push(action);
        ASSERT_EQ(action->spawnedObjects.size(), c.coins);
        for (const auto& flight : action->spawnedObjects) {
            // Flights are stored by their base type. The cast gives null for another kind of
            // flight, and the assertion stops the test before that null is used.
            auto* coin = dynamic_cast<CurrencyFlyingObjectData*>(flight.get());
            ASSERT_NE(coin, nullptr);
            EXPECT_FLOAT_EQ(coin->currencyAmount, c.each);
            EXPECT_FALSE(coin->targetId.empty()) << "the configured target";
        }
        auto* texts = module->GetFlyingObjectsWithId(TextFlyingObjectData::DefaultAsset);
        ASSERT_NE(texts, nullptr);
        ASSERT_FALSE(texts->empty());
        // Both cases use the same module, and a text of the first may still be listed, so the
        // newest one is taken from the back.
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
    // The flyer exists as soon as the push returns, because pushing onto an idle queue runs Start.
    ASSERT_NE(action->flyer, nullptr);
    EXPECT_EQ(action->flyer->currencyId, "star");
    EXPECT_FLOAT_EQ(action->flyer->xPercent, 0.72f);
    EXPECT_LT(RunUntilIdle(queue), 600);
    // The test keeps its own pointer to the action, so the flyer can still be read after the queue
    // has finished with it.
    EXPECT_TRUE(action->flyer->isReached);
}

TEST_F(FlightActionsTest, AFlightActionWithNothingToFlyCompletesInStart) {
    ASSERT_NE(module, nullptr) << "with the module present, only the count can end it at once";
    // The negative count shows that the action ends for anything not above zero, not just for zero
    // itself.
    for (int amount : {0, -3}) {
        int produced = 0;
        ActionQueue queue;
        queue.Push(std::make_shared<CreateFlyingObjectAction>([&] {
            // The producer returns null, which would leave nothing to fly either. Counting its
            // calls shows that it was never asked, so the count alone ended the action.
            ++produced;
            return std::shared_ptr<FlyingObjectData>();
        }, amount));
        EXPECT_FALSE(queue.HasAction()) << amount;
        EXPECT_EQ(produced, 0);
    }
}

TEST_F(FlightActionsTest, ShowPopupCompletesWhenThatPopupClosesOrAtOnceWhenItCannotOpen) {
    {
        SCOPED_TRACE("a popup of the scene");
        ActionQueue queue;
        auto action = std::make_shared<ShowPopupAction>("reward_popup");
        queue.Push(action);
        Frames(30);
        ASSERT_TRUE(Open("reward_popup"));
        // The close event is shared by all popups, so the action has to compare the id it carries.
        // Here it is raised by hand with a different id, and the action must go on waiting.
        Zelt::UI::UIPopupLayer::OnPopupClose.Invoke(nullptr, Zelt::UI::PopupEventArgs{"shop_popup"});
        EXPECT_TRUE(queue.HasAction()) << "another popup's close";
        control->HidePopup("reward_popup");
        // The queue is not updated here: the action has to complete from the close event itself.
        Frames(30);
        EXPECT_FALSE(queue.HasAction());
    }
    {
        SCOPED_TRACE("an id that names no popup");
        ActionQueue queue;
        queue.Push(std::make_shared<ShowPopupAction>("no_such_popup"));
        EXPECT_FALSE(queue.HasAction());
        EXPECT_TRUE(HasLog("No popup \"no_such_popup\" to show", Platform::LogType::Error));
    }
}

TEST_F(FlightActionsTest, RewardPopupActionWaitsForTheCoinsOrThePopup) {
    {
        SCOPED_TRACE("nothing to show");
        ActionQueue queue;
        queue.Push(std::make_shared<RewardsWithPopupAction>(std::make_shared<RewardResult>()));
        EXPECT_FALSE(queue.HasAction());
        // The action is already done; these frames give a popup opened by mistake time to show
        // itself.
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
        // For a reward with coins, closing the popup is not the end. The action stays in the queue
        // until the coins released by that close have landed.
        EXPECT_TRUE(queue.HasAction()) << "the coins are still to land";
        EXPECT_LT(RunUntilIdle(queue), 600);
        ASSERT_TRUE(action->currencies);
        // The action keeps its flights after completing, so each coin can be checked: the queue
        // must not have gone idle with one still on its way.
        for (const auto& flight : *action->currencies->At("gold")->flyingObjects) EXPECT_TRUE(flight->isReached);
    }
    {
        SCOPED_TRACE("items only");
        auto action = std::make_shared<RewardsWithPopupAction>(std::make_shared<RewardResult>());
        ActionQueue queue;
        // An item entry and no currency: nothing will fly.
        action->Create();
        // The items are set between Create and Start. A push onto an idle queue runs both in one
        // call and would leave no room for this.
        action->items = std::make_shared<std::vector<RewardHelper::Entry>>();
        action->items->emplace_back("item", std::make_shared<RewardViewModel::RewardData>(1.0));
        action->Start();
        Frames(30);
        ASSERT_TRUE(Open("reward_popup"));
        EXPECT_FALSE(action->IsCompleted);
        control->HidePopup("reward_popup");
        // With no coins to wait for, the popup's close alone completes the action, without any
        // update of it.
        Frames(30);
        EXPECT_TRUE(action->IsCompleted);
    }
}

// An items-only reward whose popup waits behind another reward popup: the popup queue opens it
// inside the other one's close, which must not count as its own close.
TEST_F(FlightActionsTest, AQueuedItemsOnlyRewardEndsWithItsOwnPopup) {
    // Returns the action created but not started, so the test decides when each reward asks for
    // its popup.
    auto itemsOnly = [] {
        auto action = std::make_shared<RewardsWithPopupAction>(std::make_shared<RewardResult>());
        action->Create();
        action->items = std::make_shared<std::vector<RewardHelper::Entry>>();
        action->items->emplace_back("item", std::make_shared<RewardViewModel::RewardData>(1.0));
        return action;
    };
    auto first = itemsOnly();
    auto second = itemsOnly();
    first->Start();
    Frames(30);
    ASSERT_TRUE(Open("reward_popup"));
    second->Start();  // queued behind the open one

    // One hide leads to both the first popup's close and the second one's opening. The two share
    // the id "reward_popup", so the id alone cannot tell the second action whose close it is
    // hearing.
    control->HidePopup("reward_popup");
    Frames(30);
    EXPECT_TRUE(first->IsCompleted);
    ASSERT_TRUE(Open("reward_popup")) << "the second reward's popup";
    EXPECT_FALSE(second->IsCompleted) << "the first popup's close is not the second's";

    // This close belongs to the second reward, and the same kind of event that it had to ignore
    // before must now complete it.
    control->HidePopup("reward_popup");
    Frames(30);
    EXPECT_TRUE(second->IsCompleted);
}

}  // namespace
