#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class Transforms : public TestSupport::EngineFixture {};

void ExpectNear(const float3& a, const float3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, WorldPositionComposesScaleRotationAndTranslation) {
    auto* parent = GameObject::Create("p")->transform();
    parent->localPosition({10, 0, 0});
    parent->localEulerAngles({0, 0, 90});
    parent->localScale({2, 2, 1});
    auto* child = GameObject::Create("c", parent)->transform();
    child->localPosition({1, 0, 0});
    ExpectNear(child->position(), {10, 2, 0});
    ExpectNear(child->eulerAngles(), {0, 0, 90});
    ExpectNear(child->lossyScale(), {2, 2, 1});
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});
    child->position({10, 4, 0});
    ExpectNear(child->localPosition(), {2, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldValuesOrLocalValues) {
    auto* parent = GameObject::Create("p")->transform();
    parent->localPosition({5, 5, 0});
    parent->localEulerAngles({0, 0, 30});
    parent->localScale({2, 2, 2});
    auto* a = GameObject::Create("a")->transform();
    a->localPosition({1, 1, 0});
    a->localEulerAngles({0, 0, 45});
    a->SetParent(parent);
    ExpectNear(a->position(), {1, 1, 0});
    ExpectNear(a->eulerAngles(), {0, 0, 45});
    ExpectNear(a->localEulerAngles(), {0, 0, 15});
    ExpectNear(a->lossyScale(), {1, 1, 1});
    auto* b = GameObject::Create("b")->transform();
    b->localPosition({1, 1, 0});
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {1, 1, 0});
    a->SetParent(nullptr);
    ExpectNear(a->position(), {1, 1, 0});
}

TEST_F(Transforms, ChildrenKeepTheirOrder) {
    auto* root = GameObject::Create("root")->transform();
    auto* a = GameObject::Create("a", root)->transform();
    auto* b = GameObject::Create("b", root)->transform();
    auto* c = GameObject::Create("c", root)->transform();
    c->SetAsFirstSibling();
    EXPECT_EQ(root->children(), (std::vector<Transform*>{c, a, b}));
    a->SetSiblingIndex(99);
    EXPECT_EQ(root->children(), (std::vector<Transform*>{c, b, a}));
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_THROW(root->GetChild(3), IndexOutOfRangeException);
    EXPECT_EQ(root->Find("b"), b);
}

TEST_F(Transforms, ParentingUnderItselfOrADescendantIsRefused) {
    auto* root = GameObject::Create("root")->transform();
    auto* child = GameObject::Create("child", root)->transform();
    EXPECT_THROW(root->SetParent(child), InvalidOperationException);
    EXPECT_THROW(root->SetParent(root), InvalidOperationException);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(child->parent(), root);
}

TEST_F(Transforms, FullRotationsRoundTripThroughTheWorld) {
    auto* parent = GameObject::Create("p")->transform();
    parent->localEulerAngles({30, 40, 50});
    auto* child = GameObject::Create("c", parent)->transform();
    child->eulerAngles({10, 20, 30});
    ExpectNear(child->eulerAngles(), {10, 20, 30});
    const float3 dir = child->TransformDirection({1, 0, 0});
    EXPECT_NEAR(dir.magnitude(), 1.f, 1e-5f);
}

TEST_F(Transforms, CachedWorldValuesFollowEveryChangeUpTheChain) {
    auto* grand = GameObject::Create("g")->transform();
    auto* parent = GameObject::Create("p", grand)->transform();
    auto* child = GameObject::Create("c", parent)->transform();
    child->localPosition({1, 0, 0});
    ExpectNear(child->position(), {1, 0, 0});  // now cached
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"grandparent moved", [&] { grand->localPosition({0, 5, 0}); }},
        {"parent rotated", [&] { parent->localEulerAngles({0, 0, 90}); }},
        {"grandparent scaled", [&] { grand->localScale({2, 2, 1}); }},
        {"parent set by world position", [&] { parent->position({3, 3, 0}); }},
        {"reparented keeping local values", [&] { child->SetParent(grand, false); }},
        {"new parent destroyed under it", [&] {
             auto* other = GameObject::Create("o")->transform();
             other->localPosition({-4, 0, 0});
             child->SetParent(other, false);
             ExpectNear(child->position(), {-3, 0, 0});
             child->SetParent(nullptr, true);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const float3 before = child->position();
        change();
        // What a transform without a cache computes: the parents' local values folded in.
        float3 expected = child->localPosition();
        for (const Transform* t = child->parent(); t; t = t->parent()) {
            auto* probe = GameObject::Create("probe")->transform();
            probe->localPosition(t->localPosition());
            probe->localEulerAngles(t->localEulerAngles());
            probe->localScale(t->localScale());
            expected = probe->TransformPoint(expected);
            Object::DestroyImmediate(probe->gameObject());
        }
        ExpectNear(child->position(), expected);
        EXPECT_NE(before.x + before.y * 1000, expected.x + expected.y * 1000) << "the change moved the child";
    }
}

// Each transform keeps its own rotation and scale product until one of its values changes.
TEST_F(Transforms, PointsFollowTheTransformsOwnRotationAndScale) {
    auto* t = GameObject::Create("t")->transform();
    ExpectNear(t->TransformPoint({1, 0, 0}), {1, 0, 0});
    t->localEulerAngles({0, 0, 90});
    ExpectNear(t->TransformPoint({1, 0, 0}), {0, 1, 0});
    t->localScale({3, 3, 1});
    ExpectNear(t->TransformPoint({1, 0, 0}), {0, 3, 0});
    t->localPosition({1, 1, 0});  // the cached product is still right
    ExpectNear(t->TransformPoint({1, 0, 0}), {1, 4, 0});
    t->SetParent(GameObject::Create("p")->transform(), true);
    t->localEulerAngles({0, 0, 0});
    ExpectNear(t->TransformPoint({1, 0, 0}), {4, 1, 0});
}

TEST_F(Transforms, VersionChangesWithAnyChangeUpTheChain) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    auto* child = GameObject::Create("c", a)->transform();
    unsigned v = child->version();
    a->localPosition({1, 0, 0});
    EXPECT_NE(child->version(), v);
    v = child->version();
    child->SetParent(b, false);
    EXPECT_NE(child->version(), v);
    v = child->version();
    a->localScale({2, 2, 2});  // no longer an ancestor
    EXPECT_EQ(child->version(), v);
}

}  // namespace
