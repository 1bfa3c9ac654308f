/*
 * Pins the mapping between grid cells and world positions for a rectangular and a hexagonal view,
 * and the static helpers for hexagon rounding, distance and rotation and for bounds, clamping and
 * adjacency. The central check for both views is the round trip: a cell turned into a world
 * position must turn back into the same cell. The views are const and the helpers static, so the
 * checks depend on no earlier call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/grid/GridUtils.h"
#include "framework/grid/HexagonalGridHelper.h"
#include "framework/grid/HexagonalGridView.h"
#include "framework/grid/TopDownGridView.h"
#include "platform/engine/Log.h"

using Platform::float2;
using Platform::float3;
using Platform::int2;
using Zelt::Framework::Utils::GridUtils;
using Zelt::Framework::Utils::TopDownGridView;

TEST(TopDownGridView, MapsCellsAndBack) {
    const TopDownGridView plain({0, 0}, {4, 4}, {1, 1}, {0, 0});
    EXPECT_EQ(plain.GetBoardSize(), (float2{4, 4}));
    // The board is centred on the origin: 4 wide, it begins at -2, and the centre of the first
    // cell lies half a tile further, at -1.5.
    EXPECT_EQ(plain.GetWorldPosition({0, 0}, {1, 1}), (float2{-1.5f, -1.5f}));
    EXPECT_EQ(plain.GetGridPosition({-1.5f, -1.5f}, {1, 1}), (int2{0, 0}));
    EXPECT_EQ(plain.GetWorldPosition({0, 0}, {2, 2}), (float2{-1.0f, -1.0f}));  // a 2 x 2 object's centre

    // With spacing and an origin the two operations stay inverse, and y takes the origin negated.
    const TopDownGridView view({2, 3}, {5, 3}, {0.975f, 0.975f}, {0.025f, 0.025f});
    // Spacing counts only between tiles: 5 * 0.975 + 4 * 0.025 = 4.975, and 3 * 0.975 + 2 * 0.025
    // = 2.975.
    EXPECT_EQ(view.GetBoardSize(), (float2{4.975f, 2.975f}));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 3; ++y)
            for (int2 size : {int2{1, 1}, int2{2, 1}, int2{1, 2}}) {
                // The position is the centre of an object of this size, so the way back needs the
                // same size to find its starting cell.
                const float2 w = view.GetWorldPosition({x, y}, size);
                EXPECT_EQ(view.GetGridPosition(w, size), (int2{x, y})) << x << "," << y;
            }
    // The middle cell of a 5 x 3 board, so it falls on the origin itself.
    const float2 centreCell = view.GetWorldPosition({2, 1}, {1, 1});
    EXPECT_NEAR(centreCell.x, 2.0f, 1e-5f);
    EXPECT_NEAR(centreCell.y, -3.0f, 1e-5f);
    EXPECT_EQ(view.GetGridOrigin(), (float2{2, 3}));
    EXPECT_EQ(view.GetTileSize(), (float2{0.975f, 0.975f}));
    EXPECT_EQ(view.GetGridSize(), (int2{5, 3}));
}

TEST(HexagonalGridView, MapsCellsAndBackAndWarnsOnLargeObjects) {
    const HexagonalGridView view({1, -2}, {6, 6}, 0.5f, {0.1f, 0.1f});
    // Starts below zero on purpose: the mapping is not limited to cells inside the grid.
    for (int q = -3; q < 6; ++q)
        for (int r = -3; r < 6; ++r) {
            const float2 w = view.GetWorldPosition({q, r}, {1, 1});
            ASSERT_EQ(view.GetGridPosition(w, {1, 1}), (int2{q, r})) << q << "," << r;
        }
    const float2 w = view.GetWorldPosition({1, 0}, {1, 1});
    // One step in q moves x by 0.75 from the origin's 1, and y by half of 0.8660254, which is
    // sqrt(3) / 2.
    EXPECT_NEAR(w.x, 1.75f, 1e-5f);
    EXPECT_NEAR(w.y, -2.0f + 0.5f * 0.8660254f, 1e-5f);
    EXPECT_EQ(view.GetBoardSize(), (float2{6, 6}));
    EXPECT_EQ(view.GetTileSize(), (float2{1, 1}));

    std::vector<std::string> errors;
    const auto hook = Platform::Log::AddHandler([&](const std::string& text, const std::string&, Platform::LogType type) {
        if (type == Platform::LogType::Error) errors.push_back(text);
    });
    // The larger size is reported as an error, but the cell is still returned. Only the outer call
    // passes it, hence exactly one error.
    EXPECT_EQ(view.GetGridPosition(view.GetWorldPosition({2, 2}, {1, 1}), {2, 1}), (int2{2, 2}));
    Platform::Log::RemoveHandler(hook);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Different objects sizes are not implemented in hexagonal grid view!"), std::string::npos);
}

TEST(HexagonalGridHelper, RoundingDistancesNeighbours) {
    // Cube coordinates must add up to 0. Here x and z tie at 0.5, and rounding both the same way
    // would give -1 or 1, so one must follow from the others; the tie comes out as x = 0, z = 1.
    const float3 tie = HexagonalGridHelper::CubeRound({0.5f, -1.0f, 0.5f});
    EXPECT_EQ(tie.x, 0.0f);
    EXPECT_EQ(tie.y, -1.0f);
    EXPECT_EQ(tie.z, 1.0f);
    // Plain rounding gives (0, 0, -1), which adds up to -1. The shifts are 0.45, 0.3 and 0.25, so
    // x is replaced by -y - z = 1.
    const float3 movedX = HexagonalGridHelper::CubeRound({0.45f, 0.3f, -0.75f});  // x moved most
    EXPECT_EQ(movedX.x, 1.0f);
    EXPECT_EQ(movedX.y, 0.0f);
    EXPECT_EQ(movedX.z, -1.0f);
    EXPECT_EQ(HexagonalGridHelper::HexRound({0.9f, 0.1f}), (float2{1, 0}));

    EXPECT_EQ(HexagonalGridHelper::AxialDistance(int2{0, 0}, int2{2, -1}), 2);
    // The third cube coordinate is -3 - 3 = -6, and the largest absolute value is the distance.
    EXPECT_EQ(HexagonalGridHelper::AxialDistance(int2{0, 0}, int2{3, 3}), 6);
    EXPECT_FLOAT_EQ(HexagonalGridHelper::AxialDistance(float2{0, 0}, float2{2, -1}), 2.0f);
    EXPECT_FLOAT_EQ(HexagonalGridHelper::CubeDistance({0, 0, 0}, {1, -3, 2}), 3.0f);
    EXPECT_EQ(HexagonalGridHelper::AxialToCube({2, 3}).y, -5.0f);
    EXPECT_EQ(HexagonalGridHelper::CubeToAxial({2, -5, 3}), (float2{2, 3}));

    for (int2 d : HexagonalGridHelper::AxialNeighbours) {
        EXPECT_TRUE(HexagonalGridHelper::IsAxialNeighbour({3, 3}, int2{3, 3} + d));
        EXPECT_EQ(HexagonalGridHelper::AxialDistance(int2{3, 3}, int2{3, 3} + d), 1);
    }
    EXPECT_FALSE(HexagonalGridHelper::IsAxialNeighbour({0, 0}, {1, 1}));
    EXPECT_FALSE(HexagonalGridHelper::IsAxialNeighbour({0, 0}, {0, 0}));
    // Six turns of 60 degrees come back to the start.
    int2 p{2, -1};
    for (int i = 0; i < 6; ++i) p = HexagonalGridHelper::Rotate60Axial(p, int2{0, 0});
    EXPECT_EQ(p, (int2{2, -1}));
    // Pins the direction of the turn, which the six-turn check would pass either way.
    EXPECT_EQ(HexagonalGridHelper::Rotate60Axial(int2{1, 0}, int2{0, 0}), (int2{1, -1}));
}

TEST(GridUtils, BoundsClampAndAdjacency) {
    EXPECT_TRUE(GridUtils::IsInBounds({4, 4}, {3, 0}));
    EXPECT_FALSE(GridUtils::IsInBounds({4, 4}, {4, 0}));
    EXPECT_FALSE(GridUtils::IsInBounds({4, 4}, {0, -1}));

    struct Case {
        int2 position, size, expected;
    };
    // In the second case the object ends at 3 + 2 = 5, one past the grid, so it moves back to 2.
    // In the last, the start is clamped from -1 to 0 and then reduced by -1 + 6 - 4 = 1.
    const Case clamps[] = {
        {{-2, 1}, {1, 1}, {0, 1}},
        {{3, 3}, {2, 2}, {2, 2}},
        {{1, 1}, {2, 2}, {1, 1}},
        {{-1, 0}, {6, 1}, {-1, 0}},  // larger than the grid: overshoot taken from the unclamped start
    };
    for (const auto& c : clamps) EXPECT_EQ(GridUtils::ClampGridPosition(c.position, c.size, {4, 4}), c.expected);

    // Results are ordered by x, then y, and cells outside the grid are left out.
    EXPECT_EQ(GridUtils::GetAdjacentPositions({4, 4}, {0, 0}, false), (std::vector<int2>{{0, 1}, {1, 0}}));
    EXPECT_EQ(GridUtils::GetAdjacentPositions({4, 4}, {0, 0}, true), (std::vector<int2>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(GridUtils::GetAdjacentPositions({4, 4}, {1, 1}, true).size(), 8u);
    EXPECT_EQ(GridUtils::GetAdjacentPositions({4, 4}, {1, 1}, false),
              (std::vector<int2>{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
}
