// Cell helpers and the closest-free-place search over grid elements.
#include "board/grid/GridElementExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"

namespace {

using G = GridElementExtensions;
using Platform::int2;
using Cells = std::vector<int2>;

// Exercises the grid helpers on a private set of contexts, so no entities are shared between
// tests. MakeGrid registers grid 0 and lays a ground element on layer 0 of each cell; Object then
// puts an element on layer 1, which counts as an obstacle. The emptiness check and the
// closest-place search read both layers, so a test about free cells has to call MakeGrid first.
class GridElementExtensionsTest : public TestSupport::EngineFixture {
protected:
    // A 4 x 4 grid 0 with ground on every cell.
    void MakeGrid(int2 size = {4, 4}) {
        contexts.game->CreateEntity()->AddGrid(0, size, nullptr);
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y) G::AddGridElement(*contexts.game->CreateEntity(), 0, 0, {x, y}, {1, 1});
    }
    GameEntity* Object(int2 cell, int2 size = {1, 1}) {
        GameEntity* e = contexts.game->CreateEntity();
        G::AddGridElement(*e, 0, 1, cell, size);
        return e;
    }
    Contexts contexts;
};

TEST_F(GridElementExtensionsTest, CellHelpers) {
    // The largest allowed anchor is the grid size less the footprint, here (2, 2), so -1 rises to
    // 0 and 5 drops to 2.
    EXPECT_EQ(G::ClampGridPosition({-1, 5}, {2, 2}, {4, 4}), int2(0, 2));
    // The limit is taken per axis: 4 - 2 = 2 for x and 4 - 1 = 3 for y.
    EXPECT_EQ(G::ClampGridPosition({3, 3}, {2, 1}, {4, 4}), int2(2, 3));
    // From a corner, neighbours outside the grid are left out. The flag adds the diagonal ones,
    // and the order is x outer, y inner.
    EXPECT_EQ(G::GetAdjacentPositions({4, 4}, {0, 0}, false), (Cells{{0, 1}, {1, 0}}));
    EXPECT_EQ(G::GetAdjacentPositions({4, 4}, {0, 0}, true), (Cells{{0, 1}, {1, 0}, {1, 1}}));
    // Footprint cells come in the other order, with x running fastest.
    EXPECT_EQ(G::GetGridPositions({2, 3}, {2, 2}), (Cells{{2, 3}, {3, 3}, {2, 4}, {3, 4}}));
    // A diagonal cell counts as a neighbour; the cell itself does not.
    EXPECT_TRUE(G::IsNeighbour({1, 1}, {2, 2}));
    EXPECT_FALSE(G::IsNeighbour({1, 1}, {1, 1}));
    EXPECT_FALSE(G::IsNeighbour({1, 1}, {3, 1}));
    EXPECT_FALSE(G::IsInBounds({4, 4}, {4, 0}));

    GameEntity* e = contexts.game->CreateEntity();
    G::AddGridElement(*e, 0, 1, {2, 3}, {2, 2});
    EXPECT_EQ(G::GetGridPosition(*e->gridElementPosition()), int2(2, 3));
    EXPECT_EQ(G::GetGridLayer(*e->gridElementPosition()), 1);
    G::ReplaceGridElementPosition(*e, {0, 0});
    EXPECT_EQ(e->gridElementPosition()->position, Platform::int3(0, 0, 1)) << "the layer is kept";
}

TEST_F(GridElementExtensionsTest, EmptyCellsNeedGroundAndNoObstacle) {
    MakeGrid();
    Object({1, 1});
    const Cells cell{{1, 1}};
    EXPECT_FALSE(G::IsAllGridCellsEmpty(*contexts.game, cell, nullptr, nullptr, 0));
    // The obstacle on (1, 1) is still there, but a cell on the empty list passes in spite of it.
    EXPECT_TRUE(G::IsAllGridCellsEmpty(*contexts.game, cell, nullptr, &cell, 0)) << "listed as empty";
    const Cells origin{{0, 0}};
    // The opposite case: (0, 0) holds nothing but ground, and being on the occupied list is enough
    // to refuse it.
    EXPECT_FALSE(G::IsAllGridCellsEmpty(*contexts.game, origin, &origin, nullptr, 0)) << "occupied";
    EXPECT_FALSE(G::IsAllGridCellsEmpty(*contexts.game, Cells{{4, 0}}, nullptr, nullptr, 0)) << "no ground";
    EXPECT_TRUE(G::IsAllGridCellsEmpty(*contexts.game, Cells{{0, 0}, {3, 3}}, nullptr, nullptr, 0));
}

TEST_F(GridElementExtensionsTest, ClosestEmptyCellSearchesOutwardFromTheClampedAnchor) {
    MakeGrid();
    EXPECT_EQ(G::GetClosestEmptyGridCell(*contexts.game, 0, {1, 1}, {1, 1}), int2(1, 1));
    Object({1, 1});
    // Neighbours of (1, 1) in the search order: x outer, y inner.
    EXPECT_EQ(G::GetClosestEmptyGridCell(*contexts.game, 0, {1, 1}, {1, 1}), int2(0, 0));
    // A 2 x 2 footprint asked for off the grid is clamped into it first.
    EXPECT_EQ(G::GetClosestEmptyGridCell(*contexts.game, 0, {5, 5}, {2, 2}), int2(2, 2));
    // Filled up: no place.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (x != 1 || y != 1) Object({x, y});
    // (1, 1) was skipped in the loop because it already holds an object, so by now each of the 16
    // cells is taken.
    EXPECT_EQ(G::GetClosestEmptyGridCell(*contexts.game, 0, {0, 0}, {1, 1}), std::nullopt);
}

TEST_F(GridElementExtensionsTest, UnknownGridGivesNoneWithAnError) {
    EXPECT_EQ(G::GetClosestEmptyGridCell(*contexts.game, 9, {0, 0}, {1, 1}), std::nullopt);
    EXPECT_TRUE(HasLog("No grid with id 9", Platform::LogType::Error));
}

}  // namespace
