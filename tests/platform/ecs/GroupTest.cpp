/*
 * Drives groups through a context and its entities, then checks the members, events and errors
 * that follow. A test asks the context for a group by matcher, changes entities and compares what
 * the group holds or what its handlers saw. A replace keeps the entity a member but is reported as
 * removed, added, updated, and the member list keeps the order of joining. Each test builds its
 * own context, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EcsFixture.h"
#include "platform/ecs/EcsException.h"

using namespace EcsTest;

namespace {

// Records a group's events as "added x", "removed x", "updated a->b" (x the position value).
struct Recorder {
    std::vector<std::string> log;
    // The handlers hold this, so the recorder has to stay where it was built for as long as the
    // group can raise events.
    explicit Recorder(Group& g) {
        auto x = [](IComponent* c) { return std::to_string(static_cast<PositionComponent*>(c)->x); };
        g.OnEntityAdded.Add([this, x](Group&, Entity&, int, IComponent* c) { log.push_back("added " + x(c)); });
        g.OnEntityRemoved.Add([this, x](Group&, Entity&, int, IComponent* c) { log.push_back("removed " + x(c)); });
        g.OnEntityUpdated.Add([this, x](Group&, Entity&, int, IComponent* a, IComponent* b) {
            // Reads both components while the event is raised, so the old one must still hold its
            // old value: 1->2 for a replace of 1 by 2.
            log.push_back("updated " + x(a) + "->" + x(b));
        });
    }
};

}  // namespace

TEST(Group, FollowsMembershipAndReportsReplaceAsRemovedAddedUpdated) {
    TestContext context;
    Group& group = context.GetGroup(PositionMatcher());
    Recorder rec(group);
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    e->ReplacePosition(1);  // equal value: still a change
    e->ReplacePosition(2);
    e->AddName("unrelated");  // not an index of the matcher: no event
    e->RemoveComponent(Index::Position);
    // Eight entries: one for the add, three for each of the two replaces, one for the remove.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"added 1", "removed 1", "added 1", "updated 1->1", "removed 1",
                                                 "added 2", "updated 1->2", "removed 2"}));
    EXPECT_EQ(group.count(), 0);
}

TEST(Group, IsMadeOnceAndFilledWithExistingEntities) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    a->AddPosition(1);
    context.CreateEntity()->AddName("x");
    int created = 0;
    // Subscribed before the first GetGroup, so making a second group for the equal matcher below
    // would raise this to 2.
    context.OnGroupCreated.Add([&](ContextBase&, Group&) { ++created; });
    Group& g = context.GetGroup(PositionMatcher());
    EXPECT_EQ(&context.GetGroup(Matcher::AllOf({Index::Position})), &g);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(g.GetEntities<TestEntity>().ToVector(), (std::vector<TestEntity*>{a}));
    EXPECT_THROW(context.GetGroup(Matcher::AllOf({7})), ComponentIndexOutOfRangeException);
    EXPECT_THROW(context.GetGroup(Matcher()), MatcherException);
}

TEST(Group, AllGroupsAreUpToDateBeforeAnyEventOfAChange) {
    TestContext context;
    Group& withPosition = context.GetGroup(PositionMatcher());
    Group& withoutPosition = context.GetGroup(NameMatcher().NoneOf({Index::Position}));
    TestEntity* e = context.CreateEntity();
    e->AddName("n");
    ASSERT_TRUE(withoutPosition.ContainsEntity(*e));
    // Starts as true, so the check below also fails if the handler never runs.
    bool seenByOther = true;
    withPosition.OnEntityAdded.Add(
        [&](Group&, Entity& entity, int, IComponent*) { seenByOther = withoutPosition.ContainsEntity(entity); });
    // This one change moves e out of withoutPosition and into withPosition; the handler of the
    // second must already see the first without it.
    e->AddPosition(1);
    EXPECT_FALSE(seenByOther);
}

TEST(Group, DestroyRemovesFromGroupsWithTheEntityAlreadyDisabled) {
    TestContext context;
    Group& g = context.GetGroup(PositionMatcher());
    TestEntity* e = context.CreateEntity();
    e->AddPosition(4);
    bool enabledWhenRemoved = true;
    g.OnEntityRemoved.Add([&](Group&, Entity& entity, int, IComponent*) { enabledWhenRemoved = entity.isEnabled(); });
    e->Destroy();
    EXPECT_FALSE(enabledWhenRemoved);
    EXPECT_EQ(g.count(), 0);
}

TEST(Group, SingleEntityIsNullOneOrAnError) {
    TestContext context;
    Group& g = context.GetGroup(PositionMatcher());
    EXPECT_EQ(g.GetSingleEntity<TestEntity>(), nullptr);
    TestEntity* a = context.CreateEntity();
    a->AddPosition(1);
    EXPECT_EQ(g.GetSingleEntity<TestEntity>(), a);
    context.CreateEntity()->AddPosition(2);
    try {
        g.GetSingleEntity();
        FAIL() << "two entities gave a single entity";
    } catch (const GroupSingleEntityException& e) {
        EXPECT_EQ(e.Message(), "Cannot get the single entity from Group(AllOf(Position)): it holds 2 entities!");
    }
}

TEST(Group, SnapshotStaysValidWhileTheGroupChanges) {
    TestContext context;
    Group& g = context.GetGroup(PositionMatcher());
    std::vector<TestEntity*> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->AddPosition(i);
    }
    int visited = 0;
    // The loop walks the list taken when it began, so destroying members neither skips nor repeats
    // one: 40 visits, though count() falls to 0.
    for (TestEntity* e : g.GetEntities<TestEntity>()) {
        e->Destroy();  // shrinks (and compacts) the group under the loop
        ++visited;
    }
    EXPECT_EQ(visited, 40);
    EXPECT_EQ(g.count(), 0);

    // Order of joining survives removals in the middle.
    std::vector<TestEntity*> es;
    for (int i = 0; i < 5; ++i) {
        es.push_back(context.CreateEntity());
        es.back()->AddPosition(i);
    }
    // Joined as 0, 1, 2, 3, 4; without 1 and 3 that leaves 0, 2, 4, and 1 goes to the end when it
    // joins again.
    es[1]->RemoveComponent(Index::Position);
    es[3]->RemoveComponent(Index::Position);
    es[1]->AddPosition(9);
    std::vector<TestEntity*> buffer{es[0]};  // cleared first
    g.GetEntities(buffer);
    EXPECT_EQ(buffer, (std::vector<TestEntity*>{es[0], es[2], es[4], es[1]}));
}

TEST(Group, HandlerAddedDuringAnEventRunsFromTheNextEvent) {
    TestContext context;
    Group& g = context.GetGroup(PositionMatcher());
    int late = 0;
    // Declared before Add and captured by reference, because the handler needs its own token,
    // which is known only once Add has returned.
    Group::ChangedEvent::Token self = 0;
    self = g.OnEntityAdded.Add([&](Group&, Entity&, int, IComponent*) {
        g.OnEntityAdded.Add([&](Group&, Entity&, int, IComponent*) { ++late; });
        g.OnEntityAdded.Remove(self);  // removing the running handler is safe
    });
    context.CreateEntity()->AddPosition(1);
    EXPECT_EQ(late, 0);
    context.CreateEntity()->AddPosition(2);
    EXPECT_EQ(late, 1);
}
