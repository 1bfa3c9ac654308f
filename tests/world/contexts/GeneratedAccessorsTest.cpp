// The generated accessor families: data, flag, listener-holder and unique-component accessors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ecs/EcsException.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameComponentsLookup.h"

namespace {

// Drives the accessors of entities and contexts and checks what they leave behind: the attached
// component instance, its field values, or the exception of a refused call. Accessors on an entity
// touch that entity alone, while the unique ones on a context work through a holder entity, which
// they create, reuse or destroy as a whole. Tests that count entities or look into a component
// pool rely on the new contexts that the fixture builds for each test.
class GeneratedAccessors : public ::testing::Test {
protected:
    Contexts contexts;
    GameContext& game = *contexts.game;
    MetaContext& meta = *contexts.meta;
};

TEST_F(GeneratedAccessors, DataComponentAddReplaceRemove) {
    MetaEntity* e = meta.CreateEntity();
    EXPECT_FALSE(e->hasCurrency());
    e->AddCurrency(120.0);
    EXPECT_DOUBLE_EQ(e->currency()->amount, 120.0);
    // Add, Remove and the plain read are strict about presence: a second Add throws, and so do
    // Remove and currency() once the component is gone.
    EXPECT_THROW(e->AddCurrency(1.0), Platform::Ecs::EntityAlreadyHasComponentException);

    e->ReplaceCurrency(5.0);
    EXPECT_DOUBLE_EQ(e->currency()->amount, 5.0);
    e->RemoveCurrency();
    EXPECT_FALSE(e->hasCurrency());
    EXPECT_THROW(e->RemoveCurrency(), Platform::Ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(e->currency(), Platform::Ecs::EntityDoesNotHaveComponentException);
    // Replace adds when absent.
    e->ReplaceCurrency(7.0);
    EXPECT_DOUBLE_EQ(e->currency()->amount, 7.0);
}

// Neighbouring arguments of one type get different values, so a swap would show: amount 3 against
// cost 10, and 0.5 for currentDuration against the 1.5, 2.5 and 3.0 before it.
TEST_F(GeneratedAccessors, ArgumentsFollowFieldOrder) {
    MetaEntity* e = meta.CreateEntity();
    e->AddAddEnergy(3, 10, "gold");
    EXPECT_EQ(e->addEnergy()->amount, 3);
    EXPECT_EQ(e->addEnergy()->cost, 10);
    EXPECT_EQ(e->addEnergy()->costCurrency, "gold");
    GameEntity* g = game.CreateEntity();
    g->AddMoveCamera({1, 2, 3}, {4, 5, 6}, 1.5f, 2.5f, 3.0f, 0.5f, Easing::EaseType::QuadOut);
    EXPECT_EQ(g->moveCamera()->targetPosition.z, 6.0f);
    EXPECT_EQ(g->moveCamera()->currentDuration, 0.5f);
    EXPECT_EQ(g->moveCamera()->easeType, Easing::EaseType::QuadOut);
}

TEST_F(GeneratedAccessors, ListFieldsAreSharedHandles) {
    GameEntity* e = game.CreateEntity();
    // The component stores this very pointer. The push after AddBlocked is therefore visible
    // through the entity (size 2), and a caller that wants a snapshot has to copy the list first.
    auto blockers = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"tutorial"});
    e->AddBlocked(blockers);
    blockers->push_back("popup");
    EXPECT_EQ(e->blocked()->blockers->size(), 2u);
    EXPECT_EQ(e->blocked()->blockers, blockers);
}

TEST_F(GeneratedAccessors, FlagsShareOneInstanceWhileThePoolIsEmpty) {
    GameEntity* a = game.CreateEntity();
    GameEntity* b = game.CreateEntity();
    auto& pool = game.GetComponentPool(GameComponentsLookup::Tapped);
    // The shared instance is used while the pool has nothing to offer, so the pointer checks below
    // depend on this.
    ASSERT_TRUE(pool.Empty());
    a->isTapped(true);
    b->isTapped(true);
    EXPECT_EQ(a->GetComponent(GameComponentsLookup::Tapped), GameEntity::tappedComponent());
    EXPECT_EQ(b->GetComponent(GameComponentsLookup::Tapped), GameEntity::tappedComponent());

    // Clearing the flag puts its component into the pool, so the count goes from 0 to 1. b keeps
    // its flag although it was set with the same instance.
    a->isTapped(false);
    EXPECT_FALSE(a->isTapped());
    EXPECT_EQ(pool.Count(), 1);
    // Setting the value it has changes nothing.
    a->isTapped(false);
    // b already has the flag, so nothing is taken from the pool and the count stays 1.
    b->isTapped(true);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(b->isTapped());
}

TEST_F(GeneratedAccessors, ListenerHolderHelpers) {
    struct Listener : IPositionListener {
        void OnPosition(GameEntity*, const Platform::float3&) override {}
    } listener;
    GameEntity* e = game.CreateEntity();
    e->AddPositionListener(&listener);
    // Duplicates are kept: the same pointer registered twice makes two entries.
    e->AddPositionListener(&listener);
    EXPECT_EQ(e->positionListener()->value->size(), 2u);
    auto list = e->positionListener()->value;

    // One call takes out one entry, so 2 becomes 1 and the component stays.
    e->RemovePositionListener(&listener);
    ASSERT_TRUE(e->hasPositionListener());
    EXPECT_EQ(e->positionListener()->value, list);  // the same list, changed in place
    EXPECT_EQ(list->size(), 1u);

    // With false, the component outlives its last entry and holds an empty list.
    e->RemovePositionListener(&listener, false);
    ASSERT_TRUE(e->hasPositionListener());
    EXPECT_TRUE(e->positionListener()->value->empty());

    e->AddPositionListener(&listener);
    // With true, the component goes together with the last entry. After that even removing a
    // listener throws, so callers have to check hasPositionListener first.
    e->RemovePositionListener(&listener, true);
    EXPECT_FALSE(e->hasPositionListener());
    EXPECT_THROW(e->RemovePositionListener(&listener), Platform::Ecs::EntityDoesNotHaveComponentException);
}

TEST_F(GeneratedAccessors, UniqueSetRefusesASecondHolderWithTheSpecifiedText) {
    int controllerA = 0;
    int controllerB = 0;
    // Just the pointer values matter here, as two distinct identities. No camera controller stands
    // behind them, so nothing may be called through them.
    auto* a = reinterpret_cast<ICameraController*>(&controllerA);
    auto* b = reinterpret_cast<ICameraController*>(&controllerB);
    GameEntity* holder = game.SetCamera(a);
    EXPECT_EQ(game.cameraEntity(), holder);
    try {
        game.SetCamera(b);
        FAIL() << "a second SetCamera must throw";
    } catch (const Platform::Ecs::EcsException& e) {
        // The text is compared in full, line breaks included, so a change of wording in the
        // accessor has to be made here too.
        EXPECT_STREQ(e.what(),
                     "Could not set Camera!\nGame already has an entity with CameraComponent!\n"
                     "You should check if the context already has a cameraEntity before setting it or use "
                     "context.ReplaceCamera().");
    }
    EXPECT_EQ(game.camera()->cameraController, a);  // unchanged

    // Replace keeps the existing holder and swaps the value in it, so pointers to the holder stay
    // valid.
    game.ReplaceCamera(b);
    EXPECT_EQ(game.cameraEntity(), holder);
    EXPECT_EQ(game.camera()->cameraController, b);
}

TEST_F(GeneratedAccessors, UniqueReplaceCreatesAndRemoveDestroysTheWholeHolder) {
    EXPECT_FALSE(meta.hasScore());
    // With no holder there is no entity to ask, so the read throws NullReferenceException and not
    // the missing-component exception of the entity accessors.
    EXPECT_THROW(meta.score(), Platform::NullReferenceException);
    meta.ReplaceScore(10);
    MetaEntity* holder = meta.scoreEntity();
    ASSERT_NE(holder, nullptr);
    // The two further unique components are put on the score's holder by hand, so that one entity
    // carries all three.
    holder->AddHighScore(50);
    holder->AddStats(std::make_shared<StatsData>());
    EXPECT_EQ(meta.highScoreEntity(), holder);

    // This destroys the entity and not just its Score, so HighScore and Stats disappear with it.
    // Code that lets unique components share a holder must expect that.
    meta.RemoveScore();
    EXPECT_FALSE(holder->isEnabled());
    EXPECT_FALSE(meta.hasScore());
    EXPECT_FALSE(meta.hasHighScore());
    EXPECT_FALSE(meta.hasStats());
    EXPECT_THROW(meta.RemoveScore(), Platform::NullReferenceException);
}

TEST_F(GeneratedAccessors, UniqueFlagMakesOneHolderAndDestroysItWhole) {
    game.isChangeGameState(true);
    GameEntity* holder = game.changeGameStateEntity();
    ASSERT_NE(holder, nullptr);
    // Setting the flag again finds the holder and creates no second entity, so the count stays 1.
    game.isChangeGameState(true);
    EXPECT_EQ(game.changeGameStateEntity(), holder);
    EXPECT_EQ(game.count(), 1);

    holder->AddPosition({1, 2, 3});
    // The holder goes with everything on it, here the Position added above.
    game.isChangeGameState(false);
    EXPECT_FALSE(holder->isEnabled());
    EXPECT_EQ(game.count(), 0);
    game.isChangeGameState(false);  // nothing to destroy

    // A holder flagged through the entity counts too.
    GameEntity* state = game.CreateEntity();
    state->isActiveGameState(true);
    // The context finds the entity flagged by hand and adds none of its own.
    game.isActiveGameState(true);
    EXPECT_EQ(game.activeGameStateEntity(), state);
    EXPECT_EQ(game.count(), 1);
}

TEST_F(GeneratedAccessors, TwoHoldersMakeTheHolderReadFail) {
    // A null controller is a valid value: the component exists even though its pointer is null.
    game.SetCamera(nullptr);
    game.CreateEntity()->AddCamera(nullptr);  // accepted by the entity
    // The entity's own Add does not look for other holders, so a duplicate shows up later, at the
    // first read through the context. Even hasCamera throws then instead of answering true.
    EXPECT_THROW(game.cameraEntity(), Platform::Ecs::GroupSingleEntityException);
    EXPECT_THROW(game.hasCamera(), Platform::Ecs::GroupSingleEntityException);
}

TEST_F(GeneratedAccessors, OwnTextForms) {
    GameEntity* e = game.CreateEntity();
    e->AddUniqueId("block-7");
    e->AddConfigId("tile");
    e->AddGridElementPosition({1, 2, 3});
    EXPECT_EQ(e->uniqueId()->ToString(), "UniqueId=block-7");
    EXPECT_EQ(e->configId()->ToString(), "ConfigId=tile");
    EXPECT_EQ(e->gridElementPosition()->ToString(), "GridElementPosition=(1, 2, 3)");
}

TEST_F(GeneratedAccessors, SharedEntityInterfacesReachEveryContext) {
    // Entities of four contexts go through one interface pointer type, so the loop runs the same
    // calls on each without knowing its concrete class.
    IUniqueIdEntity* entities[] = {game.CreateEntity(), meta.CreateEntity(), contexts.config->CreateEntity(),
                                   contexts.quest->CreateEntity()};
    for (auto* e : entities) {
        e->AddUniqueId("x");
        e->ReplaceUniqueId("y");
        EXPECT_EQ(e->uniqueId()->id, "y");
        e->RemoveUniqueId();
        EXPECT_FALSE(e->hasUniqueId());
    }
    IDraggableEntity* draggable = contexts.config->CreateEntity();
    draggable->isDraggable(true);
    EXPECT_TRUE(draggable->isDraggable());
}

}  // namespace
