/*
 * Checks how a collector gathers entities from group events and keeps hold of them until it is
 * cleared or deactivated. Changes made through an entity reach the context's groups, whose events
 * put the entity in the collector's list once, in the order first seen. The list retains its
 * entities, which ties these tests to the context's counts of retained entities and to the reuse
 * of destroyed ones.
 */
#include <gtest/gtest.h>

#include "EcsFixture.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/EcsException.h"

using namespace EcsTest;

TEST(Collector, GathersEachEntityOnceInOrderFirstSeen) {
    struct Case {
        GroupEvent event;
        int expected;  // entities gathered by add, remove, add of a's position
    } cases[] = {{GroupEvent::Added, 1}, {GroupEvent::Removed, 1}, {GroupEvent::AddedOrRemoved, 1}};
    for (const auto& c : cases) {
        // A fresh context for each case keeps groups and entities of the previous one out of the
        // counts.
        TestContext context;
        auto collector = context.CreateCollector(PositionMatcher(), c.event);
        TestEntity* a = context.CreateEntity();
        TestEntity* b = context.CreateEntity();
        a->AddPosition(1);
        a->RemoveComponent(Index::Position);
        a->AddPosition(2);
        EXPECT_EQ(collector->count(), c.expected);
        b->AddPosition(3);
        // Without this removal b would be missing from the list in the Removed case, which does
        // not react to the add.
        b->RemoveComponent(Index::Position);
        EXPECT_EQ(collector->collectedEntities(), (std::vector<Entity*>{a, b}));
    }
}

TEST(Collector, RemovedTriggerSeesReplaceButAddedOnlyAnAdd) {
    TestContext context;
    auto removed = context.CreateCollector(PositionMatcher().Removed());
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    EXPECT_EQ(removed->count(), 0);
    // A replace takes the old value out before the new one counts, so the Removed trigger fires
    // although the entity still has a position.
    e->ReplacePosition(2);
    EXPECT_EQ(removed->count(), 1);
}

TEST(Collector, HoldsDestroyedEntitiesUntilCleared) {
    TestContext context;
    auto collector = context.CreateCollector(PositionMatcher().Removed());
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    // Destroying takes the position off, which is the removal that gets e gathered. The
    // collector's hold then keeps the object from reuse, so the next CreateEntity must give
    // another one; after the clear it gives e again.
    e->Destroy();
    ASSERT_EQ(collector->count(), 1);
    EXPECT_EQ(context.retainedEntitiesCount(), 1);
    EXPECT_NE(context.CreateEntity(), e);
    collector->ClearCollectedEntities();
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
    EXPECT_EQ(context.CreateEntity(), e);
}

TEST(Collector, DeactivateStopsAndLetsGo) {
    TestContext context;
    auto collector = context.CreateCollector(PositionMatcher());
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    collector->Deactivate();
    EXPECT_EQ(collector->count(), 0);
    // The one remaining hold is the context's own; the collector has released its hold along with
    // its list.
    EXPECT_EQ(e->retainCount(), 1);
    e->ReplacePosition(2);
    EXPECT_EQ(collector->count(), 0);
    collector->Activate();
    e->ReplacePosition(3);
    EXPECT_EQ(collector->count(), 1);
}

TEST(Collector, SeveralTriggersShareOneList) {
    TestContext context;
    auto collector = context.CreateCollector({PositionMatcher().Added(), NameMatcher().Removed()});
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    // An added name does not match the Removed trigger, so b is not gathered yet and a comes
    // first.
    b->AddName("n");
    a->AddPosition(1);
    b->RemoveComponent(Index::Name);
    b->AddPosition(2);  // already gathered
    EXPECT_EQ(collector->collectedEntities(), (std::vector<Entity*>{a, b}));
}

TEST(Collector, RefusesMismatchedArguments) {
    TestContext one;
    TestContext two;
    Group& g1 = one.GetGroup(PositionMatcher());
    Group& g2 = two.GetGroup(PositionMatcher());
    // The refusals are, in turn, two groups with one event, no groups at all, and equal lengths
    // but groups of different contexts.
    EXPECT_THROW(Collector({&g1, &g1}, {GroupEvent::Added}), CollectorException);
    EXPECT_THROW(Collector({}, {}), CollectorException);
    EXPECT_THROW(Collector({&g1, &g2}, {GroupEvent::Added, GroupEvent::Added}), CollectorException);
}

TEST(Collector, OutlivingItsContextIsHarmless) {
    std::unique_ptr<Collector> collector;
    {
        TestContext context;
        collector = context.CreateCollector(PositionMatcher());
        context.CreateEntity()->AddPosition(1);
    }
    // Clearing, deactivating and destroying all run after the context and its groups are gone, so
    // none of them may reach back into either.
    collector->ClearCollectedEntities();
    collector->Deactivate();
    collector.reset();
}
