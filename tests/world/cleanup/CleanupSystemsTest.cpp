// Cleanup features: what each system clears and the fixed order in which they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "world/cleanup/GameCleanupSystems.h"
#include "world/cleanup/InputCleanupSystems.h"
#include "world/cleanup/MetaCleanupSystems.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameMatcher.h"

namespace {

// The order is recorded through the removal events of the groups, so it reflects when components
// really go and not how the feature lists its systems.
TEST(GameCleanup, RunsItsSystemsInTheFixedOrder) {
    Contexts contexts;
    GameContext& game = *contexts.game;
    GameCleanupSystems cleanup(contexts);

    std::vector<std::string> order;
    // Watch each component's group; the first removal seen per component gives the order.
    const std::pair<const char*, const Platform::Ecs::Matcher*> watched[] = {
        {"SkipTimer", &GameMatcher::SkipTimer()},         {"SceneUnloaded", &GameMatcher::SceneUnloaded()},
        {"DestroyView", &GameMatcher::DestroyView()},     {"Tapped", &GameMatcher::Tapped()},
        {"DoubleTapped", &GameMatcher::DoubleTapped()},   {"Pickup", &GameMatcher::Pickup()},
        {"Destroyed", &GameMatcher::Destroyed()},         {"PutDown", &GameMatcher::PutDown()},
    };
    for (const auto& [name, matcher] : watched) {
        // A plain copy for the listener to own: it outlives this round of the loop, and before
        // C++20 a lambda cannot capture a structured binding.
        std::string n = name;
        game.GetGroup(*matcher).OnEntityRemoved.Add([&order, n](auto&, auto&, int, auto*) {
            if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
        });
    }
    // Set in an order unlike the cleanup order.
    GameEntity* e = game.CreateEntity();
    e->AddPutDown({0, 0}, {0, 0});
    e->isPickup(true);
    e->isDoubleTapped(true);
    e->isTapped(true);
    e->isDestroyView(true);
    e->AddSkipTimer("t");
    // Destroyed and SceneUnloaded cost an entity its life, so they sit on entities of their own.
    // On e, SceneUnloaded would take the remaining components away together in the second step and
    // hide the order of the later systems.
    GameEntity* doomed = game.CreateEntity();
    doomed->isDestroyed(true);
    GameEntity* scene = game.CreateEntity();
    scene->isSceneUnloaded(true);

    cleanup.Cleanup();
    EXPECT_EQ(order, (std::vector<std::string>{"SkipTimer", "SceneUnloaded", "DestroyView", "Tapped", "DoubleTapped",
                                               "Pickup", "Destroyed", "PutDown"}));
    // The other components are only taken off e, which lives on; the two entities made for
    // destruction are gone.
    EXPECT_TRUE(e->isEnabled());
    EXPECT_FALSE(doomed->isEnabled());
    EXPECT_FALSE(scene->isEnabled());
}

TEST(GameCleanup, RemovesOneFrameComponentsAndKeepsTheRest) {
    Contexts contexts;
    GameContext& game = *contexts.game;
    GameCleanupSystems cleanup(contexts);
    GameEntity* e = game.CreateEntity();
    // Stands for lasting data: it has to survive although it shares the entity with four
    // components that are cleared.
    e->AddPosition({1, 2, 3});
    e->isDestroyView(true);
    e->isTapped(true);
    e->AddPutDown({1, 1}, {2, 2});
    e->AddSkipTimer("timer");
    cleanup.Cleanup();
    EXPECT_TRUE(e->isEnabled());
    EXPECT_TRUE(e->hasPosition());
    EXPECT_FALSE(e->isDestroyView());
    EXPECT_FALSE(e->isTapped());
    EXPECT_FALSE(e->hasPutDown());
    EXPECT_FALSE(e->hasSkipTimer());
}

// Having InputData decides, whatever else the entity carries: press and pinch go together with
// their other components.
TEST(InputCleanup, DestroysEntitiesWithInputDataOnly) {
    Contexts contexts;
    InputContext& input = *contexts.input;
    InputCleanupSystems cleanup(contexts);
    InputEntity* press = input.CreateEntity();
    press->AddInputData({0, 0}, {1, 1});
    press->isInputDown(true);
    InputEntity* pinch = input.CreateEntity();
    pinch->AddInputData({0, 0}, {1, 1});
    pinch->AddInputPinch(2.0f);
    // Carries a flag but no InputData, so this cleanup leaves it alone.
    InputEntity* bare = input.CreateEntity();
    bare->isInputUp(true);
    cleanup.Cleanup();
    EXPECT_FALSE(press->isEnabled());
    EXPECT_FALSE(pinch->isEnabled());
    EXPECT_TRUE(bare->isEnabled());
    // Confirms that the destroyed entities have left the context and are not just disabled.
    EXPECT_EQ(input.count(), 1);
}

// The added and removed amounts are cleared after use, while the currency itself stays on the same
// entity.
TEST(MetaCleanup, RemovesCurrencyAddedAndRemoved) {
    Contexts contexts;
    MetaContext& meta = *contexts.meta;
    MetaCleanupSystems cleanup(contexts);
    MetaEntity* gold = meta.CreateEntity();
    gold->AddCurrency(10);
    gold->AddCurrencyAdded(12);
    gold->AddCurrencyRemoved(3);
    cleanup.Cleanup();
    EXPECT_FALSE(gold->hasCurrencyAdded());
    EXPECT_FALSE(gold->hasCurrencyRemoved());
    EXPECT_TRUE(gold->hasCurrency());
}

}  // namespace
