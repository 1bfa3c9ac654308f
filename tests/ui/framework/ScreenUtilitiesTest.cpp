/*
 * Tests the helpers that connect images, sprites and panels to the screen: sprite lookup with its
 * cache, colour parsing, resizing, alpha and the safe area. The fixture writes a small set of
 * assets into the test's data directory, so SpriteLoader reads real files and the disk touches can
 * be counted. References have the form atlas#sprite. The safe area tests set the screen values
 * first and add the component afterwards, since it looks at them from the moment it is added.
 */
#include <gtest/gtest.h>

#include "framework/logging/Dbg.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderTestAssets.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/ImageUtility.h"
#include "ui/framework/ResizeRectTransform.h"
#include "ui/framework/SafeArea.h"
#include "ui/framework/SpriteExtensions.h"
#include "ui/framework/SpriteLoader.h"

namespace {

using namespace Zelt::UI;
using Zelt::Framework::Utils::Dbg;

class ScreenUtilitiesTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = RenderTest::MakeAssets(dataDir() / "assets");
        // Log output is a static switch. It is turned on so that HasLog can find the loader's
        // messages, and turned off again in TearDown to leave other tests as they were.
        Dbg::isLoggable = true;
    }
    void TearDown() override {
        Dbg::isLoggable = false;
        EngineFixture::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(ScreenUtilitiesTest, SpriteReferencesResolveOnceAndAreCached) {
    auto first = SpriteLoader::GetSprite("Tiles#5");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "5_atlas");
    // The second lookup must return the same sprite. Its name already carries the "_atlas" ending,
    // which a second renaming would add again.
    EXPECT_EQ(SpriteLoader::GetSprite("Tiles#5"), first);
    EXPECT_EQ(first->name(), "5_atlas");  // renamed once only
    EXPECT_EQ(SpriteLoader::GetSprite("Tiles#404"), nullptr);
}

TEST_F(ScreenUtilitiesTest, ARepeatedSpriteLookUpTouchesNoDisk) {
    // The counter keeps running, so the test compares readings taken before and after a step
    // instead of absolute numbers.
    const auto cold = Platform::Resources::DiskTouches();
    auto sprite = SpriteLoader::GetSprite("Test#Red");
    ASSERT_TRUE(sprite);
    const auto warm = Platform::Resources::DiskTouches();
    EXPECT_GT(warm, cold);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SpriteLoader::GetSprite("Test#Red"), sprite);
    EXPECT_NE(SpriteLoader::GetSprite("Test#Green"), nullptr);  // the atlas is kept: only the new sprite is read
    const auto another = Platform::Resources::DiskTouches();
    SpriteLoader::GetSprite("Test#Green");
    SpriteLoader::GetSprite("Test#Red");
    EXPECT_EQ(Platform::Resources::DiskTouches(), another);
    EXPECT_LE(another - warm, 2u);  // its file and its settings, no folder listing

    // Inline sprites of texts go through the loader once it is in use.
    auto* label = Platform::GameObject::Create("label")->AddComponent<Platform::Ui::Text>();
    label->richText(true);
    label->spriteAtlas("Test");
    // The first tag gives just a sprite name and relies on the label's atlas; the second names the
    // atlas itself.
    label->text("<sprite name=\"Red\"> and <sprite name=\"Test#Green\">");
    label->ForceMeshUpdate();
    const auto shown = Platform::Resources::DiskTouches();
    // The two forms are swapped, so the text is new and must be laid out again, yet it needs the
    // same two sprites. Both forms must therefore end at the same cached entries.
    label->text("<sprite name=\"Test#Red\"> or <sprite name=\"Green\">");
    label->ForceMeshUpdate();
    EXPECT_EQ(Platform::Resources::DiskTouches(), shown);
}

TEST_F(ScreenUtilitiesTest, BadSpriteReferencesSayWhy) {
    struct Row {
        const char* path;
        const char* message;
    };
    // A reference needs exactly one # between atlas and sprite: none or two make the path invalid,
    // while a well-formed one can still name an unknown atlas.
    const Row rows[] = {
        {"", "Path cannot be null"},
        {"Tiles5", "Invalid path: Tiles5"},
        {"Tiles#5#x", "Invalid path: Tiles#5#x"},
        {"Nowhere#5", "Invalid atlas: Nowhere"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SpriteLoader::GetSprite(row.path), nullptr) << row.path;
        EXPECT_TRUE(HasLog(row.message)) << row.path;
    }
}

TEST_F(ScreenUtilitiesTest, AMissingAtlasIsLookedForAgain) {
    EXPECT_EQ(SpriteLoader::GetSprite("LateAtlas#1"), nullptr);
    // The atlas folder is written after the first failed lookup. A failure kept in the cache would
    // make the second lookup fail too.
    RenderTest::WriteFile(root / "Resources/SpriteAtlases/LateAtlas/1.svg", RenderTest::SolidSvg(4, 4, "#FFFFFF"));
    EXPECT_NE(SpriteLoader::GetSprite("LateAtlas#1"), nullptr);
}

TEST(HexToColorTest, PairsAlphaAndFallbacks) {
    struct Row {
        const char* hex;
        Color32 color;
    };
    // Digits are read in pairs: FF800080 gives 255, 128, 0 and alpha 128, and without a fourth
    // pair alpha is 255. Three digits are not expanded as in CSS, so #FFF gives 255, 0, 255.
    // Leading # signs are skipped, even two of them.
    const Row rows[] = {
        {"#FF8000", {255, 128, 0, 255}},
        {"FF800080", {255, 128, 0, 128}},
        {"#FFF", {255, 0, 255, 255}},
        {"#ff8000", {255, 128, 0, 255}},
        {"##00FF00", {0, 255, 0, 255}},
    };
    for (const auto& row : rows) EXPECT_EQ(ImageUtility::HexToColor(row.hex), row.color) << row.hex;
    // Characters that are no hex digits and a wrong number of digits raise different exceptions.
    EXPECT_THROW(ImageUtility::HexToColor("#GG0000"), Platform::FormatException);
    EXPECT_THROW(ImageUtility::HexToColor("##FF00"), Platform::ArgumentOutOfRangeException);
}

TEST_F(ScreenUtilitiesTest, SetColorAndClearMaterialActOnTheImage) {
    auto* utility = Spawn<ImageUtility>("image");
    utility->image = utility->gameObject()->AddComponent<Platform::Ui::Image>();
    utility->image->material("Glow");
    utility->SetColor("#FF000080");
    // The last pair, 80, is 128 in decimal, so alpha becomes 128 / 255, about 0.502.
    EXPECT_EQ(utility->image->color(), (Platform::Color{1, 0, 0, 128.f / 255.f}));
    utility->ClearMaterial();
    EXPECT_EQ(utility->image->material(), "");
}

TEST_F(ScreenUtilitiesTest, ResizeAndAlphaHelpers) {
    auto* go = Platform::GameObject::Create("rect");
    auto* rect = go->AddComponent<Platform::Ui::RectTransform>();
    rect->sizeDelta({10, 20});
    auto* resize = go->AddComponent<ResizeRectTransform>();
    resize->ResizeX(30);
    resize->ResizeY(40);
    // Each call changes its own axis; ResizeY must keep the width that ResizeX has set.
    EXPECT_EQ(rect->sizeDelta(), (Platform::float2{30, 40}));
    auto* renderer = Spawn<Platform::Render::SpriteRenderer>("sprite");
    renderer->color({0.2f, 0.4f, 0.6f, 1});
    SpriteExtensions::SetAlpha(renderer, 0.5f);
    EXPECT_EQ(renderer->color(), (Platform::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(ScreenUtilitiesTest, SafeAreaSetsTheAnchorsFromTheSafeRectangle) {
    Platform::Screen::SetSize(1080, 2340);
    // The rectangle is x, y, width, height in pixels from the bottom left. Its lower edge gives
    // 132 / 2340 = 0.0564 and its upper edge (132 + 2088) / 2340 = 0.9487 as anchors.
    Platform::Screen::SetSafeArea({0, 132, 1080, 2088});
    auto* go = Platform::GameObject::Create("panel");
    go->AddComponent<Platform::Ui::RectTransform>();
    auto* area = go->AddComponent<SafeArea>();
    EXPECT_NEAR(area->panel->anchorMin().x, 0.f, 1e-4);
    EXPECT_NEAR(area->panel->anchorMin().y, 0.0564f, 1e-4);
    EXPECT_NEAR(area->panel->anchorMax().x, 1.f, 1e-4);
    EXPECT_NEAR(area->panel->anchorMax().y, 0.9487f, 1e-4);
    EXPECT_EQ(Platform::RoutineRunner::CountOwnedBy(area), 0u);  // usable at once: no waiting
}

TEST_F(ScreenUtilitiesTest, SafeAreaWaitsAboutASecondForAUsableValue) {
    Platform::Screen::SetSize(1080, 1920);
    Platform::Screen::ResetSafeArea();
    auto* go = Platform::GameObject::Create("panel");
    go->AddComponent<Platform::Ui::RectTransform>();
    auto* area = go->AddComponent<SafeArea>();
    // After 50 frames, about 0.83 s, the routine is still waiting. After 65 frames, about 1.08 s,
    // it has given up and no longer runs.
    StepFrames(50);
    EXPECT_EQ(Platform::RoutineRunner::CountOwnedBy(area), 1u);
    StepFrames(15);
    EXPECT_EQ(Platform::RoutineRunner::CountOwnedBy(area), 0u);
}

TEST_F(ScreenUtilitiesTest, SafeAreaAppliesALateUsableValueOnce) {
    Platform::Screen::SetSize(1080, 1920);
    Platform::Screen::ResetSafeArea();
    auto* go = Platform::GameObject::Create("panel");
    auto* rect = go->AddComponent<Platform::Ui::RectTransform>();
    auto* area = go->AddComponent<SafeArea>();
    StepFrames(5);
    EXPECT_EQ(Platform::RoutineRunner::CountOwnedBy(area), 1u);
    // The lower anchor becomes 96 / 1920 = 0.05. Once a value is applied the routine ends.
    Platform::Screen::SetSafeArea({0, 96, 1080, 1728});
    StepFrames(2);
    EXPECT_NEAR(rect->anchorMin().y, 0.05f, 1e-4);
    EXPECT_EQ(Platform::RoutineRunner::CountOwnedBy(area), 0u);
    // This rectangle starts at y = 0, so following it would move the lower anchor from 0.05 to 0.
    Platform::Screen::SetSafeArea({0, 0, 1080, 1000});  // later changes are not followed
    StepFrames(2);
    EXPECT_NEAR(rect->anchorMin().y, 0.05f, 1e-4);
}

TEST_F(ScreenUtilitiesTest, SafeAreaConsoleLines) {
    Platform::Screen::SetSize(1080, 2340);
    Platform::Screen::SetSafeArea({0, 132, 1080, 2088});
    Platform::Screen::SetCutouts({{440, 2250, 200, 90}});
    // Sizes are printed as whole numbers and rectangles with two decimals. The cutout count comes
    // before the line for the cutout.
    EXPECT_EQ(SafeArea::SafeAreaLines(),
              (std::vector<std::string>{"Size: (1080, 2340)", "Safe Area: (x:0.00, y:132.00, width:1080.00, height:2088.00)",
                                        "Cutout Count: 1", "Cutout: (x:440.00, y:2250.00, width:200.00, height:90.00)"}));
}

}  // namespace
