/*
 * Checks the transform hierarchy: conversion between local and world values, parenting, sibling
 * order and the change tracking behind cached values. Most tests build a small chain of objects,
 * change one of them and compare world values worked out by hand. The caching test instead
 * recomputes the expected values level by level from the ancestors' local ones. The last two tests
 * watch the version and stamp numbers, which tell callers whether anything relevant has changed.
 */
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class Transforms : public TestSupport::EngineFixture {};

struct Plain : Behaviour {};

// Compares numbers component by component. Angles get no wrapping, so 0 and 360 count as
// different.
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
    // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (10, 2, 0). Another order would give a different point.
    ExpectNear(child->position(), {10, 2, 0});
    ExpectNear(child->eulerAngles(), {0, 0, 90});
    ExpectNear(child->lossyScale(), {2, 2, 1});
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});
    // Setting a world position undoes those steps in reverse: less the parent's position it is (0,
    // 4, 0), turned back (4, 0, 0), halved (2, 0, 0).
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
    // By default the world values are kept and the local ones recomputed: 45 degrees in the world
    // under a parent turned by 30 leaves 15 locally.
    a->SetParent(parent);
    ExpectNear(a->position(), {1, 1, 0});
    ExpectNear(a->eulerAngles(), {0, 0, 45});
    ExpectNear(a->localEulerAngles(), {0, 0, 15});
    ExpectNear(a->lossyScale(), {1, 1, 1});
    auto* b = GameObject::Create("b")->transform();
    b->localPosition({1, 1, 0});
    // With false the local values stay as they are, so the object moves in the world.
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
    // An index past the end is clamped and puts the child last, whereas GetChild throws for one.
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
    // A cycle would make every walk up the parents endless. The refusal must come before any link
    // is changed, which the two checks at the end confirm.
    EXPECT_THROW(root->SetParent(child), InvalidOperationException);
    EXPECT_THROW(root->SetParent(root), InvalidOperationException);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(child->parent(), root);
}

TEST_F(Transforms, FullRotationsRoundTripThroughTheWorld) {
    auto* parent = GameObject::Create("p")->transform();
    parent->localEulerAngles({30, 40, 50});
    auto* child = GameObject::Create("c", parent)->transform();
    // Stored as a local rotation relative to the tilted parent, then combined with it again on
    // reading, so an error in either direction or in the multiplication order shows.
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
    // The changes run in this order on the same objects and build on each other. Before the last
    // one the child sits under grand with local position (1, 0, 0), which is why a parent at x =
    // -4 puts it at -3.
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
        // Reading the position also fills the cache, so a change that fails to invalidate it is
        // caught by the comparison below.
        const float3 before = child->position();
        (void)child->lossyScale();  // cached too
        change();
        // What a transform without a cache computes: the parents' local values folded in.
        float3 expected = child->localPosition();
        for (const Transform* t = child->parent(); t; t = t->parent()) {
            // A fresh object without a parent takes on one ancestor's local values, so
            // TransformPoint applies just that level. Going from the nearest parent outwards
            // builds up the world position without using the chain's own caches.
            auto* probe = GameObject::Create("probe")->transform();
            probe->localPosition(t->localPosition());
            probe->localEulerAngles(t->localEulerAngles());
            probe->localScale(t->localScale());
            expected = probe->TransformPoint(expected);
            Object::DestroyImmediate(probe->gameObject());
        }
        ExpectNear(child->position(), expected);
        float3 scale = child->localScale();
        for (const Transform* t = child->parent(); t; t = t->parent())
            scale = float3{scale.x * t->localScale().x, scale.y * t->localScale().y, scale.z * t->localScale().z};
        ExpectNear(child->lossyScale(), scale);
        // Folds x and y into one number so that a move along either shows: (1, 0) gives 1 and (1,
        // 5) gives 5001. A change that left the child in place would prove nothing about the
        // cache.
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
    // Position is added after the cached rotation and scale: (0, 3, 0) plus (1, 1, 0) is (1, 4,
    // 0).
    t->localPosition({1, 1, 0});  // the cached product is still right
    ExpectNear(t->TransformPoint({1, 0, 0}), {1, 4, 0});
    // The new parent is at the origin and unrotated, so the local values stay the same. Clearing
    // the rotation afterwards must still drop the old product: (3, 0, 0) plus (1, 1, 0) is (4, 1,
    // 0).
    t->SetParent(GameObject::Create("p")->transform(), true);
    t->localEulerAngles({0, 0, 0});
    ExpectNear(t->TransformPoint({1, 0, 0}), {4, 1, 0});
}

TEST_F(Transforms, VersionChangesWithAnyChangeUpTheChain) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    auto* child = GameObject::Create("c", a)->transform();
    // Versions are compared only for being equal or not; no order or step size is relied on.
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

// A subtree's stamp moves with whatever changes below it, a chain's with whatever changes above
// it; changes elsewhere leave both.
TEST_F(Transforms, SubtreeAndChainStampsFollowChangesBelowAndAbove) {
    struct Case {
        const char* name;
        std::function<void(Transform* grand, Transform* child, Transform* other)> change;
        bool below, above;  // whether the grandparent's subtree stamp, the child's chain stamp move
    };
    // The child's chain stamp follows positions, scales and parents, so switching the child off or
    // adding a component leaves it alone while the subtree stamp moves. Assigning an equal value
    // counts as no change for either.
    const Case cases[] = {
        {"child moved", [](Transform*, Transform* c, Transform*) { c->localPosition({1, 0, 0}); }, true, true},
        {"child switched off", [](Transform*, Transform* c, Transform*) { c->gameObject()->SetActive(false); }, true, false},
        {"component added below", [](Transform*, Transform* c, Transform*) { c->gameObject()->AddComponent<Plain>(); },
         true, false},
        {"child destroyed", [](Transform*, Transform* c, Transform*) { Object::DestroyImmediate(c->gameObject()); }, true,
         false},
        {"child taken away", [](Transform*, Transform* c, Transform* o) { c->SetParent(o, false); }, true, true},
        {"grandparent scaled", [](Transform* g, Transform*, Transform*) { g->localScale({2, 2, 1}); }, true, true},
        {"elsewhere", [](Transform*, Transform*, Transform* o) { o->localPosition({0, 3, 0}); }, false, false},
        {"set to what it was", [](Transform*, Transform* c, Transform*) { c->localPosition(c->localPosition()); }, false,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto* grand = GameObject::Create("g")->transform();
        auto* parent = GameObject::Create("p", grand)->transform();
        auto* child = GameObject::Create("c", parent)->transform();
        auto* other = GameObject::Create("o")->transform();
        // Both are read before the change, as a stamp has a meaning only in comparison with an
        // earlier one. In the case where the child is taken away, grand's stamp has to move
        // although the child is no longer below it.
        const std::uint64_t below = grand->subtreeStamp(), above = child->chainStamp();
        k.change(grand, child, other);
        EXPECT_EQ(grand->subtreeStamp() != below, k.below);
        // The chain stamp of a destroyed child is not read, so that case's second flag goes
        // unchecked.
        if (!child->IsDestroyed()) {
            EXPECT_EQ(child->chainStamp() != above, k.above);
        }
        Object::DestroyImmediate(grand->gameObject());
        // Also removes the child in the case that moved it here, out of reach of grand's
        // destruction.
        Object::DestroyImmediate(other->gameObject());
    }
}

}  // namespace
