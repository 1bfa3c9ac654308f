// A small hand-written context for the runtime's tests: three data components and a flag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/Context.h"
#include "platform/ecs/ContextInfo.h"
#include "platform/json/JsonObject.h"

namespace EcsTest {

using namespace Platform::Ecs;

// Has no text form of its own, so an entity's text shows just the name Position for it.
struct PositionComponent : IComponent {
    int x = 0;
};
struct NameComponent : IComponent {
    std::string value;
    std::string ToString() const override { return "Name=" + value; }
};
// The vector is held through a shared pointer, so copying the component copies the handle and not
// the strings.
struct TagsComponent : IComponent {
    std::shared_ptr<std::vector<std::string>> tags;
};
// Carries no data, which is what lets many entities point to one instance.
struct FlagComponent : IComponent {};

namespace Index {
// These are positions in the list that TestContextInfo builds, here in alphabetical order. Adding
// a component means changing both places together, or values land under the wrong type.
constexpr int Flag = 0, Name = 1, Position = 2, Tags = 3;
}

const ContextInfo& TestContextInfo();

struct TestEntity : Entity {
    static FlagComponent flagComponent;

    // CreateComponent may hand back a recycled instance that still holds an old value, so x must
    // be set. It is set before AddComponent because groups and indices react during that call and
    // read it.
    void AddPosition(int x) {
        auto* c = CreateComponent<PositionComponent>(Index::Position);
        c->x = x;
        AddComponent(Index::Position, c);
    }
    // Fills another instance instead of writing to the current one, so that listeners can still
    // see the old value next to the new.
    void ReplacePosition(int x) {
        auto* c = CreateComponent<PositionComponent>(Index::Position);
        c->x = x;
        ReplaceComponent(Index::Position, c);
    }
    // The reference is good until the next replace or removal, after which the instance goes to
    // the pool and may be filled for another entity.
    PositionComponent& position() const { return GetComponentAs<PositionComponent>(Index::Position); }
    bool hasPosition() const { return HasComponent(Index::Position); }

    void AddName(std::string v) {
        auto* c = CreateComponent<NameComponent>(Index::Name);
        c->value = std::move(v);
        AddComponent(Index::Name, c);
    }
    void ReplaceName(std::string v) {
        auto* c = CreateComponent<NameComponent>(Index::Name);
        c->value = std::move(v);
        ReplaceComponent(Index::Name, c);
    }
    void AddTags(std::vector<std::string> v) {
        auto* c = CreateComponent<TagsComponent>(Index::Tags);
        c->tags = std::make_shared<std::vector<std::string>>(std::move(v));
        AddComponent(Index::Tags, c);
    }

    bool isFlag() const { return HasComponent(Index::Flag); }
    void isFlag(bool v) {
        // Setting the present state again must do nothing: a second add or a removal of an absent
        // component would throw.
        if (v == isFlag()) return;
        if (v) {
            // Pop gives null when the pool is empty, and then the shared static instance is used,
            // so no flag object is allocated here.
            IComponent* pooled = GetComponentPool(Index::Flag).Pop();
            AddComponent(Index::Flag, pooled != nullptr ? pooled : &flagComponent);
        } else {
            RemoveComponent(Index::Flag);
        }
    }
};

struct TestContext : Context<TestEntity> {
    TestContext() : Context(TestContextInfo()) {}
};

inline Matcher PositionMatcher() {
    Matcher m = Matcher::AllOf({Index::Position});
    // The matcher is built from an index alone; the names are added from the context's
    // information.
    m.componentNames = TestContextInfo().componentNames;
    return m;
}
inline Matcher NameMatcher() {
    Matcher m = Matcher::AllOf({Index::Name});
    m.componentNames = TestContextInfo().componentNames;
    return m;
}

}  // namespace EcsTest
