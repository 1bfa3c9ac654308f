/*
 * Checks the life of an entity and its components: access and its errors, recycling of component
 * instances through the context's pools, holding by owners, and reuse after destruction. Removed
 * or replaced components go back to a pool from which later adds draw, and a destroyed entity can
 * be handed out again once the last owner has released it. Many checks therefore compare addresses
 * and pool counts, and the expected numbers depend on the exact order of the calls before them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EcsFixture.h"
#include "platform/ecs/EcsException.h"

using namespace EcsTest;

namespace {

// Runs f and returns the caught runtime error, or fails the test.
template <typename TException>
TException Catch(const std::function<void()>& f) {
    try {
        f();
    } catch (const TException& e) {
        // Returned by value so the caller can read message and hint after the handler has ended.
        // An exception of another type is not caught and ends the test.
        return e;
    }
    // Does not return by itself, so an exception with empty texts follows to satisfy the return
    // type.
    ADD_FAILURE() << "expected exception not thrown";
    return TException("", "");
}

}  // namespace

TEST(Entity, ComponentAccessErrorsNameComponentEntityAndHint) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);

    // The entity's text in the message is its creation number and its components in brackets, here
    // 0 and Position.
    auto add = Catch<EntityAlreadyHasComponentException>([&] { e->AddPosition(2); });
    EXPECT_EQ(add.Message(), "Cannot add component 'Position' to Test entity 0 (Position): it has one already!");
    EXPECT_EQ(std::string(add.what()), add.Message() + "\n" + add.Hint());
    EXPECT_EQ(e->position().x, 1) << "a refused add leaves the component as it was";

    auto remove = Catch<EntityDoesNotHaveComponentException>([&] { e->RemoveComponent(Index::Name); });
    EXPECT_EQ(remove.Message(), "Cannot remove component 'Name' from Test entity 0 (Position): it has none!");

    auto get = Catch<EntityDoesNotHaveComponentException>([&] { e->GetComponent(Index::Name); });
    EXPECT_EQ(get.Message(), "Cannot get component 'Name' from Test entity 0 (Position): it has none!");

    // Valid indices run from 0 to 3, so 4 is the first one past the end. GetComponent throws for
    // it, while HasComponent simply answers false on either side of the range.
    auto range = Catch<ComponentIndexOutOfRangeException>([&] { e->GetComponent(4); });
    EXPECT_EQ(range.Message(), "Component index 4 is outside the 4 components of context 'Test'!");
    EXPECT_FALSE(e->HasComponent(4));
    EXPECT_FALSE(e->HasComponent(-1));
}

TEST(Entity, ReplaceAddsWhenAbsentAndNullRemoves) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->ReplacePosition(3);
    EXPECT_EQ(e->position().x, 3);
    e->ReplacePosition(4);
    EXPECT_EQ(e->position().x, 4);
    // The cast gives the null a pointer type, so the raw pointer form is called. Null here means
    // removal.
    e->ReplaceComponent(Index::Position, static_cast<IComponent*>(nullptr));
    EXPECT_FALSE(e->hasPosition());
    e->ReplaceComponent(Index::Position, static_cast<IComponent*>(nullptr));  // absent and null: nothing
    EXPECT_EQ(e->componentCount(), 0);
}

TEST(Entity, ReplacedAndRemovedInstancesAreRecycledThroughThePool) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1);
    // The address is kept to recognise the instance later; its value will change once it is
    // recycled.
    PositionComponent* first = &e->position();
    e->ReplacePosition(2);
    PositionComponent* second = &e->position();
    EXPECT_NE(first, second) << "a replace always puts in another instance";
    // The pool holds the first instance, which the replace has just put out of use.
    EXPECT_EQ(context.GetComponentPool(Index::Position).Count(), 1);
    // Takes the first instance out of the pool and puts the second one in, so the pool still holds
    // one. The removal below adds the first again, making two.
    e->ReplacePosition(3);
    EXPECT_EQ(&e->position(), first) << "the next replace takes the pooled instance";
    e->RemoveComponent(Index::Position);
    EXPECT_EQ(context.GetComponentPool(Index::Position).Count(), 2);

    // Steady replacing makes no new instances: two objects serve any number of replaces.
    for (int i = 0; i < 100; ++i) e->ReplacePosition(i);
    // Either object is accepted. The first turn of the loop adds from the pool, and later turns
    // swap the two instances.
    EXPECT_TRUE(&e->position() == first || &e->position() == second);
}

TEST(Entity, FlagSharesOneInstanceWhenThePoolIsEmpty) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->isFlag(true);
    b->isFlag(true);
    // A new context starts with an empty flag pool, so both entities fall back on the static
    // instance.
    EXPECT_EQ(a->GetComponent(Index::Flag), &TestEntity::flagComponent);
    EXPECT_EQ(b->GetComponent(Index::Flag), &TestEntity::flagComponent);
    a->isFlag(true);  // same state: nothing
    EXPECT_EQ(context.GetComponentPool(Index::Flag).Count(), 0);
    a->isFlag(false);
    EXPECT_FALSE(a->isFlag());
    // Whether the flag is set is recorded per entity, so clearing it on a leaves b alone although
    // they share the instance.
    EXPECT_TRUE(b->isFlag());
}

TEST(Entity, RetainAndReleaseAreTrackedPerOwner) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    EXPECT_EQ(e->retainCount(), 1) << "the context holds every live entity";
    // Owners are told apart by address alone; the values of these integers are never read.
    int ownerA = 0, ownerB = 0;
    e->Retain(&ownerA);
    e->Retain(&ownerB);
    EXPECT_EQ(e->retainCount(), 3);
    EXPECT_TRUE(e->IsRetainedBy(&ownerA));

    // A refused retain must not count, otherwise the one release that follows would leave a hold
    // behind.
    auto twice = Catch<EntityIsAlreadyRetainedByOwnerException>([&] { e->Retain(&ownerA); });
    EXPECT_NE(twice.Message().find("it holds the entity already!"), std::string::npos);
    EXPECT_EQ(e->retainCount(), 3);

    e->Release(&ownerA);
    auto notHeld = Catch<EntityIsNotRetainedByOwnerException>([&] { e->Release(&ownerA); });
    EXPECT_NE(notHeld.Message().find("it does not hold the entity!"), std::string::npos);
    EXPECT_EQ(notHeld.Hint(), "Only an owner that retained the entity can release it.");
    // One release succeeded and one was refused, so the count goes from 3 to 2: the context and
    // ownerB.
    EXPECT_EQ(e->retainCount(), 2);
}

TEST(Entity, DestroyedEntityIsReusedOnlyAfterEveryOwnerLetGo) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddPosition(5);
    int owner = 0;
    e->Retain(&owner);
    e->Destroy();
    // Disabling and removal of the components happen at once; only the reuse of the object waits
    // for the owner.
    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(e->componentCount(), 0);
    EXPECT_EQ(context.count(), 0);
    EXPECT_EQ(context.retainedEntitiesCount(), 1);
    EXPECT_EQ(context.reusableEntitiesCount(), 0);

    TestEntity* other = context.CreateEntity();
    EXPECT_NE(other, e) << "a retained entity is not handed out again";
    EXPECT_EQ(other->creationIndex(), 1);

    // The last hold ends here, and the object moves from the retained to the reusable ones.
    e->Release(&owner);
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
    TestEntity* reused = context.CreateEntity();
    EXPECT_EQ(reused, e);
    EXPECT_TRUE(reused->isEnabled());
    // The object is the same but counts as a new entity: it takes number 2, after 0 for its first
    // life and 1 for other. Code that keeps a pointer can tell the two lives apart by this number.
    EXPECT_EQ(reused->creationIndex(), 2);
    EXPECT_FALSE(reused->hasPosition());
}

TEST(Entity, DestroyedEntityRefusesChanges) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    int owner = 0;
    e->Retain(&owner);  // keep the object from reuse so it stays destroyed
    e->Destroy();
    auto destroyTwice = Catch<EntityIsNotEnabledException>([&] { e->Destroy(); });
    // The brackets are empty because the first Destroy removed the components, and the number
    // stays 0 until the object is reused.
    EXPECT_EQ(destroyTwice.Message(), "Cannot destroy Test entity 0 (): it was destroyed already!");
    auto add = Catch<EntityIsNotEnabledException>([&] { e->AddPosition(1); });
    EXPECT_EQ(add.Message(), "Cannot add component 'Position' of Test entity 0 ()!");
    // A replace is refused as well, although on a live entity it would add the absent component.
    EXPECT_THROW(e->ReplacePosition(1), EntityIsNotEnabledException);
    EXPECT_THROW(e->RemoveComponent(Index::Position), EntityIsNotEnabledException);
    e->Release(&owner);
}

TEST(Entity, TextFormUsesOwnTextFormsOrNamesInIndexOrder) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    // Added in the order Position, Name, Flag, so the expected text shows that the index decides
    // the order and not the time of adding.
    e->AddPosition(1);
    e->AddName("gold");
    e->isFlag(true);
    EXPECT_EQ(e->ToString(), "Test entity 0 (Flag, Name=gold, Position)");
    EXPECT_EQ(e->GetComponentIndices(), (std::vector<int>{Index::Flag, Index::Name, Index::Position}));
}

TEST(Entity, AdoptedComponentsBelongToTheContext) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    auto made = std::make_unique<PositionComponent>();
    made->x = 9;
    // Ownership passes to the entity's side with the move, and made must not be used afterwards.
    e->AddComponent(Index::Position, std::move(made));
    EXPECT_EQ(e->position().x, 9);
    e->RemoveComponent(Index::Position);
    EXPECT_EQ(context.GetComponentPool(Index::Position).Count(), 1);  // recycled like any other
    // The position was removed just before, so it is the null pointer that is refused and not a
    // second component.
    EXPECT_THROW(e->AddComponent(Index::Position, std::unique_ptr<IComponent>()), Platform::ArgumentNullException);
}
