/*
 * Checks the arithmetic between cells and world points on a default 4 x 4 grid, and the matrix
 * helpers beside it. Cell centres are one unit apart, made of a 0.975 tile and a 0.025 gap, and
 * most expected numbers follow from that. Conversions are checked in both directions, so a changed
 * sign or rounding on one side shows up.
 */
#include <gtest/gtest.h>

#include "board/session/GameConstants.h"
#include "board/views/GridData.h"
#include "board/views/GridUtils.h"
#include "platform/core/Exceptions.h"

namespace {

GridData Board() { return GridData{}; }

TEST(GridUtilsTest, CellsAndWorldPointsConvertBothWays) {
    const GridData data = Board();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            const Platform::float2 w = GridUtils::GetWorldPosition({x, y}, data);
            EXPECT_NEAR(w.x, x, 1e-5);
            EXPECT_NEAR(w.y, y, 1e-5);
            EXPECT_EQ(GridUtils::GetGridPosition(w, data), Platform::int2(x, y));
        }
    struct Case {
        Platform::float2 world;
        // A point goes to the nearest cell: -0.6 gives -1, where truncating would give 0, and
        // -0.48 gives 0, where flooring would give -1. Nothing is clamped, so 3.52 gives row 4,
        // outside the board.
        Platform::int2 cell;
    } cases[] = {{{2.4f, 0.6f}, {2, 1}}, {{-0.6f, 0}, {-1, 0}}, {{-0.48f, 0}, {0, 0}}, {{1.49f, 3.52f}, {1, 4}}};
    for (const auto& c : cases) EXPECT_EQ(GridUtils::GetGridPosition(c.world, data), c.cell) << c.world.x << "," << c.world.y;
}

TEST(GridUtilsTest, OriginShiftsXForwardAndYBackward) {
    GridData data = Board();
    data.origin = {10, 5};
    const Platform::float2 w = GridUtils::GetWorldPosition({1, 1}, data);
    EXPECT_NEAR(w.x, 11, 1e-5);
    // The origin is added to x but subtracted from y: 1 + 10 = 11 and 1 - 5 = -4.
    EXPECT_NEAR(w.y, -4, 1e-5);
    EXPECT_EQ(GridUtils::GetGridPosition(w, data), Platform::int2(1, 1));
}

TEST(GridUtilsTest, BoardSizeAndCentre) {
    const GridData data = Board();
    const Platform::float2 size = GridUtils::GetBoardSize(data.gridSize, data.tileSize, data.spacing);
    // Four tiles and the three gaps between them: 4 * 0.975 + 3 * 0.025.
    EXPECT_NEAR(size.x, 3.975, 1e-5);
    EXPECT_NEAR(size.y, 3.975, 1e-5);
    const Platform::float2 centre = GridUtils::GetCenterPosition(data);
    EXPECT_NEAR(centre.x, 1.5, 1e-5);
    EXPECT_NEAR(centre.y, 1.5, 1e-5);
}

TEST(GridUtilsTest, MatrixRotationAndEnlargement) {
    // Each column, read from the bottom up, becomes a row: 1 over 4 turns into {4, 1}.
    EXPECT_EQ(GridUtils::RotateMatrixClockwise({{1, 2, 3}, {4, 5, 6}}), (GridUtils::Matrix{{4, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(GridUtils::RotateMatrixClockwise({}), GridUtils::Matrix{});
    const GridUtils::Matrix m{{1, 2}, {3, 4}};
    EXPECT_EQ(GridUtils::ExtendGrid(m, 1), m);
    EXPECT_EQ(GridUtils::ExtendGrid(m, 0), GridUtils::Matrix{});
    // Each value becomes a 2 x 2 square, so one row of two grows to two rows of four.
    EXPECT_EQ(GridUtils::ExtendGrid({{1, 2}}, 2), (GridUtils::Matrix{{1, 1, 2, 2}, {1, 1, 2, 2}}));
    EXPECT_THROW(GridUtils::ExtendGrid(m, -1), Platform::ArgumentException);
    EXPECT_THROW(GridUtils::RotateMatrixClockwise({{1, 2}, {3}}), Platform::ArgumentException);
}

}  // namespace
