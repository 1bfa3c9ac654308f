/*
 * Loads sprites in three ways, by reference string, through an atlas folder and by direct path,
 * and checks what comes back. The fixture writes the asset files into the data directory before
 * each test, so the loads go through the disk. A failed load must give null, and the tests on
 * settings and broken files also look for the log entry that tells of it.
 */
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include "platform/render/SpriteAtlas.h"
#include "tests/platform/render/RenderTestAssets.h"
#include "tests/support/EngineFixture.h"

using namespace Platform::Render;

class SpriteTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderTest::MakeAssets(dataDir() / "assets");
    }
};

TEST_F(SpriteTest, ReferencesResolveAgainstAtlasFolders) {
    struct Case {
        const char* reference;
        bool found;
        const char* name;
    };
    const Case cases[] = {
        {"Tiles#5", true, "5"},
        {"Test#Frame", true, "Frame"},
        {"Test#Missing", false, ""},
        {"Nope#5", false, ""},   // no such atlas
        {"Tiles5", false, ""},   // no separator
        {"Tiles#5#x", false, ""},  // two separators
        {"#5", false, ""},
        {"Tiles#", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        auto s = Sprite::FromReference(c.reference);
        // A mismatch ends the whole test here, so the references after it are not tried.
        ASSERT_EQ(s != nullptr, c.found);
        if (s) {
            EXPECT_EQ(s->name(), c.name);
        }
    }
}

TEST_F(SpriteTest, AtlasHandsOutNewSpriteObjectsSharingPixels) {
    auto atlas = SpriteAtlas::Load("SpriteAtlases/Test");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "Test");
    // The settings file beside a sprite is not a sprite.
    EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"Frame", "Green", "Red"}));
    auto a = atlas->GetSprite("Green");
    auto b = atlas->GetSprite("Green");
    ASSERT_TRUE(a && b);
    // Two requests for one name give two objects over one texture, which is why renaming a leaves
    // b's name alone.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->texture().get(), b->texture().get());
    a->name("Green_atlas");
    EXPECT_EQ(b->name(), "Green");
    EXPECT_FLOAT_EQ(a->rect().width, 32);
    EXPECT_FLOAT_EQ(a->rect().height, 16);
    EXPECT_FALSE(SpriteAtlas::Load("SpriteAtlases/Empty"));
}

TEST_F(SpriteTest, SettingsBesideTheFileGiveBordersAndBadOnesAreReported) {
    auto frame = Sprite::Load("SpriteAtlases/Test/Frame");
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->border().left, 20);
    EXPECT_FLOAT_EQ(frame->border().top, 20);
    auto bad = Sprite::Load("Sprites/Bad");
    ASSERT_TRUE(bad);  // the sprite still loads, without borders
    EXPECT_TRUE(bad->border().Empty());
    EXPECT_TRUE(HasLog("Sprites/Bad.sprite"));
}

TEST_F(SpriteTest, MissingOrCorruptFilesGiveNullWithAnError) {
    EXPECT_FALSE(Sprite::Load("Sprites/None"));
    // This file exists but holds no image, so the load fails at decoding, while Sprites/None has
    // no file at all.
    RenderTest::WriteFile(dataDir() / "assets/Resources/Sprites/Broken.png", "not a png");
    EXPECT_FALSE(Sprite::Load("Sprites/Broken"));
    EXPECT_TRUE(HasLog("Could not load image", Platform::LogType::Error));
}
