/*
 * Checks what a context owns and what outlasts its changes: entity numbering, groups, the
 * registered component information, and indices that are destroyed after it. A reset destroys the
 * entities but keeps the group objects, so references to groups stay valid. The information test
 * goes through the component descriptors to write, read, create and copy components without naming
 * their types at the call.
 */
#include <gtest/gtest.h>

#include "EcsFixture.h"
#include "platform/ecs/EcsException.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/json/JsonObject.h"

using namespace EcsTest;

TEST(Context, NumbersEntitiesAndResetsToTheStart) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    EXPECT_EQ(a->creationIndex(), 0);
    EXPECT_EQ(b->creationIndex(), 1);
    a->AddPosition(1);
    Group& g = context.GetGroup(PositionMatcher());
    int destroyed = 0;
    // Subscribed before the reset and with both entities alive, so the reset has to report two
    // destructions.
    context.OnEntityDestroyed.Add([&](ContextBase&, Entity&) { ++destroyed; });

    context.Reset();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(context.count(), 0);
    EXPECT_EQ(g.count(), 0);
    EXPECT_EQ(&context.GetGroup(PositionMatcher()), &g) << "groups stay";
    TestEntity* c = context.CreateEntity();
    EXPECT_EQ(c->creationIndex(), 0);
    // Either object may come back; the order in which destroyed entities are reused is left open.
    EXPECT_TRUE(c == a || c == b) << "destroyed entities are reused";
    EXPECT_EQ(context.GetEntities().ToVector(), (std::vector<TestEntity*>{c}));
    EXPECT_EQ(context.ToString(), "Test");
}

TEST(Context, EntitiesOfAnotherContextAreRefused) {
    TestContext one;
    TestContext two;
    TestEntity* e = one.CreateEntity();
    EXPECT_TRUE(one.HasEntity(*e));
    EXPECT_FALSE(two.HasEntity(*e));
}

TEST(Context, InformationIsRegisteredAndDescribesComponents) {
    TestContext context;
    const ContextInfo* info = ContextInfo::Find("Test");
    // Compares addresses: the registry hands out the very object the context uses, not an equal
    // copy.
    ASSERT_EQ(info, &context.contextInfo());
    EXPECT_EQ(info->componentNames, (std::vector<std::string>{"Flag", "Name", "Position", "Tags"}));
    EXPECT_EQ(info->componentTypes[Index::Position], std::type_index(typeid(PositionComponent)));
    EXPECT_EQ(info->IndexOf("Position"), Index::Position);
    // Lookup respects letter case, and an unknown name gives -1 instead of an exception.
    EXPECT_EQ(info->IndexOf("position"), -1);
    EXPECT_EQ(ContextInfo::Find("Nope"), nullptr);

    // Round trip through the descriptors; the copy shares handles (one level deep).
    const ComponentInfo& position = info->components[Index::Position];
    PositionComponent p;
    p.x = 12;
    Platform::Json::Json j;
    position.write(p, j);
    EXPECT_EQ(j.dump(), R"({"x":12})");
    auto read = position.create();
    // The reader looks only for "x", so the extra key is passed over and x becomes 5.
    position.read(Platform::Json::Json::parse(R"({"x":5,"unknown":1})"), *read);
    EXPECT_EQ(static_cast<PositionComponent&>(*read).x, 5);
    TagsComponent tags;
    tags.tags = std::make_shared<std::vector<std::string>>();
    auto copy = info->components[Index::Tags].copy(tags);
    // Compares the shared pointers, not the strings: the copy points to the same vector, so a
    // change through one is seen by the other.
    EXPECT_EQ(static_cast<TagsComponent&>(*copy).tags, tags.tags);

    // The two entries agree in both name and type, and the constructor refuses them.
    EXPECT_THROW(ContextInfo("Dup", {ComponentInfo::Of<FlagComponent>("Flag", nullptr, nullptr),
                                     ComponentInfo::Of<FlagComponent>("Flag", nullptr, nullptr)}),
                 ContextInfoException);
}

TEST(Context, IndicesAndCollectorsSurviveTheirContextGoingFirst) {
    // Declared outside the block so that the index outlives the context and its group.
    std::unique_ptr<PrimaryEntityIndex<TestEntity, int>> index;
    {
        TestContext context;
        // The key function uses c without a null check. The group is still empty when the index is
        // built, so no existing entity has to be keyed without a component.
        index = std::make_unique<PrimaryEntityIndex<TestEntity, int>>(
            "P", context.GetGroup(PositionMatcher()),
            [](TestEntity&, IComponent* c) { return static_cast<PositionComponent*>(c)->x; });
        context.CreateEntity()->AddPosition(1);
    }
    index.reset();
}
