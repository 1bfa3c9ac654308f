/*
 * Checks that a reward row shows the configured name and sprite of an object id, and keeps its
 * title when there is no name to show. SetUp puts two entities into the shared config context and
 * builds a row whose preview and title are assigned before Set is called. That context is a
 * singleton, so it is reset before and after each test to keep entities from leaking.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/preview/ObjectPreview.h"
#include "ui/widgets/UIRewardNode.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::GameObject;

class UIRewardNodeTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        Contexts::sharedInstance().Reset();
        auto* coin = Contexts::sharedInstance().config->CreateEntity();
        coin->AddUniqueId("gold");
        coin->AddInfo("Gold", "Shiny", "UI#Circle");
        auto* bare = Contexts::sharedInstance().config->CreateEntity();
        // Has an id but no info, so the entity exists yet offers neither name nor sprite.
        bare->AddUniqueId("mystery");

        GameObject* row = GameObject::Create("Reward");
        row->AddComponent<Platform::Ui::RectTransform>();
        GameObject* previewObject = GameObject::Create("Preview", row->transform());
        previewObject->AddComponent<Platform::Ui::RectTransform>();
        preview = previewObject->AddComponent<ObjectPreview>();
        GameObject* titleObject = GameObject::Create("Title", row->transform());
        titleObject->AddComponent<Platform::Ui::RectTransform>();
        title = titleObject->AddComponent<Platform::Ui::Text>();
        // A known starting text, so a kept title can be told from one that was overwritten.
        title->text("Reward");
        node = row->AddComponent<UIRewardNode>();
        node->preview = preview;
        node->title = title;
    }
    void TearDown() override {
        Contexts::sharedInstance().Reset();
        EngineFixture::TearDown();
    }
    ObjectPreview* preview = nullptr;
    Platform::Ui::Text* title = nullptr;
    UIRewardNode* node = nullptr;
};

TEST_F(UIRewardNodeTest, ShowsTheConfiguredNameAndSprite) {
    node->Set("gold");
    EXPECT_EQ(title->text(), "Gold");
    EXPECT_EQ(preview->ObjectID(), "gold");
    ASSERT_NE(preview->image, nullptr);
    EXPECT_TRUE(preview->image->gameObject()->activeSelf());
    EXPECT_NE(preview->image->sprite(), nullptr);
    // Once a sprite is found the plain image shows it and the raw image stays hidden.
    EXPECT_FALSE(preview->rawImage->gameObject()->activeSelf());
}

TEST_F(UIRewardNodeTest, ObjectWithoutInfoOrConfigurationKeepsTheTitle) {
    node->Set("mystery");
    EXPECT_EQ(title->text(), "Reward");
    EXPECT_FALSE(preview->image->gameObject()->activeSelf());
    // No entity has this id: the call must return normally, leave the title and log the id.
    node->Set("no_such_object");
    EXPECT_EQ(title->text(), "Reward");
    EXPECT_TRUE(HasLog("Config entry not found no_such_object"));
}

}  // namespace
