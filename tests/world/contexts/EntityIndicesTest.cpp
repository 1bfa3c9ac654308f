// The 13 entity indices of the root and their look-ups: live multi-value sets, primary refusal,
// tags, and the grid-element cell keys.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/EcsException.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/contexts/GridElementEntityIndex.h"

namespace {

using X = ContextsExtensions;

// Each test gets its own contexts, so entities and index entries do not carry over from one test
// to another.
class EntityIndices : public ::testing::Test {
protected:
    Contexts contexts;
    // Bound to an object owned by contexts, so it must be declared after it: members are
    // initialised in order of declaration.
    GameContext& game = *contexts.game;
};

// The set is fetched before any entity has the key, and the same reference is then watched through
// adds, a replace and a destroy without being fetched again.
TEST_F(EntityIndices, MultiValueLookUpsAnswerWithTheLiveSet) {
    const auto& set = X::GetEntitiesWithConfigId(game, "tile");
    EXPECT_TRUE(set.empty());
    GameEntity* a = game.CreateEntity();
    a->AddConfigId("tile");
    GameEntity* b = game.CreateEntity();
    b->AddConfigId("tile");
    // A later look-up returns the same object, so the set made for the early, empty answer is the
    // one that gets filled.
    EXPECT_EQ(&X::GetEntitiesWithConfigId(game, "tile"), &set);
    EXPECT_EQ(set.ToVector(), (std::vector<GameEntity*>{a, b}));

    // A replace moves the entity to its new key; a removal takes it out of the old one.
    a->ReplaceConfigId("rock");
    EXPECT_EQ(set.ToVector(), (std::vector<GameEntity*>{b}));
    EXPECT_TRUE(X::GetEntitiesWithConfigId(game, "rock").Contains(a));
    b->Destroy();
    EXPECT_TRUE(set.empty());

    const auto& tasks = X::GetEntitiesWithTaskSetTask(*contexts.quest, "daily");
    QuestEntity* task = contexts.quest->CreateEntity();
    task->AddTaskSetTask("daily");
    EXPECT_TRUE(tasks.Contains(task));
    EXPECT_TRUE(X::GetEntitiesWithConfigId(*contexts.meta, "nothing").empty());
}

// A primary index maps a key to at most one entity: a look-up gives that entity or null, and a
// second holder makes the add throw while the first stays in place.
TEST_F(EntityIndices, PrimaryIndicesRefuseASecondHolderOfAKey) {
    EXPECT_EQ(X::GetEntityWithUniqueId(*contexts.config, "gold"), nullptr);
    ConfigEntity* gold = contexts.config->CreateEntity();
    gold->AddUniqueId("gold");
    EXPECT_EQ(X::GetEntityWithUniqueId(*contexts.config, "gold"), gold);
    EXPECT_THROW(contexts.config->CreateEntity()->AddUniqueId("gold"), Platform::Ecs::EntityIndexException);
    EXPECT_EQ(X::GetEntityWithUniqueId(*contexts.config, "gold"), gold);

    EXPECT_EQ(X::GetEntityWithGrid(game, 1), nullptr);
    GameEntity* grid = game.CreateEntity();
    grid->AddGrid(1, {4, 4}, nullptr);
    EXPECT_EQ(X::GetEntityWithGrid(game, 1), grid);
    // The size differs from the first grid's, yet the add is refused, because gridId alone is the
    // key.
    EXPECT_THROW(game.CreateEntity()->AddGrid(1, {2, 2}, nullptr), Platform::Ecs::EntityIndexException);

    GameEntity* scene = game.CreateEntity();
    scene->AddScene("UI");
    EXPECT_EQ(X::GetEntityWithScene(game, "UI"), scene);
    // Removing the component frees the key although the entity lives on.
    scene->RemoveScene();
    EXPECT_EQ(X::GetEntityWithScene(game, "UI"), nullptr);
}

// One entity can stand under several keys here, one for each string in its tag list.
TEST_F(EntityIndices, TagsListAnEntityUnderEachOfItsTags) {
    ConfigContext& config = *contexts.config;
    ConfigEntity* chest = config.CreateEntity();
    chest->AddTag(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"shop", "chest"}));
    ConfigEntity* pack = config.CreateEntity();
    pack->AddTag(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"shop"}));
    ConfigEntity* none = config.CreateEntity();
    // An empty list gives no keys, so this entity must appear in neither of the sets below.
    none->AddTag(std::make_shared<std::vector<std::string>>());
    EXPECT_EQ(X::GetEntitiesWithTag(config, "shop").ToVector(), (std::vector<ConfigEntity*>{chest, pack}));
    EXPECT_EQ(X::GetEntitiesWithTag(config, "chest").ToVector(), (std::vector<ConfigEntity*>{chest}));
    EXPECT_TRUE(X::GetEntitiesWithTag(config, "").empty());

    // A replace has to drop every old key, both "shop" and "chest", before the entity stands under
    // "daily" alone.
    chest->ReplaceTag(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"daily"}));
    EXPECT_EQ(X::GetEntitiesWithTag(config, "shop").ToVector(), (std::vector<ConfigEntity*>{pack}));
    EXPECT_TRUE(X::GetEntitiesWithTag(config, "daily").Contains(chest));
}

// Pins the arithmetic of the cell key: 21240983 + 29791 * grid + 961 * x + 31 * y + layer, kept to
// 32 bits. The factors are powers of 31. The first case gives 21240983 + 1922 + 93 + 1 = 21242999.
TEST_F(EntityIndices, GridElementKeys) {
    struct Case {
        std::int32_t grid, x, y, layer;
        std::int32_t expected;
    };
    // The expected values of the large grids are computed unsigned, where wrapping is defined; the
    // signed form would overflow. For grid 100000 the sum 3000340983 becomes -1294626313 as a
    // signed 32-bit number.
    const Case cases[] = {
        {0, 2, 3, 1, 21240983 + 961 * 2 + 31 * 3 + 1},
        {1, 0, 0, 0, 21240983 + 29791},
        {-1, 0, 0, 0, 21240983 - 29791},
        // 21240983 + 29791 * 100000 overflows 32 bits and wraps.
        {100000, 0, 0, 0, static_cast<std::int32_t>(21240983u + 29791u * 100000u)},
        {INT_MAX, 0, 0, 0, static_cast<std::int32_t>(21240983u + 29791u * static_cast<std::uint32_t>(INT_MAX))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        EXPECT_EQ(GridElementEntityIndex::GetGridElementHashCode(c.grid, Platform::int3{c.x, c.y, c.layer}), c.expected);
    }
}

// Follows one element from its keys through look-up, collision, move and removal. An element holds
// one key for each cell it covers, so any of its cells finds it.
TEST_F(EntityIndices, GridElementsCoverTheirFootprint) {
    GameEntity* e = game.CreateEntity();
    e->AddGridElementSize({2, 2});
    e->AddGridElementDefinition(0);
    e->AddGridElementPosition({2, 3, 1});
    auto keys = GridElementEntityIndex::GetGridPositions(*e, nullptr);
    // Cells run along x first and then y from the position's corner, and the third position
    // component is the layer. The order of the keys is compared too.
    EXPECT_EQ(keys, (std::vector<std::int32_t>{GridElementEntityIndex::GetGridElementHashCode(0, {2, 3}, 1),
                                               GridElementEntityIndex::GetGridElementHashCode(0, {3, 3}, 1),
                                               GridElementEntityIndex::GetGridElementHashCode(0, {2, 4}, 1),
                                               GridElementEntityIndex::GetGridElementHashCode(0, {3, 4}, 1)}));
    for (auto cell : {Platform::int2{2, 3}, Platform::int2{3, 4}}) EXPECT_EQ(X::GetEntityAtGridCell(game, 0, 1, cell), e);
    // The same cell on another layer is free, and in the next line x = 4 lies one past the right
    // edge of a footprint that covers 2 and 3.
    EXPECT_EQ(X::GetEntityAtGridCell(game, 0, 0, {2, 3}), nullptr);
    EXPECT_EQ(X::GetEntityAtGridCell(game, 0, 1, {4, 3}), nullptr);

    // A second element on a covered cell of the same layer is refused.
    GameEntity* other = game.CreateEntity();
    // The definition alone causes no conflict; the refusal comes when the position completes the
    // cell. Without a size component the element covers one cell.
    other->AddGridElementDefinition(0);
    EXPECT_THROW(other->AddGridElementPosition({3, 4, 1}), Platform::Ecs::EntityIndexException);

    // Moving frees the old cells.
    e->ReplaceGridElementPosition({0, 0, 1});
    EXPECT_EQ(X::GetEntityAtGridCell(game, 0, 1, {2, 3}), nullptr);
    EXPECT_EQ(X::GetEntityAtGridCell(game, 0, 1, {1, 1}), e);

    // A destroyed element leaves the index at once, before the entity itself goes.
    e->isDestroyed(true);
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(X::GetEntityAtGridCell(game, 0, 1, {1, 1}), nullptr);
}

// The index by grid id needs only the definition, so an element without a position is already
// listed. An unknown index name throws and does not give null.
TEST_F(EntityIndices, ElementsOfAGridAndUnknownIndexNames) {
    GameEntity* e = game.CreateEntity();
    e->AddGridElementDefinition(7);
    EXPECT_TRUE(X::GetEntitiesWithGridElementDefinition(game, 7).Contains(e));
    EXPECT_THROW(game.GetEntityIndex("NoSuchIndex"), Platform::Ecs::ContextEntityIndexDoesNotExistException);
}

// The shared instance is process-wide, so the replacement made here stays in force for whatever
// runs later in the same process.
TEST(SharedInstance, IsMadeOnceAndCanBeReplaced) {
    Contexts& first = Contexts::sharedInstance();
    EXPECT_EQ(&Contexts::sharedInstance(), &first);
    Contexts::sharedInstance(std::make_unique<Contexts>());
    // Only addresses are compared; the first instance is not used again. The new one was built
    // while the first still existed, so the two addresses cannot coincide.
    EXPECT_NE(&Contexts::sharedInstance(), &first);
}

}  // namespace

namespace {

class GridIndexFaults : public ::testing::Test {
protected:
    // Adds the position last, so the element enters the index once with its full footprint.
    // Setting the size afterwards would first index one cell and then resize, which is a different
    // path. When the position is refused, the exception leaves this helper and the caller gets no
    // entity.
    GameEntity* Element(Platform::int3 position, Platform::int2 size = {1, 1}, int grid = 0) {
        GameEntity* e = game.CreateEntity();
        e->AddGridElementSize(size);
        e->AddGridElementDefinition(grid);
        e->AddGridElementPosition(position);
        return e;
    }
    // Looks only in grid 0, and on layer 1 unless told otherwise; tests that use another grid call
    // the look-up directly.
    GameEntity* At(int x, int y, int layer = 1) { return X::GetEntityAtGridCell(game, 0, layer, {x, y}); }
    // Gives access to the index object itself, so a test can see the keys held for an entity and
    // not just the answers for cells.
    GridElementEntityIndex& Index() {
        return game.GetEntityIndex<GridElementEntityIndex>(Contexts::GridElementEntityIndex);
    }

    Contexts contexts;
    GameContext& game = *contexts.game;
};

TEST_F(GridIndexFaults, ADestroyedElementDoesNotComeBackWhileItsComponentsGo) {
    GameEntity* old = Element({1, 1, 1});
    old->isDestroyed(true);
    EXPECT_EQ(At(1, 1), nullptr);
    // Destroying removes the Destroyed flag before the position: the element must not re-enter.
    old->Destroy();
    EXPECT_EQ(At(1, 1), nullptr);
    // The freed cell takes the next element (the entity object may even be the same one, reused).
    GameEntity* next = nullptr;
    EXPECT_NO_THROW(next = Element({1, 1, 1}));
    EXPECT_EQ(At(1, 1), next);
}

// A change of size must exchange the old keys for the new ones, and a refused change must leave
// both the index and the component as they were.
TEST_F(GridIndexFaults, AResizeMovesTheKeysAndACollidingOneKeepsTheOld) {
    GameEntity* e = Element({0, 0, 1}, {2, 2});
    e->ReplaceGridElementSize({1, 1});
    EXPECT_EQ(At(0, 0), e);
    EXPECT_EQ(At(1, 1), nullptr) << "the shrunk footprint gave up its cells";
    GameEntity* other = Element({1, 1, 1});
    EXPECT_EQ(At(1, 1), other) << "no stale key answers for the freed cell";

    // Growing back would need cell (1, 1), which the other element now holds. The single key left
    // is that of (0, 0) on layer 1, 21240983 + 1 = 21240984.
    EXPECT_THROW(e->ReplaceGridElementSize({2, 2}), Platform::Ecs::EntityIndexException);
    EXPECT_EQ(Index().GetKeys(*e), (std::vector<std::int32_t>{GridElementEntityIndex::GetGridElementHashCode(0, {0, 0}, 1)}));
    EXPECT_EQ(e->gridElementSize()->size, Platform::int2(1, 1)) << "the component names what the index holds";
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_EQ(At(1, 1), other);

    // Losing the size component makes the footprint 1 x 1 again.
    e->ReplaceGridElementSize({3, 1});
    EXPECT_EQ(At(2, 0), e);
    e->RemoveGridElementSize();
    EXPECT_EQ(At(2, 0), nullptr);
    EXPECT_EQ(At(0, 0), e);
}

// Checks that a refusal partway through a footprint, a move or a change of grid leaves no partial
// result behind.
TEST_F(GridIndexFaults, AddingIsAllOrNothing) {
    GameEntity* blocker = Element({1, 1, 1});
    // The first cell of the footprint is free, the last one is not.
    EXPECT_THROW(Element({0, 0, 1}, {2, 2}), Platform::Ecs::EntityIndexException);
    EXPECT_EQ(At(0, 0), nullptr) << "no key of a refused footprint stays";
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_EQ(At(1, 1), blocker);

    // A refused move or change of grid keeps the element where it was, in the index and in its
    // components; a later valid move then starts from there.
    GameEntity* mover = Element({3, 3, 1});
    // Same cell and layer but grid 2, so its key is 2 * 29791 = 59582 higher and the two do not
    // collide.
    GameEntity* elsewhere = Element({3, 3, 1}, {1, 1}, 2);
    EXPECT_THROW(mover->ReplaceGridElementPosition({1, 1, 1}), Platform::Ecs::EntityIndexException);
    EXPECT_EQ(mover->gridElementPosition()->position, Platform::int3(3, 3, 1));
    // Refused for its range and not for a collision: x may not exceed 30.
    EXPECT_THROW(mover->ReplaceGridElementPosition({31, 0, 1}), Platform::Ecs::EntityIndexException);
    EXPECT_EQ(mover->gridElementPosition()->position, Platform::int3(3, 3, 1));
    // The cell is free of conflict in grid 0 but is taken in grid 2, so the grid id must stay 0.
    EXPECT_THROW(mover->ReplaceGridElementDefinition(2), Platform::Ecs::EntityIndexException);
    EXPECT_EQ(mover->gridElementDefinition()->gridId, 0);
    EXPECT_EQ(X::GetEntityAtGridCell(game, 2, 1, {3, 3}), elsewhere);
    EXPECT_EQ(At(3, 3), mover);
    EXPECT_EQ(At(1, 1), blocker);
    // This works only if the three refusals left the old key on record: the move has to release
    // (3, 3) before it takes (2, 3).
    mover->ReplaceGridElementPosition({2, 3, 1});
    EXPECT_EQ(At(3, 3), nullptr);
    EXPECT_EQ(At(2, 3), mover);
}

TEST_F(GridIndexFaults, CellsOutsideTheKeyRangeAreRefused) {
    // A row of 31 reaches the key of the next column: the base-31 key collides past 30.
    EXPECT_EQ(GridElementEntityIndex::GetGridElementHashCode(0, {1, 0}, 0),
              GridElementEntityIndex::GetGridElementHashCode(0, {0, 31}, 0));
    struct Case {
        Platform::int3 position;
        Platform::int2 size;
    };
    // The index is empty, so range is the only ground for refusal. With x = 31 the key would equal
    // that of (0, 0) in grid 1, as 961 * 31 = 29791. The last case starts in range, but its three
    // cells are 29, 30 and 31.
    const Case refused[] = {{{31, 0, 0}, {1, 1}}, {{0, -1, 0}, {1, 1}}, {{0, 0, 31}, {1, 1}}, {{29, 0, 0}, {3, 1}}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.position.ToString());
        EXPECT_THROW(Element(c.position, c.size), Platform::Ecs::EntityIndexException);
    }
    EXPECT_EQ(At(0, 0, 0), nullptr);
    EXPECT_EQ(X::GetEntityAtGridCell(game, 0, 0, {0, 31}), nullptr);
    // The highest permitted cell: 961 * 30 + 31 * 30 + 30 = 29790, one below the first key of the
    // next grid.
    GameEntity* corner = Element({30, 30, 30});
    EXPECT_EQ(X::GetEntityAtGridCell(game, 0, 30, {30, 30}), corner);
}

}  // namespace
