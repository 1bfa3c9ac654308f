#include "framework/grid/ObjectGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/grid/TopDownGridView.h"

using Platform::int2;
using Zelt::Framework::Utils::CellChangedDelegate;
using Zelt::Framework::Utils::ObjectGrid;
using Zelt::Framework::Utils::TopDownGridView;

namespace {

struct Item {
    std::string name;
};

// A 4 x 4 grid of two layers that records every announcement as "layer:x,y".
class ObjectGridTest : public ::testing::Test {
protected:
    ObjectGrid<Item*> grid{2, {4, 4}, std::make_shared<TopDownGridView>(Platform::float2{0, 0}, int2{4, 4},
                                                                         Platform::float2{1, 1}, Platform::float2{0, 0})};
    std::vector<std::string> calls;
    Item a{"a"}, b{"b"};

    void SetUp() override {
        grid.AddAnyListener([this](int layer, int2 p) { calls.push_back(Text(layer, p)); });
    }
    static std::string Text(int layer, int2 p) {
        return std::to_string(layer) + ":" + std::to_string(p.x) + "," + std::to_string(p.y);
    }
};

}  // namespace

TEST_F(ObjectGridTest, RectanglesAreRowByRow) {
    const auto cells = ObjectGrid<Item*>::GetGridPositions({1, 2}, {2, 2});
    EXPECT_EQ(cells, (std::vector<int2>{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));
    EXPECT_TRUE(ObjectGrid<Item*>::GetGridPositions({0, 0}, {0, 3}).empty());
    EXPECT_TRUE(ObjectGrid<Item*>::GetGridPositions({0, 0}, {-1, 1}).empty());
}

TEST_F(ObjectGridTest, TrySetRefusesOutsideOrOccupiedWithoutChange) {
    EXPECT_FALSE(grid.TrySet(0, {3, 0}, {2, 1}, &a));  // (4, 0) is outside
    EXPECT_FALSE(grid.TrySet(2, {0, 0}, {1, 1}, &a));  // no such layer
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(grid.TrySet(0, {1, 1}, {1, 1}, &a));
    calls.clear();
    EXPECT_FALSE(grid.TrySet(0, {0, 0}, {2, 2}, &b));  // overlaps (1, 1)
    EXPECT_EQ(grid.Get(0, {0, 0}), nullptr);
    EXPECT_EQ(grid.Get(0, {1, 1}), &a);
    EXPECT_TRUE(calls.empty());
    // Layers are independent.
    EXPECT_TRUE(grid.TrySet(1, {0, 0}, {2, 2}, &b));
    EXPECT_TRUE(grid.TrySet(0, {0, 0}, {0, 0}, &b));  // no cells: true, nothing changes
}

TEST_F(ObjectGridTest, ListenersRunPerCellInOrder) {
    std::vector<std::string> seenInListener;
    grid.AddListener(0, {1, 0}, [&](int, int2) {
        // The earlier cell is filled, the later one not yet.
        seenInListener.push_back(std::string(grid.Get(0, {0, 0}) ? "filled" : "empty") + "/" +
                                 (grid.Get(0, {1, 1}) ? "filled" : "empty"));
    });
    ASSERT_TRUE(grid.TrySet(0, {0, 0}, {2, 2}, &a));
    EXPECT_EQ(calls, (std::vector<std::string>{"0:0,0", "0:1,0", "0:0,1", "0:1,1"}));
    EXPECT_EQ(seenInListener, std::vector<std::string>{"filled/empty"});
}

TEST_F(ObjectGridTest, RemoveEmptiesAndAnnouncesEveryCell) {
    ASSERT_TRUE(grid.TrySet(0, {0, 0}, {2, 2}, &a));
    calls.clear();
    EXPECT_EQ(grid.Remove(0, {0, 0}, {2, 2}), &a);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(grid.IsEmpty(0, {0, 0}, {2, 2}));
    // Empty cells are announced too; the result is what the last cell held.
    ASSERT_TRUE(grid.TrySet(0, {0, 0}, {1, 1}, &b));
    calls.clear();
    EXPECT_EQ(grid.Remove(0, {0, 0}, {2, 1}), nullptr);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(grid.Get(0, {0, 0}), nullptr);
    calls.clear();
    EXPECT_EQ(grid.Remove(0, {3, 3}, {2, 1}), nullptr);  // partly outside: nothing happens
    EXPECT_EQ(grid.Remove(5, {0, 0}, {1, 1}), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ObjectGridTest, IsEmptyAndGetBounds) {
    EXPECT_TRUE(grid.IsEmpty(0, {0, 0}, {4, 4}));
    EXPECT_FALSE(grid.IsEmpty(0, {0, 0}, {5, 1}));
    EXPECT_FALSE(grid.IsEmpty(-1, {0, 0}, {1, 1}));
    EXPECT_TRUE(grid.IsEmpty(0, {9, 9}, {0, 0}));  // no cells
    EXPECT_EQ(grid.Get(0, {-1, 0}), nullptr);
    EXPECT_EQ(grid.Get(3, {0, 0}), nullptr);
}

TEST_F(ObjectGridTest, ListenerIdsAndRemoval) {
    int cellCalls = 0;
    const auto id = grid.AddListener(0, {2, 2}, [&](int, int2) { ++cellCalls; });
    EXPECT_EQ(id.size(), 36u);
    EXPECT_NE(grid.AddListener(0, {2, 2}, [](int, int2) {}), id);
    grid.TrySet(0, {2, 2}, {1, 1}, &a);
    grid.RemoveListener(0, {2, 2}, id);
    grid.RemoveListener(0, {2, 2}, "unknown");
    grid.RemoveListener(0, {0, 3}, "never had a map");
    grid.Remove(0, {2, 2}, {1, 1});
    EXPECT_EQ(cellCalls, 1);

    EXPECT_THROW(grid.AddListener(0, {4, 0}, [](int, int2) {}), Platform::IndexOutOfRangeException);
    EXPECT_THROW(grid.RemoveListener(2, {0, 0}, id), Platform::IndexOutOfRangeException);

}

// Listeners that change the listener set of the dispatch they are called from: the one removing
// itself is not called again, the one it removes later in the order is skipped, the one added
// is first called by the next dispatch.
TEST_F(ObjectGridTest, ListenersMayAddAndRemoveListenersDuringTheirDispatch) {
    struct Fixture {
        bool anyListener;
    };
    for (const Fixture f : {Fixture{false}, Fixture{true}}) {
        ObjectGrid<Item*> g(1, {2, 2}, nullptr);
        auto add = [&](CellChangedDelegate cb) {
            return f.anyListener ? g.AddAnyListener(std::move(cb)) : g.AddListener(0, {1, 1}, std::move(cb));
        };
        auto remove = [&](const std::string& id) {
            f.anyListener ? g.RemoveAnyListener(id) : g.RemoveListener(0, {1, 1}, id);
        };
        std::vector<std::string> seen;
        std::string selfId, victimId;
        // Captures enough state that a call after its own destruction would read freed memory.
        auto label = std::make_shared<std::string>("self");
        selfId = add([&, label](int, int2) {
            seen.push_back(*label);
            remove(selfId);
            remove(victimId);
            add([&](int, int2) { seen.push_back("added"); });
            seen.push_back(*label + " done");
        });
        victimId = add([&](int, int2) { seen.push_back("victim"); });
        label.reset();

        g.TrySet(0, {1, 1}, {1, 1}, &a);
        EXPECT_EQ(seen, (std::vector<std::string>{"self", "self done"})) << f.anyListener;
        seen.clear();
        g.Remove(0, {1, 1}, {1, 1});
        EXPECT_EQ(seen, (std::vector<std::string>{"added"})) << f.anyListener;
    }
}
