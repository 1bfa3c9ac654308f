// The reward popup shown from executed reward scripts: its chest, the order and timing of the
// entries, the queue of rewards, and the coins released when it closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/pools/ListController.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ZeltScript.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/currencyview/CurrencyViewModel.h"
#include "meta/rewards/RewardHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "tests/meta/MetaUIFixture.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/screens/RewardChestAnimation.h"
#include "ui/screens/RewardPopup.h"
#include "ui/views/UIHelper.h"
#include "ui/widgets/UiKit.h"
#include "world/meta/MetaContext.h"

namespace {

using Zelt::Framework::Utils::ZeltScript::FunctionData;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;

// Runs reward scripts through the real popup. Most tests follow one path: Grant executes a script
// and shows the result, ClosePopup releases the coins, and the returned summary tells which
// flights have begun.
class RewardPopupTest : public MetaUIFixture {
protected:
    void SetUp() override {
        MetaUIFixture::SetUp();
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        // The popup is still hidden here, so the search has to include inactive objects.
        popup = Platform::Object::FindObjectOfType<RewardPopup>(true);
        ASSERT_NE(popup, nullptr);
    }
    // Grants the script's currencies and shows them.
    std::shared_ptr<RewardHelper::RewardData> Grant(const std::string& script, const std::string& chest = "default",
                                                    UIHelper::Edit edit = {}) {
        // The popup gets only a raw pointer to this record and may show it later from the queue,
        // so contexts keeps it alive for the rest of the test.
        auto data = std::make_unique<FunctionData>();
        data->source = "test";
        // The currency is credited here, before the popup shows: closing it only lets the counters
        // catch up.
        for (auto& function : ZeltScript::ParseFunctions(script)) function->Execute(*data);
        contexts.push_back(std::move(data));
        return UIHelper::ShowRewardPopup(chest, {contexts.back().get()}, std::move(edit));
    }
    // Reads the ids from the list's own items, in list order, so a comparison checks the order as
    // well as the content.
    std::vector<std::string> ListedIds() const {
        std::vector<std::string> ids;
        for (int i = 0; i < popup->listController->Length(); ++i)
            ids.push_back(popup->listController->Item(i).Go()->GetComponent<RewardViewModel>()->Id);
        return ids;
    }
    Platform::float2 ListPosition() const {
        return dynamic_cast<Platform::Ui::RectTransform*>(popup->listController->transform())->anchoredPosition();
    }
    // A flight has begun if it has an object now or had one that is already destroyed. Without the
    // second check a coin that has landed and gone would look as if it had never left.
    static bool AnyStarted(const std::shared_ptr<RewardHelper::RewardData>& summary) {
        for (const auto& [id, entry] : *summary->currencies)
            for (const auto& flight : *entry->flyingObjects)
                if (flight->gameObject || flight->isDestroyed) return true;
        return false;
    }

    RewardPopup* popup = nullptr;
    // Held by pointer, so that growth of the vector does not move the records the popup was given.
    std::vector<std::unique_ptr<FunctionData>> contexts;
};

// Follows 100 gold from the grant to the counter: the context holds 100 at once, the counter stays
// at 0 while the popup is open and then rises as the coins land, each worth 100 / 20 = 5.
TEST_F(RewardPopupTest, AHundredGoldWaitsAsTwentyCoinsOfFiveUntilThePopupCloses) {
    CurrencyExtensions::SetCurrency(meta(), "gold", 0);
    Platform::GameObject* go = UiKit::Node(nullptr, "Counter");
    // The object is inactive while the component is added, so that currencyId is set before the
    // counter wakes up.
    go->SetActive(false);
    auto* counter = go->AddComponent<CurrencyViewModel>();
    counter->currencyId = "gold";
    go->SetActive(true);

    auto summary = Grant("#AddCurrency(currency: \"gold\", amount: 100)");
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 100);
    ASSERT_TRUE(Open("reward_popup"));
    // The reference stays good because summary is held to the end of the test.
    const auto& coins = *(*summary->currencies->Find("gold"))->flyingObjects;
    ASSERT_EQ(coins.size(), 20u);
    Seconds(2);
    EXPECT_EQ(counter->Amount, 0) << "held back while the popup is open";
    EXPECT_FALSE(AnyStarted(summary));

    popup->ClosePopup();  // opened at once (auto-open): the first tap closes
    popup->ClosePopup();  // a second tap starts nothing twice
    // Collects each new value of the counter, starting from 0. The limit of 600 frames turns a
    // coin that never lands into a failure instead of an endless loop.
    std::vector<std::int64_t> seen{0};
    for (int i = 0; i < 600 && module->HasFlyingObject(); ++i) {
        Frames(1);
        if (counter->Amount != seen.back()) seen.push_back(counter->Amount);
    }
    EXPECT_FALSE(Open("reward_popup"));
    EXPECT_EQ(seen.back(), 100);
    // A multiple of 5 rather than exactly 5: two coins landing in the same frame raise the counter
    // by 10.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ((seen[i] - seen[i - 1]) % 5, 0);
    for (const auto& coin : coins) EXPECT_TRUE(coin->isReached);
}

TEST_F(RewardPopupTest, ItemsComeFirstAndEachEntryFollowsATenthOfASecondLater) {
    auto data = std::make_unique<FunctionData>();
    data->isSandbox = true;
    for (auto& function :
         ZeltScript::ParseFunctions("#AddCurrency(currency: \"gold\", amount: 5) #AddCurrency(currency: \"star\", amount: 2)"))
        function->Execute(*data);
    // Added after both currencies, yet expected first in the list: the order comes from the kind
    // of reward, not from when it was recorded.
    data->GetReturnData<RewardHelper::ItemBucket>(RewardHelper::ItemsKey)->push_back({"xp", ItemRarity::Rare, nullptr});
    UIHelper::ShowRewardPopup("default", {data.get()});
    ASSERT_TRUE(Open("reward_popup"));
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"xp", "gold", "star"}));

    // The chest opens at once and sends the entries out from its open clip.
    std::vector<float> shownAt(3, -1);
    const float start = Platform::Time::time();
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            // The list items exist from the start; it is their first child that is switched on
            // when the entry's turn comes. The first frame that sees it active is kept, and -1
            // means not seen yet.
            auto* content = popup->listController->Item(i).Go()->transform()->GetChild(0)->gameObject();
            if (shownAt[i] < 0 && content->activeSelf()) shownAt[i] = Platform::Time::time() - start;
        }
    }
    // Fatal, because the differences below mean nothing if the first entry never appeared and its
    // time is still -1.
    ASSERT_GT(shownAt[0], 0);
    // The times are sampled once a frame, so a gap may be off by about a frame; 1.5 frames at 60 a
    // second allow 0.025 s.
    EXPECT_NEAR(shownAt[1] - shownAt[0], 0.1f, 1.5f / 60);
    EXPECT_NEAR(shownAt[2] - shownAt[0], 0.2f, 1.5f / 60);
    EXPECT_EQ(ListPosition().y, 110) << "the row sits above the chest";
    ASSERT_NE(popup->currentChest, nullptr);
    EXPECT_EQ(popup->currentChest->ID(), "default");
}

TEST_F(RewardPopupTest, WithoutChestTheEntriesComeOutAtOnceLower) {
    Grant("#AddCurrency(currency: \"gold\", amount: 5)", "");
    EXPECT_EQ(popup->currentChest, nullptr);
    EXPECT_EQ(ListPosition().y, 0);
    // With no chest to tap or animate, the popup counts as opened straight away.
    EXPECT_TRUE(popup->isOpened);
    popup->Close();
    // Lets the popup finish closing; a reward granted while it is open would be queued instead of
    // shown.
    Seconds(1);

    // A chest id that names nothing falls back to "default"; with no "default" either, the
    // popup shows without a chest.
    Grant("#AddCurrency(currency: \"gold\", amount: 5)", "golden");
    EXPECT_EQ(popup->currentChest->ID(), "default");
    popup->Close();
    Seconds(1);
    // Removes the fallback too, so neither "golden" nor "default" can be found.
    popup->chests.clear();
    Grant("#AddCurrency(currency: \"gold\", amount: 5)", "golden");
    EXPECT_TRUE(Open("reward_popup"));
    EXPECT_EQ(popup->currentChest, nullptr);
    EXPECT_EQ(ListPosition().y, 0);
}

TEST_F(RewardPopupTest, ASecondRewardWaitsForTheFirstToClose) {
    auto first = Grant("#AddCurrency(currency: \"gold\", amount: 10)");
    // The edit receives the finished record and returns the one to show; here it only changes the
    // title.
    auto second = Grant("#AddCurrency(currency: \"star\", amount: 4)", "default", [](auto record) {
        record->title = "Task done";
        return record;
    });
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"gold"}) << "the open popup keeps its reward";
    popup->ClosePopup();
    Seconds(0.5f);
    ASSERT_TRUE(Open("reward_popup")) << "the queued reward follows";
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"star"});
    EXPECT_EQ(popup->Properties()->title, "Task done") << "the caller's edit runs last";
    // The first reward's coins fly while the second popup is already open, so each summary has to
    // track its own flights.
    EXPECT_TRUE(AnyStarted(first));
    EXPECT_FALSE(AnyStarted(second)) << "its coins wait for its own close";
    popup->ClosePopup();
    Seconds(0.5f);
    EXPECT_TRUE(AnyStarted(second));
}

TEST_F(RewardPopupTest, NothingGrantedShowsNothing) {
    auto data = std::make_unique<FunctionData>();
    // A record no script has written to and a null pointer both add nothing. A summary still comes
    // back, so callers can ask it without a null check.
    auto summary = UIHelper::ShowRewardPopup("default", {data.get(), nullptr});
    EXPECT_FALSE(summary->HasAnyReward());
    EXPECT_FALSE(Open("reward_popup"));
    EXPECT_FALSE(module->HasFlyingObject());
}

TEST_F(RewardPopupTest, CurrencyTextUsesTheInlineSpriteOfTheCurrency) {
    EXPECT_EQ(UIHelper::GetCurrencyRichText("gold"), "<sprite name=\"gold\">");
    EXPECT_EQ(UIHelper::FormatCurrency("diamond", 20), "<sprite name=\"diamond\"> 20");
    // The fraction is kept when there is one, while the whole amount above prints without a
    // decimal point.
    EXPECT_EQ(UIHelper::FormatCurrency("gold", 2.5), "<sprite name=\"gold\"> 2.5");
    // An unknown currency gives an empty sprite name.
    EXPECT_EQ(UIHelper::GetCurrencyRichText("ruby"), "<sprite name=\"\">") << "never the id itself";
}

}  // namespace
