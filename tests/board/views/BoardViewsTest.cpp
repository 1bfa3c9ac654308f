// Block faces, the merge animation, pooled reuse, the board view's layout and the camera set-up.
#include <gtest/gtest.h>

#include "board/controllers/InitializeSessionController.h"
#include "board/views/GridUtils.h"
#include "board/views/ObjectUtils.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"
#include "tests/board/BoardFixture.h"

namespace {

class BoardViewsTest : public BoardTesting::BoardFixture {
protected:
    // Makes a block the way the game does, on cell (1, 2) of a default grid. The last argument is
    // false, so the cell's own coordinates are the position, without the shift that centres the
    // board.
    BlockView* Block(int level) { return ObjectUtils::CreateBlock(BlockData(level, {1, 2}), GridData{}, nullptr, false); }
};

// Level zero is an empty cell's tile. From level 1 on the tile is hidden and the face with its
// number takes its place.
TEST_F(BoardViewsTest, LevelZeroShowsOnlyTheTileAndOthersTheFaceAndNumber) {
    BlockView* tile = Block(0);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->gridBlock->gameObject()->activeSelf());
    EXPECT_FALSE(tile->pieceBlock->gameObject()->activeSelf());
    EXPECT_FALSE(tile->text->gameObject()->activeSelf());
    // Each level doubles the number, starting at 3: level n shows 3 * 2^(n-1). Level 5 gives 3 *
    // 16 = 48 and level 14 gives 3 * 8192 = 24576.
    const std::pair<int, const char*> faces[] = {{1, "3"}, {2, "6"}, {5, "48"}, {10, "1536"}, {14, "24576"}};
    for (const auto& [level, face] : faces) {
        BlockView* block = Block(level);
        EXPECT_FALSE(block->gridBlock->gameObject()->activeSelf());
        EXPECT_TRUE(block->pieceBlock->gameObject()->activeSelf());
        EXPECT_EQ(block->text->text(), face);
    }
}

TEST_F(BoardViewsTest, BlocksArePlacedOnTheirCellAtTileScale) {
    BlockView* block = Block(3);
    EXPECT_EQ(block->transform()->localPosition(), Platform::float3(1, 2, 0));
    // Slightly less than the one unit between cells, which leaves a gap of 0.025 between
    // neighbours.
    EXPECT_EQ(block->transform()->localScale(), Platform::float3(0.975f, 0.975f, 0));
    BlockView* centred = ObjectUtils::CreateBlock(BlockData(3, {0, 0}), GridData{}, nullptr, true);
    // Centring moves the board's middle to the origin. The middle of cells 0 to 3 is 1.5, so cell
    // (0, 0) lands at -1.5 on both axes.
    EXPECT_EQ(centred->transform()->localPosition(), Platform::float3(-1.5f, -1.5f, 0));
}

// The new number must appear while the block is edge-on, when the change of face can't be seen.
TEST_F(BoardViewsTest, MergeFlipsEdgeOnAndSwapsTheFaceAtItsMiddle) {
    BlockView* block = Block(1);
    block->SetValue(2, true);
    // The data takes the new level at once and only the picture lags behind, so game logic need
    // not wait for the animation.
    EXPECT_EQ(block->data.value, 2);
    StepFrames(6);  // 0.1 s: turning, still the old face
    EXPECT_EQ(block->text->text(), "3");
    EXPECT_LT(block->transform()->localEulerAngles().y, -1.0f);
    StepFrames(2);  // past 0.125 s: edge-on, the new face
    EXPECT_EQ(block->text->text(), "6");
    // Twenty frames in all, about 0.33 s: the flip is over. The block ends at full scale 1, not at
    // the 0.975 it was placed with.
    StepFrames(12);
    EXPECT_EQ(block->transform()->localScale(), Platform::float3(1, 1, 1));
    EXPECT_NEAR(block->transform()->localEulerAngles().y, 0, 1e-3);
}

// Resets a block in the middle of its merge, the worst moment for reuse: a flip still running
// would later write into a view that belongs to another block.
TEST_F(BoardViewsTest, ReusedBlockShowsNothingOfItsLastGame) {
    BlockView* block = Block(9);
    block->SetValue(10, true);
    block->Reset();
    EXPECT_EQ(block->text->text(), "?");
    EXPECT_FALSE(block->gameObject()->activeSelf());
    // Longer than a whole flip, so an animation that survived the reset would have written its
    // face and scale by now.
    StepFrames(20);
    BlockView* again = ObjectUtils::CreateBlock(BlockData(0, {0, 0}), GridData{}, nullptr, false);
    ASSERT_EQ(again, block) << "the pool hands the same view back";
    EXPECT_EQ(again->data.value, 0);
    EXPECT_TRUE(again->gridBlock->gameObject()->activeSelf());
    EXPECT_FALSE(again->text->gameObject()->activeSelf());
    // The tile scale again, not the 1 that a finished merge leaves.
    EXPECT_EQ(again->transform()->localScale(), Platform::float3(0.975f, 0.975f, 0));
}

TEST_F(BoardViewsTest, GameBoardHasSixteenTilesAndFramesTheCamera) {
    LessonDone();
    main->StartGame();
    GridView* grid = session().grid;
    ASSERT_NE(grid, nullptr);
    int tiles = 0;
    // The null test comes first because a cell may hold no view. Each tile that passes adds one,
    // as true converts to 1.
    for (auto& column : grid->data.blocks)
        for (BlockView* t : column) tiles += t && t->data.value == 0 && t->gameObject()->name() == "gridBlocks";
    EXPECT_EQ(tiles, 16);
    // The middle of cells 0 to 3 on both axes, the same point GridUtils::GetCenterPosition gives
    // for a default grid.
    EXPECT_EQ(grid->background->transform()->position(), Platform::float3(1.5f, 1.5f, 0));
    EXPECT_EQ(grid->infoText->transform()->position(), Platform::float3(1.4875f, -1, 0));
    EXPECT_FALSE(grid->infoText->gameObject()->activeSelf());
    EXPECT_FALSE(grid->tutorialHand->activeSelf());

    GameEntity* cameraEntity = Contexts::sharedInstance().game->cameraEntity();
    // The height 1.9875 is half the board's 3.975, so the camera sits a little above the tiles'
    // middle at 1.5.
    EXPECT_EQ(cameraEntity->position()->value, Platform::float3(1.5f, 1.9875f, -10));
    EXPECT_FLOAT_EQ(cameraEntity->ortographicSize()->value, 4.75f);
    EXPECT_EQ(cameraEntity->cameraBounds()->zoomBounds, MinMax(1, 30));
    // The closest point keeps the x it was asked for, so the starting position lies within the
    // camera's horizontal bounds and won't be pushed aside.
    EXPECT_EQ(cameraEntity->cameraBounds()->rectBounds.ClosestPoint({1.5f, 1.9875f, -10}).x, 1.5f);
    EXPECT_EQ(session().camera, camera);
}

TEST_F(BoardViewsTest, CameraIgnoresTinyMovesAndPassesItsSizeOn) {
    float uiSize = 0;
    // The callback is static and captures a local by reference, so it has to be cleared before
    // this test returns. Later size changes would otherwise write to a dead variable.
    CameraController::uiCameraSize = [&](float s) { uiSize = s; };
    cameraController->SetPosition({1, 2, -10});
    // A step of 5e-6 is dropped and the exact 1.0 stays. The next call, 0.001 away, is large
    // enough to be applied.
    cameraController->SetPosition({1 + 5e-6f, 2, -10});
    EXPECT_EQ(camera->transform()->position().x, 1.0f);
    cameraController->SetPosition({1.001f, 2, -10});
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 1.001f);
    cameraController->SetSize(4.75f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.75f);
    EXPECT_FLOAT_EQ(uiSize, 4.75f);
    CameraController::uiCameraSize = nullptr;
}

// This way of placing a block must not count as play: the score set beforehand has to come out
// unchanged.
TEST_F(BoardViewsTest, PopInBlockFromGridUtilsLeavesScoreAndLevelsAlone) {
    LessonDone();
    main->StartGame();
    SessionMeta::SetScore(5);
    GridUtils::CreateNewBlock(session(), {2, 1}, 4);
    BlockView* block = session().blocks[2][1];
    ASSERT_NE(block, nullptr);
    // Level 4 shows 3 * 8 = 24.
    EXPECT_EQ(block->text->text(), "24");
    // The block starts at a tenth of its size and grows to 1 within 0.3 s. It is in the session's
    // blocks from the start, before the animation has run.
    EXPECT_EQ(block->transform()->localScale(), Platform::float3(0.1f, 0.1f, 0.1f));
    StepSeconds(0.3f);
    EXPECT_EQ(block->transform()->localScale(), Platform::float3(1, 1, 1));
    EXPECT_EQ(SessionMeta::Score(), 5);
    // Columns run from 0 to 3, so 4 is the first one outside and is refused with an exception.
    EXPECT_THROW(GridUtils::CreateNewBlock(session(), {4, 0}, 1), Platform::ArgumentException);
}

}  // namespace

namespace {

class TilesAtlasTest : public TestSupport::EngineFixture {};

// Uses the real atlas, so a face missing from the assets fails here. Level 0 is left out, as it
// shows the tile instead of a face.
TEST_F(TilesAtlasTest, HoldsAFaceForEveryLevelAndTheBoardSprites) {
    UseRealAssets();
    for (int level = 1; level <= 14; ++level) {
        auto sprite = Platform::Render::Sprite::FromReference("Tiles#" + std::to_string(level));
        ASSERT_NE(sprite, nullptr) << level;
        // Cells are one unit apart. A sprite of another size would overlap its neighbours or leave
        // wide gaps.
        EXPECT_FLOAT_EQ(sprite->rect().width / sprite->pixelsPerUnit(), 1.0f) << "one world unit per block";
    }
    for (const char* name : {"Tiles#background", "Tiles#board", "Tiles#hand"})
        EXPECT_NE(Platform::Render::Sprite::FromReference(name), nullptr) << name;
}

}  // namespace

namespace {

class BoardPictureTest : public BoardTesting::BoardFixture {};

// Reads single pixels of a drawn frame, which ties the saved row, the cell positions, the camera
// and the atlas colours together.
TEST_F(BoardPictureTest, DrawsFacesOnTheirCellsAndBackgroundTilesElsewhere) {
    UseRealAssets();
    ASSERT_TRUE(Platform::Render::Renderer::Initialize());
    LessonDone();
    // The last row listed is the bottom one, y = 0. Level 1 is thus drawn at (0, 0) and level 14
    // at (3, 0), with background tiles on the other cells.
    SaveRow({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 14}});
    main->StartGame();
    // Position and size are set by hand, since the conversion to pixels below relies on exactly
    // these values.
    camera->transform()->position({1.5f, 1.9875f, -10});
    camera->orthographicSize(4.75f);
    StepFrames(1);
    const Platform::Render::PixelImage img = Platform::Render::Renderer::ReadPixels();
    // Pixels per world unit: the orthographic size is half the visible height, so 960 pixels cover
    // 9.5 units, about 101 each.
    const float unit = 960.0f / (2 * 4.75f);
    // Off the centre, clear of the number.
    auto at = [&](float wx, float wy) {
        // The camera's point falls on the middle of a 540 x 960 picture, pixel (270, 480), and
        // rows count upwards. World (0.3, 0.3) becomes 270 - 1.2 * 101.05 = 148 and 480 - 1.6875 *
        // 101.05 = 309.
        return img.At(int(270 + (wx - 1.5f) * unit), int(480 + (wy - 1.9875f) * unit));
    };
    EXPECT_EQ(at(0.3f, 0.3f), (Platform::Render::PixelImage::Pixel{0x1f, 0x6f, 0xb2, 255})) << "a 3";
    EXPECT_EQ(at(3.3f, 0.3f), (Platform::Render::PixelImage::Pixel{0x1b, 0x1b, 0x1b, 255})) << "a 24576";
    EXPECT_EQ(at(1.3f, 2.3f), (Platform::Render::PixelImage::Pixel{0xd9, 0xd2, 0xc5, 255})) << "a background tile";
    // The exact shapes of the digits don't matter. It is enough that a fair number of near-white
    // samples lie on the dark face, taken about one pixel apart.
    int white = 0;  // around the centre of the 24576
    for (float dx = -0.3f; dx < 0.3f; dx += 0.01f)
        for (float dy = -0.15f; dy < 0.15f; dy += 0.01f) {
            const auto p = at(3 + dx, dy);
            white += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(white, 20) << "the number is drawn on the face";
    Platform::Render::Renderer::Shutdown();
}

}  // namespace
