/*
 * Checks that entity indices follow their groups: a primary index maps a key to one entity, the
 * others map a key to a live set. A component change reaches the index through its group, the key
 * function turns the component into keys, and the entity is filed or taken out under them. The
 * fixture registers a name and a position index with the context, while the tag index, which gives
 * several keys per entity, is built on its own in its test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EcsFixture.h"
#include "platform/ecs/EcsException.h"
#include "platform/ecs/EntityIndex.h"

using namespace EcsTest;

namespace {

using NameIndex = PrimaryEntityIndex<TestEntity, std::string>;
using PositionIndex = EntityIndex<TestEntity, int>;
using TagIndex = EntityIndex<TestEntity, std::string>;

// Keys from the component of the change, so that a removal is filed under the old key.
std::string NameKey(TestEntity& e, IComponent* c) {
    // c is null when the index fills itself from entities already in the group; then the entity's
    // current component is read.
    return c != nullptr ? static_cast<NameComponent*>(c)->value : e.GetComponentAs<NameComponent>(Index::Name).value;
}
// When position 1 is replaced by 2, the old component gives key 1 for the removal and the new one
// gives key 2 for the filing. Reading the entity both times could not tell them apart.
int PositionKey(TestEntity& e, IComponent* c) {
    return c != nullptr ? static_cast<PositionComponent*>(c)->x : e.position().x;
}
// Each string is a key of its own, so {"red", "big"} files the entity twice and an empty list
// files it nowhere. The shared pointer must be set, as it is dereferenced unchecked.
std::vector<std::string> TagKeys(TestEntity& e, IComponent* c) {
    auto* tags = c != nullptr ? static_cast<TagsComponent*>(c) : &e.GetComponentAs<TagsComponent>(Index::Tags);
    return *tags->tags;
}

// The context owns both indices, so the raw pointers are borrowed and live as long as the
// fixture's context.
struct Indexed : ::testing::Test {
    TestContext context;
    NameIndex* names = nullptr;
    PositionIndex* positions = nullptr;
    void SetUp() override {
        // Ownership moves into the context, which is why the typed pointers are fetched afterwards
        // by name.
        context.AddEntityIndex(std::make_unique<NameIndex>("Name", context.GetGroup(NameMatcher()), NameKey));
        context.AddEntityIndex(
            std::make_unique<PositionIndex>("Position", context.GetGroup(PositionMatcher()), PositionKey));
        names = &context.GetEntityIndex<NameIndex>("Name");
        positions = &context.GetEntityIndex<PositionIndex>("Position");
    }
};

}  // namespace

TEST_F(Indexed, PrimaryIndexRefusesASecondEntityForAKey) {
    TestEntity* gold = context.CreateEntity();
    gold->AddName("gold");
    TestEntity* other = context.CreateEntity();
    try {
        other->AddName("gold");
        FAIL() << "second entity accepted";
    } catch (const EntityIndexException& e) {
        EXPECT_EQ(e.Message(), "Entity for key 'gold' already exists in index 'Name'!");
        EXPECT_NE(e.Hint().find("Test entity 0 (Name=gold)"), std::string::npos);
    }
    // The index refuses only after the component is on other, as the removal that follows
    // succeeds. The key must still lead to gold in between.
    EXPECT_EQ(names->GetEntity("gold"), gold);
    // The refused entity giving up the key must not take it from its holder.
    other->RemoveComponent(Index::Name);
    EXPECT_EQ(names->GetEntity("gold"), gold);
    // The same entity bringing its own key again (a replace with equal value) is no conflict.
    gold->ReplaceName("gold");
    EXPECT_EQ(names->GetEntity("gold"), gold);
}

TEST_F(Indexed, KeysFollowReplaceRemoveAndDestroy) {
    TestEntity* e = context.CreateEntity();
    e->AddName("a");
    e->ReplaceName("b");
    EXPECT_EQ(names->GetEntity("a"), nullptr);
    EXPECT_EQ(names->GetEntity("b"), e);
    e->AddPosition(1);
    // The reference is taken before the replace to show that the set itself is emptied in place,
    // with no second lookup.
    const EntitySet<TestEntity>& ones = positions->GetEntities(1);
    e->ReplacePosition(2);
    EXPECT_TRUE(ones.empty());
    EXPECT_TRUE(positions->GetEntities(2).Contains(e));
    // Destroying removes the components, and that clears the entity from both indices without any
    // call to them.
    e->Destroy();
    EXPECT_EQ(names->GetEntity("b"), nullptr);
    EXPECT_TRUE(positions->GetEntities(2).empty());
}

TEST_F(Indexed, MultiValueSetForAnUnknownKeyIsKeptAndLive) {
    // Asking for a key nobody has creates an empty set that stays in the index, so a caller may
    // keep the reference and watch entities arrive.
    const EntitySet<TestEntity>& sevens = positions->GetEntities(7);
    EXPECT_TRUE(sevens.empty());
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    b->AddPosition(7);
    a->AddPosition(7);
    EXPECT_EQ(&positions->GetEntities(7), &sevens);
    // The set keeps the order in which positions were added, b before a, not the order of
    // creation.
    EXPECT_EQ(sevens.ToVector(), (std::vector<TestEntity*>{b, a}));

    // Changing the set while walking it is reported, not undefined.
    EXPECT_THROW(
        {
            for (TestEntity* e : sevens) e->Destroy();
        },
        Platform::CollectionModifiedException);
    // The first pass destroys b, which leaves the set; the next step of the loop detects the
    // change and throws before a is touched.
    EXPECT_EQ(sevens.size(), 1u);
}

TEST_F(Indexed, IndexFillsItselfFromExistingEntitiesWithoutAComponent) {
    TestEntity* e = context.CreateEntity();
    e->AddTags({"red", "big"});
    context.CreateEntity()->AddTags({});
    // Built after the entities exist, so TagKeys is called without a component and reads the tags
    // from each entity. The index is a local and goes before the fixture's context does.
    TagIndex tags("Tags", context.GetGroup(Matcher::AllOf({Index::Tags})), TagKeys);
    EXPECT_TRUE(tags.GetEntities("red").Contains(e));
    EXPECT_TRUE(tags.GetEntities("big").Contains(e));
    TestEntity* f = context.CreateEntity();
    f->AddTags({"red"});
    EXPECT_EQ(tags.GetEntities("red").size(), 2u);
    EXPECT_EQ(tags.GetEntities("big").size(), 1u);
    // Deactivating empties the sets. Activating reads the group again, so both red entities return
    // although neither was changed.
    tags.Deactivate();
    EXPECT_TRUE(tags.GetEntities("red").empty());
    tags.Activate();
    EXPECT_EQ(tags.GetEntities("red").size(), 2u);
}

TEST_F(Indexed, RegistrationByName) {
    try {
        // The rejected index is already built when the name is checked; its unique_ptr has been
        // passed in, so nothing is left for the test to free.
        context.AddEntityIndex(std::make_unique<NameIndex>("Name", context.GetGroup(NameMatcher()), NameKey));
        FAIL() << "second index under a taken name";
    } catch (const ContextEntityIndexDoesAlreadyExistException& e) {
        EXPECT_EQ(e.Message(), "Cannot add entity index 'Name' to context 'Test'!");
    }
    try {
        context.GetEntityIndex("Missing");
        FAIL() << "unknown name answered";
    } catch (const ContextEntityIndexDoesNotExistException& e) {
        EXPECT_EQ(e.Message(), "Cannot find entity index 'Missing' in context 'Test'!");
        EXPECT_EQ(e.Hint(), "Register the index with AddEntityIndex before looking it up.");
    }
    // The name is known but belongs to another index type, which is reported as a bad cast and not
    // as a missing index.
    EXPECT_THROW(context.GetEntityIndex<PositionIndex>("Name"), Platform::InvalidCastException);
    EXPECT_EQ(context.GetEntityIndex("Name").name(), "Name");
}
