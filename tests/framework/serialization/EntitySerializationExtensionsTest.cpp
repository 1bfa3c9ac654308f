// Entities to component-name maps and back, over a small context of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/serialization/EntitySerializationExtensions.h"
#include "platform/ecs/EcsException.h"
#include "platform/ecs/EntityIndex.h"

namespace {

using Json = Platform::Json::Json;
using Platform::Ecs::IComponent;

// Copying this component duplicates amount but shares the vector behind history, which is how the
// tests tell a one-level copy from a deep one.
struct AmountComponent : IComponent {
    double amount = 0;
    std::shared_ptr<std::vector<int>> history;
};
struct NameComponent : IComponent {
    std::string id;
};
struct MarkComponent : IComponent {};

// These values are positions in the component list that Info() builds, so the two must be changed
// together.
enum { Amount = 0, Mark = 1, Name = 2 };

// Only amount is written; history stays out of the JSON and is lost in a round trip.
void WriteAmount(const IComponent& c, Json& j) {
    const auto& a = static_cast<const AmountComponent&>(c);
    j = Json{{"amount", a.amount}};
}
// A missing amount keeps the component's default, while a value of the wrong kind throws before
// anything is assigned.
void ReadAmount(const Json& j, IComponent& c) {
    if (!j.is_object()) throw Platform::FormatException("Amount must be an object");
    auto& a = static_cast<AmountComponent&>(c);
    if (auto it = j.find("amount"); it != j.end()) {
        if (!it->is_number()) throw Platform::FormatException("amount must be a number");
        a.amount = it->get<double>();
    }
}
void WriteName(const IComponent& c, Json& j) { j = Json{{"id", static_cast<const NameComponent&>(c).id}}; }
void ReadName(const Json& j, IComponent& c) {
    if (auto it = j.find("id"); it != j.end()) static_cast<NameComponent&>(c).id = it->get<std::string>();
}
// The component has no data, so its presence under its name is all there is to store, as an empty
// object.
void WriteMark(const IComponent&, Json& j) { j = Json::object(); }
void ReadMark(const Json&, IComponent&) {}

// Built on first use and then shared by all contexts of these tests. Each entry ties a component
// type to its name and its pair of JSON functions.
const Platform::Ecs::ContextInfo& Info() {
    static const Platform::Ecs::ContextInfo info(
        "SerializationTest", {Platform::Ecs::ComponentInfo::Of<AmountComponent>("Amount", &WriteAmount, &ReadAmount),
                              Platform::Ecs::ComponentInfo::Of<MarkComponent>("Mark", &WriteMark, &ReadMark),
                              Platform::Ecs::ComponentInfo::Of<NameComponent>("Name", &WriteName, &ReadName)});
    return info;
}

class TestEntity : public Platform::Ecs::Entity {};

class TestContext : public Platform::Ecs::Context<TestEntity> {
public:
    TestContext() : Context(Info()) {
        // A primary index over the entities that have a Name: an id may have one holder only,
        // which the failure test uses to make the context refuse a component.
        AddEntityIndex(std::make_unique<Platform::Ecs::PrimaryEntityIndex<TestEntity, std::string>>(
            "Name", GetGroup(Platform::Ecs::Matcher::AllOf({Name})),
            [](TestEntity& e, IComponent* c) {
                // Without a component handed in, the key is read from the entity, which must then
                // still hold its Name.
                return static_cast<NameComponent*>(c != nullptr ? c : e.GetComponent(Name))->id;
            }));
    }
};

// An empty name leaves out the Name component, so such an entity takes no key in the index.
TestEntity* Make(TestContext& context, double amount, const std::string& name) {
    TestEntity* e = context.CreateEntity();
    // Name first: the map still lists components in index order.
    if (!name.empty()) {
        auto n = std::make_unique<NameComponent>();
        n->id = name;
        e->AddComponent(Name, std::move(n));
    }
    auto a = std::make_unique<AmountComponent>();
    a->amount = amount;
    a->history = std::make_shared<std::vector<int>>();
    e->AddComponent(Amount, std::move(a));
    return e;
}

TEST(EntitySerialization, MapsListComponentsInIndexOrderAsOneLevelCopies) {
    TestContext context;
    TestEntity* e = Make(context, 120, "gold");
    ComponentMap map = EntitySerializationExtensions::ToComponentMap(*e);
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"Amount", "Name"}));
    // Amount is a double, so the dump shows 120.0 and not 120.
    EXPECT_EQ(EntitySerializationExtensions::ToJson(Info(), map).dump(), R"({"Amount":{"amount":120.0},"Name":{"id":"gold"}})");

    auto& copy = static_cast<AmountComponent&>(*map.At("Amount"));
    EXPECT_NE(&copy, e->GetComponent(Amount));
    copy.history->push_back(5);  // shared with the live component
    EXPECT_EQ(e->GetComponentAs<AmountComponent>(Amount).history->size(), 1u);
    copy.amount = 1;  // the copy itself is separate
    EXPECT_EQ(e->GetComponentAs<AmountComponent>(Amount).amount, 120);
}

TEST(EntitySerialization, FilterAndListOrder) {
    TestContext context;
    TestEntity* first = Make(context, 1, "a");
    TestEntity* nameless = context.CreateEntity();
    nameless->AddComponent(Mark, std::make_unique<MarkComponent>());
    TestEntity* second = Make(context, 2, "b");

    // The filter goes by component type, not by name.
    ComponentTypes onlyAmount{typeid(AmountComponent)};
    EXPECT_EQ(EntitySerializationExtensions::ToComponentMap(*first, onlyAmount).Keys(), std::vector<std::string>{"Amount"});
    // This entity has only a Mark, so nothing passes the filter and the map is empty.
    EXPECT_TRUE(EntitySerializationExtensions::ToComponentMap(*nameless, onlyAmount).Empty());

    // Creation order, whatever the order given; empty maps left out.
    auto list = EntitySerializationExtensions::ToComponentMapList(std::vector<TestEntity*>{second, nameless, first},
                                                                 onlyAmount);
    // Three entities go in and two maps come out. The amounts 1 and 2 below show that the first
    // created leads, although it was passed last.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(static_cast<AmountComponent&>(*list[0].At("Amount")).amount, 1);
    EXPECT_EQ(static_cast<AmountComponent&>(*list[1].At("Amount")).amount, 2);
    // A group is accepted as well as a vector. The nameless entity has no Amount and so is not
    // part of it.
    auto all = EntitySerializationExtensions::ToComponentMapList(context.GetGroup(Platform::Ecs::Matcher::AllOf({Amount})));
    EXPECT_EQ(all.size(), 2u);
}

TEST(EntitySerialization, ComponentIndexByExactName) {
    TestContext context;
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(context, "Name"), Name);
    // Case matters, and a name that differs only in case gives -1 like an unknown one.
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(context, "name"), -1);
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(context, "Nothing"), -1);
}

TEST(EntitySerialization, DeserializeSkipsUnknownNamesAndKeepsDefaults) {
    TestContext context;
    auto* e = EntitySerializationExtensions::DeserializeEntity(
        context, Json::parse(R"({"Unknown":{"x":1},"name":{"id":"case"},"Amount":{},"Mark":{}})"));
    // Both "Unknown" and the lower-case "name" are skipped without an error, leaving the two
    // components whose names match exactly.
    EXPECT_EQ(e->GetComponentIndices(), (std::vector<int>{Amount, Mark}));
    EXPECT_EQ(e->GetComponentAs<AmountComponent>(Amount).amount, 0);
    // A JSON null gives no component at all, unlike the empty object above, which gives one with
    // defaults.
    EXPECT_EQ(EntitySerializationExtensions::DeserializeComponent(context, Amount, Json(nullptr)), nullptr);

    auto group = EntitySerializationExtensions::DeserializeGroup(
        context, Json::parse(R"([{"Name":{"id":"x"}},{},{"Name":{"id":"y"}}])"));
    // The empty object in the middle still makes an entity, so results match the array position by
    // position.
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[0]->GetComponentAs<NameComponent>(Name).id, "x");
    EXPECT_EQ(group[1]->componentCount(), 0);
    EXPECT_EQ(group[2]->GetComponentAs<NameComponent>(Name).id, "y");
}

TEST(EntitySerialization, AFailurePartWayLeavesNoEntityBehind) {
    TestContext context;
    // A member that does not fit its component, after one that does.
    EXPECT_THROW(EntitySerializationExtensions::DeserializeEntity(
                     context, Json::parse(R"({"Name":{"id":"gold"},"Amount":{"amount":"lots"}})")),
                 Platform::FormatException);
    // One of the two components was fine, yet the entity begun for them must be gone.
    EXPECT_EQ(context.count(), 0);

    // A component the context refuses (a second holder of a primary key).
    Make(context, 1, "gold");
    // The JSON itself is well formed, but "gold" already belongs to the entity made above, so the
    // index refuses the second holder. The count of 1 afterwards is that earlier entity alone.
    EXPECT_THROW(EntitySerializationExtensions::DeserializeEntity(
                     context, Json::parse(R"({"Amount":{"amount":2},"Name":{"id":"gold"}})")),
                 Platform::Ecs::EntityIndexException);
    EXPECT_EQ(context.count(), 1);

    // The outer shape matters too: an entity must be an object and a group an array. Neither
    // failure leaves an entity in the context.
    EXPECT_THROW(EntitySerializationExtensions::DeserializeEntity(context, Json::parse("[1]")), Platform::FormatException);
    EXPECT_THROW(EntitySerializationExtensions::DeserializeGroup(context, Json::parse("{}")), Platform::FormatException);
    EXPECT_EQ(context.count(), 1);
}

}  // namespace
