// Sliding a horizontal list of packs one at a time with its left and right buttons.
#include <gtest/gtest.h>

#include "framework/pools/ListController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "ui/shop/ShopPackNavigation.h"

namespace {

using Platform::GameObject;

// Builds a row of three packs under an inactive root, then calls the navigation's move methods and
// reads back the list's offset, the index and the active state of the two buttons. Packs lie 300
// apart, so index i rests at x = -300 * i. A slide runs over several frames, so the test lets time
// pass after a move before it checks the resting position.
class ShopPackNavigationTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Prefab::Register("Test/Pack", [](Platform::Transform* parent) {
            auto* pack = GameObject::Create("Pack", parent);
            pack->AddComponent<Platform::Ui::RectTransform>();
            return pack;
        });
        root = GameObject::Create("Packs");
        // The root stays inactive while it is wired, so the navigation is enabled at the end, with
        // its list, buttons and packs in place.
        root->SetActive(false);
        root->AddComponent<Platform::Ui::RectTransform>();
        GameObject* listObject = GameObject::Create("List", root->transform());
        list = listObject->AddComponent<Platform::Ui::RectTransform>();
        controller = listObject->AddComponent<Zelt::Framework::Utils::ListController>();
        controller->templates = {Platform::Prefab::Find("Test/Pack")};
        left = GameObject::Create("Left", root->transform());
        right = GameObject::Create("Right", root->transform());
        navigation = root->AddComponent<ShopPackNavigation>();
        navigation->listController = controller;
        navigation->leftButton = left;
        navigation->rightButton = right;
        for (int i = 0; i < 3; ++i)
            controller->AddElement().Go()->GetComponent<Platform::Ui::RectTransform>()->anchoredPosition({300.f * i, 0});
        // Starts away from rest on both axes: enabling must bring x from -120 to 0 but leave y at
        // 40.
        list->anchoredPosition({-120, 40});
        root->SetActive(true);
    }

    GameObject* root = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    Platform::Ui::RectTransform* list = nullptr;
    Zelt::Framework::Utils::ListController* controller = nullptr;
    ShopPackNavigation* navigation = nullptr;
};

TEST_F(ShopPackNavigationTest, SlidesOnePackAtATimeAndShowsOnlyTheButtonsThatLeadSomewhere) {
    EXPECT_EQ(list->anchoredPosition().x, 0) << "enabling starts at the first pack";
    EXPECT_EQ(list->anchoredPosition().y, 40);
    StepFrames(1);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());

    navigation->MoveRight();
    navigation->MoveRight();  // ignored while the first slide runs
    EXPECT_EQ(navigation->currentIndex(), 1);
    // Ten frames end inside the slide, so the offset lies strictly between 0 and -300; a jump
    // would fail here.
    StepFrames(10);
    EXPECT_LT(list->anchoredPosition().x, 0);
    EXPECT_GT(list->anchoredPosition().x, -300);
    StepSeconds(0.6f);
    EXPECT_FALSE(navigation->sliding());
    EXPECT_EQ(list->anchoredPosition().x, -300);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());

    navigation->MoveRight();
    StepSeconds(0.6f);
    EXPECT_EQ(list->anchoredPosition().x, -600);
    EXPECT_FALSE(right->activeSelf());
    navigation->MoveRight();
    EXPECT_EQ(navigation->currentIndex(), 2) << "no pack beyond the last";
    // Moving back from index 2 to 1 ends at -300 again, the same place that index had on the way
    // out.
    navigation->MoveLeft();
    StepSeconds(0.6f);
    EXPECT_EQ(list->anchoredPosition().x, -300);
}

}  // namespace
