/*
 * Places colliders in a scene and asks which of them a point or circle touches, without stepping a
 * frame. Changes to transforms, shapes and active state must therefore show in the very next
 * query.
 */
#include "platform/engine/Physics2D.h"

#include <gtest/gtest.h>

#include "platform/engine/Collider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class Physics : public TestSupport::EngineFixture {
protected:
    // Position and scale are set before the collider is added.
    template <typename T>
    T* At(const char* name, float3 position, float scale = 1.f) {
        auto* go = GameObject::Create(name);
        go->transform()->position(position);
        go->transform()->localScale({scale, scale, 1});
        return go->AddComponent<T>();
    }
};

TEST_F(Physics, CircleQueryFindsOverlappingShapesInCreationOrder) {
    auto* box = At<BoxCollider2D>("box", {0, 0, 0});
    auto* circle = At<CircleCollider2D>("circle", {2, 0, 0});
    auto* far = At<CircleCollider2D>("far", {10, 10, 0});
    // The query spans x from 0.4 to 1.6. The box ends at 0.5 and the circle begins at 1.5, so it
    // overlaps each by 0.1.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1, 0}, 0.6f), (std::vector<Collider2D*>{box, circle}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), nullptr);
    far->transform()->localScale({30, 30, 1});  // radius 15
    // The enlarged circle also covers this point, about 14.1 from its centre, but the box was
    // created earlier and wins.
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), box);
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.f, 2.f}, 0.1f), (std::vector<Collider2D*>{far}));
}

TEST_F(Physics, NonAllocFillsAtMostTheBuffer) {
    for (int i = 0; i < 5; ++i) At<CircleCollider2D>("c", {0, 0, 0});
    std::vector<Collider2D*> buffer(3);
    // Five colliders match; the result is the number written, not the number found.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 1, buffer), 3);
}

TEST_F(Physics, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    auto* a = At<CircleCollider2D>("a", {0, 0, 0});
    auto* b = At<CircleCollider2D>("b", {0, 0, 0});
    auto* c = At<CircleCollider2D>("c", {0, 0, 0});
    a->enabled(false);
    b->gameObject()->SetActive(false);
    // Destruction is still pending here, yet the collider is already left out.
    Object::Destroy(c->gameObject());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1).empty());
}

TEST_F(Physics, BoxesFollowRotationAndOffset) {
    auto* box = At<BoxCollider2D>("long", {0, 0, 0});
    box->size = {4, 0.2f};
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), box);
    box->transform()->localEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.5f}), box);
    box->offset = {1, 0};  // in local space: now up
    // Rotated by 90 degrees, the offset moves the centre to y = 1, so the box reaches from -1 to
    // 3.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2.9f}), box);
}

}  // namespace
