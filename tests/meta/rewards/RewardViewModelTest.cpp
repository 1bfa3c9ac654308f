// One reward entry on screen: name, picture, the counted-up amount and the release of its coins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/RewardViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/meta/MetaUIFixture.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/widgets/UiKit.h"

namespace {

using Entry = RewardViewModel::RewardData;

// Builds one live entry per test and writes down, in order, the name of each property it
// publishes. A test sets flags on viewModel, hands it an id with a shared Entry through
// Initialize, then reads the shown strings and numbers back. The amount counts up over frames, so
// a test that wants the final number at once turns animateText off before Initialize. The
// published list grows for the whole test, so it is compared whole only after a single Initialize.
class RewardViewModelTest : public MetaUIFixture {
protected:
    void SetUp() override {
        MetaUIFixture::SetUp();
        Platform::GameObject* go = UiKit::Node(nullptr, "Entry");
        // The mode is set while the object is still inactive, so it is already None at activation
        // and each test calls Initialize itself.
        go->SetActive(false);
        viewModel = go->AddComponent<RewardViewModel>();
        viewModel->initializationMode = Zelt::UI::ViewModelInitializationMode::None;
        go->SetActive(true);
        viewModel->AddPropertyChanged([this](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
            published.push_back(e.PropertyName);
        });
    }
    RewardViewModel* viewModel = nullptr;
    std::vector<std::string> published;
};

TEST_F(RewardViewModelTest, ShowsTheConfiguredNameAndPictureAndTheTruncatedAmount) {
    viewModel->animateText = false;
    // Here the id and the data travel as one pair inside a Value; the other tests pass them as two
    // arguments. 2.7 shows as "2", where rounding would give 3.
    viewModel->Initialize(Platform::Value::Object(std::make_shared<RewardViewModel::Entry>("gold", std::make_shared<Entry>(2.7))));
    EXPECT_EQ(viewModel->Id, "gold");
    EXPECT_EQ(viewModel->Name, "Gold");
    ASSERT_NE(viewModel->Sprite, nullptr);
    EXPECT_EQ(viewModel->Amount, "2");
    EXPECT_EQ(viewModel->AmountNumber, 2);
    EXPECT_TRUE(viewModel->ItemData.IsNull()) << "a currency entry has no item";
    EXPECT_EQ(published, (std::vector<std::string>{"Id", "Sprite", "Name", "ItemData", "Amount", "AmountNumber"}));
}

TEST_F(RewardViewModelTest, TheAmountCountsUpOverThreeTenthsOfASecond) {
    viewModel->Initialize("gold", std::make_shared<Entry>(250));
    EXPECT_EQ(viewModel->Amount, "0");
    // Half of the 0.3 seconds must leave the number strictly between 0 and 250; 0.2 more make
    // 0.35, past the end.
    StepSeconds(0.15f);
    EXPECT_GT(viewModel->AmountNumber, 0);
    EXPECT_LT(viewModel->AmountNumber, 250);
    StepSeconds(0.2f);
    EXPECT_EQ(viewModel->AmountNumber, 250);
    EXPECT_EQ(viewModel->Amount, "250");
    // Destroyed mid-count: nothing more is published.
    viewModel->Initialize("gold", std::make_shared<Entry>(900));
    StepFrames(2);
    viewModel->Destroy();
    // Taken after Destroy, so whatever Destroy itself publishes does not count; only later
    // notifications would fail the test.
    const auto count = published.size();
    StepSeconds(0.5f);
    EXPECT_EQ(published.size(), count);
    EXPECT_TRUE(viewModel->Id.empty());
    EXPECT_FALSE(viewModel->rewardData);
}

TEST_F(RewardViewModelTest, EntriesWithoutConfigurationOrWithHugeAmountsStaySound) {
    viewModel->animateText = false;
    ClearLog();
    viewModel->Initialize("mystery", std::make_shared<Entry>(1e12));
    EXPECT_EQ(viewModel->Name, "");
    EXPECT_EQ(viewModel->Sprite, nullptr);
    EXPECT_TRUE(HasLog("Config entry not found mystery"));
    EXPECT_EQ(viewModel->target, 2147483647) << "saturated, not wrapped";

    auto byRarity = std::make_shared<Entry>(ItemRarity::Epic);
    viewModel->Initialize("shield", byRarity);
    std::shared_ptr<RewardViewModel::RarityItem> item;
    ASSERT_TRUE(viewModel->ItemData.TryAs(item));
    EXPECT_EQ(item->second, ItemRarity::Epic);
    auto plain = std::make_shared<Entry>(static_cast<MetaEntity*>(nullptr));
    viewModel->Initialize("shield", plain);
    EXPECT_TRUE(viewModel->ItemData.IsNull()) << "an item without entity and rarity";

    auto blueprint = std::make_shared<Entry>(3.0);
    blueprint->randomBlueprint = true;
    viewModel->showRandomBlueprint = true;
    // Both the entry's flag and the view's are set. Gold has a picture of its own, so the sprite's
    // name shows that the blueprint picture wins.
    viewModel->Initialize("gold", blueprint);
    ASSERT_NE(viewModel->Sprite, nullptr);
    EXPECT_NE(viewModel->Sprite->name().find("Currencies_RandomBlueprint"), std::string::npos);
}

TEST_F(RewardViewModelTest, CollectStartsTheFirstCoinAtTheViewAndTheOthersAroundIt) {
    UiKit::RectOf(viewModel->gameObject())->position({200, 300, 0});
    auto entry = std::make_shared<Entry>(3.0);
    // The flights must exist before Collect, which starts what it finds in the entry; an amount of
    // 3 makes three.
    FlyingObjectHelper::CreateFlyingObject({"gold", entry});
    ASSERT_EQ(entry->flyingObjects->size(), 3u);
    viewModel->Initialize("gold", entry);
    viewModel->Collect();
    const auto& flights = *entry->flyingObjects;
    EXPECT_FLOAT_EQ(flights[0]->startViewportPosition.x, 200.f / 540);
    EXPECT_FLOAT_EQ(flights[0]->startViewportPosition.y, 300.f / 960);
    for (const auto& flight : flights) {
        EXPECT_TRUE(flight->gameObject) << "started";
        // Scaled back by 540 and 960, each start lies within 0.3 units of the view on either axis;
        // the extra 1e-3 absorbs float rounding.
        EXPECT_NEAR(flight->startViewportPosition.x * 540, 200, 0.3f + 1e-3f);
        EXPECT_NEAR(flight->startViewportPosition.y * 960, 300, 0.3f + 1e-3f);
    }
    const auto first = flights[0]->gameObject.Get();
    viewModel->Collect();
    EXPECT_EQ(flights[0]->gameObject.Get(), first) << "a second collect starts nothing again";
}

}  // namespace
