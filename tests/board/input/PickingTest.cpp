// Picking under a world point: linked entities through their views' colliders, and board views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/controllers/InputUtils.h"
#include "board/entityview/ViewController.h"
#include "board/input/InputExtensions.h"
#include "board/views/ViewControllerBasic.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Collider2D.h"
#include "tests/support/EngineFixture.h"
#include "world/contexts/Contexts.h"

namespace {

// Covers two separate lookups by world point: InputExtensions goes from a collider to the entity
// linked to its view, and InputUtils goes from a collider to a board view component of a given
// class. The fixture builds one kind of target for each, Linked for the first and View for the
// second. The two empty view classes exist so that a hit can be of the right class or of the wrong
// one.
class TileView : public ViewControllerBasic {};
class OtherView : public ViewControllerBasic {};

class PickingTest : public TestSupport::EngineFixture {
protected:
    // An entity whose view's child carries the collider (the link is found on an ancestor).
    GameEntity* Linked(const std::string& name, Platform::float2 at) {
        GameEntity* e = contexts.game->CreateEntity();
        e->AddUniqueId(name);
        auto* view = Platform::GameObject::Create(name);
        view->transform()->position({at.x, at.y, 0});
        view->AddComponent<ViewController>()->Link(e, contexts.game.get());
        // The collider sits on a child while the link sits on its parent, so a lookup confined to
        // the hit object would find nothing.
        Platform::GameObject::Create("Shape", view->transform())->AddComponent<Platform::CircleCollider2D>()->radius = 0.5f;
        return e;
    }
    template <typename T>
    T* View(Platform::float2 at) {
        auto* go = Platform::GameObject::Create("Board view");
        go->transform()->position({at.x, at.y, 0});
        go->AddComponent<Platform::BoxCollider2D>();
        return go->AddComponent<T>();
    }
    Contexts contexts;
};

TEST_F(PickingTest, LinkedEntitiesInHitOrderFilteredByTheCondition) {
    // The two circles of radius 0.5 are 0.2 apart, so a probe at x = 0.1 lies inside both and the
    // result depends on order and condition alone.
    GameEntity* a = Linked("a", {0, 0});
    GameEntity* b = Linked("b", {0.2f, 0});
    // This collider is hit as well, but it leads to no entity, so it must not show up in the
    // results.
    Platform::GameObject::Create("Unlinked")->AddComponent<Platform::CircleCollider2D>();
    Linked("far", {5, 5});
    auto notA = [a](GameEntity& e) { return &e != a; };
    EXPECT_EQ(InputExtensions::GetObject<GameEntity>({0.1f, 0, 0}, nullptr, 0.01f), a);
    EXPECT_EQ(InputExtensions::GetObject<GameEntity>({0.1f, 0, 0}, notA, 0.01f), b);
    EXPECT_EQ(InputExtensions::GetObjects<GameEntity>({0.1f, 0, 0}, nullptr, 0.01f), (std::vector<GameEntity*>{a, b}));
    // Asking for a particular target returns it although a comes first in hit order.
    EXPECT_EQ(InputExtensions::GetTargetObject<GameEntity>({0.1f, 0, 0}, b, 0, nullptr, 0.01f), b);
    EXPECT_EQ(InputExtensions::GetTargetObject<GameEntity>({0.1f, 0, 0}, b, 0, notA, 0.01f), b);
    // (3, 3) is outside all the circles. The target is only returned when it is really under the
    // point.
    EXPECT_EQ(InputExtensions::GetTargetObject<GameEntity>({3, 3, 0}, b, 0, nullptr, 0.01f), nullptr);
    EXPECT_EQ(InputExtensions::GetObject<GameEntity>({3, 3, 0}, nullptr, 0.01f), nullptr);
}

TEST_F(PickingTest, AFullBufferWarnsOnlyForTheListAndKeepsTheFirstHits) {
    // All the circles share one spot, so a single probe overlaps five more colliders than the
    // buffer holds.
    for (int i = 0; i < InputExtensions::BufferSize + 5; ++i) Linked("e" + std::to_string(i), {0, 0});
    EXPECT_NE(InputExtensions::GetObject<GameEntity>({0, 0, 0}, nullptr, 0.01f), nullptr);
    // Checked before GetObjects runs, because that call logs the very warning that must be absent
    // here.
    EXPECT_FALSE(HasLog("OverlapCircle exceeded buffer size.", Platform::LogType::Warning));
    EXPECT_EQ(InputExtensions::GetObjects<GameEntity>({0, 0, 0}, nullptr, 0.01f).size(),
              static_cast<std::size_t>(InputExtensions::BufferSize));
    EXPECT_TRUE(HasLog("OverlapCircle exceeded buffer size.", Platform::LogType::Warning));
}

TEST_F(PickingTest, BoardViewsByClassWithACastErrorForAnotherClass) {
    TileView* tile = View<TileView>({0, 0});
    View<OtherView>({4, 0});
    EXPECT_EQ(InputUtils::GetObject<TileView>({0, 0, 0}, nullptr, 0.01f), tile);
    // The view is hit, but the condition turns it down, and the result is null just as for a miss.
    EXPECT_EQ(InputUtils::GetObject<TileView>({0, 0, 0}, [](TileView&) { return false; }, 0.01f), nullptr);
    EXPECT_EQ(InputUtils::GetObject<TileView>({2, 0, 0}, nullptr, 0.01f), nullptr);
    // A view of another class under the point is not skipped like a miss: the lookup throws.
    EXPECT_THROW(InputUtils::GetObject<TileView>({4, 0, 0}, nullptr, 0.01f), Platform::InvalidCastException);
}

}  // namespace
