#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/scenes/GameScenes.h"
#include "ui/screens/InGamePopup.h"
#include "ui/views/UIViews.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaMatcher.h"

namespace {

class InGamePopupTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        Contexts::sharedInstance().Reset();
        GameScenes::Register();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(GameScenes::UIScene));
        ingame = Platform::Object::FindObjectOfType<InGamePopup>(true);
        ASSERT_NE(ingame, nullptr);
        ASSERT_NE(ingame->noSpaceLeft, nullptr);
        meta = Contexts::sharedInstance().meta.get();
    }
    void TearDown() override {
        Contexts::sharedInstance().Reset();
        EngineFixture::TearDown();
    }

    // The game has ended: the flag is set and the screen has heard of it.
    void EndTheGame() {
        meta->isEndSession(true);
        ingame->OnAnyEndSession(nullptr);
        ASSERT_TRUE(ingame->noSpaceLeft->activeSelf());
    }

    InGamePopup* ingame = nullptr;
    MetaContext* meta = nullptr;
};

TEST_F(InGamePopupTest, RemovingTheEndSessionFlagHidesNoSpaceLeftAtOnce) {
    UIViews::Popup::Ingame.Show();
    EndTheGame();
    // A restart clears the flag while the screen stays open: the button goes in that very call,
    // not a frame later.
    meta->isEndSession(false);
    EXPECT_FALSE(ingame->noSpaceLeft->activeSelf());

    // Set and cleared again while the screen is hidden: shown again, it has no button.
    EndTheGame();
    UIViews::Popup::Ingame.Hide();
    StepSeconds(0.5f);
    meta->isEndSession(false);
    UIViews::Popup::Ingame.Show();
    EXPECT_FALSE(ingame->noSpaceLeft->activeSelf());
}

TEST_F(InGamePopupTest, ADestroyedScreenNoLongerHearsTheFlag) {
    UIViews::Popup::Ingame.Show();
    const auto& removed = meta->GetGroup(MetaMatcher::EndSession()).OnEntityRemoved;
    const int listening = removed.Count();
    Platform::Object::DestroyImmediate(ingame->gameObject());
    EXPECT_EQ(removed.Count(), listening - 1);
    StepFrames(1);  // its memory goes at the end of the frame
    meta->isEndSession(true);
    meta->isEndSession(false);
    EXPECT_FALSE(meta->isEndSession());
}

}  // namespace
