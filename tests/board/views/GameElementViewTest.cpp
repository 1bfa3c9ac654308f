// Views of Game entities: the view system attaches a pooled element view, which mirrors the
// entity's transform values and goes back to the pool with the entity.
#include "board/views/GameElementViewController.h"

#include <gtest/gtest.h>

#include "board/systems/ViewSystem.h"
#include "board/views/ViewServiceWithPool.h"
#include "framework/pools/GameObjectPool.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"
#include "world/cleanup/GameCleanupSystems.h"
#include "world/contexts/Contexts.h"
#include "world/events/GameEventSystems.h"

namespace {

constexpr const char* Path = "Prefabs/Test/Element";

// Runs the view system with a real pool and a prefab built in code, so no asset is needed and the
// element's only behaviour is the controller under test.
class GameElementViewTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Prefab::Register(Path, [](Platform::Transform* parent) {
            auto* go = Platform::GameObject::Create("Element", parent);
            go->AddComponent<GameElementViewController>();
            return go;
        });
        views.pool = &Zelt::Framework::Utils::GameObjectPool::Instance();
        // Views are attached before the events of the same frame go out, and the cleanup comes
        // last to remove what was flagged for destruction.
        loop.Add(std::make_unique<ViewSystem>(contexts, &views))
            .Add(std::make_unique<GameEventSystems>(contexts))
            .Add(std::make_unique<GameCleanupSystems>(contexts));
        loop.Initialize();
    }
    void Frame() {
        loop.Execute();
        loop.Cleanup();
    }
    // Gives null for an entity without a view or with a controller of another type. It also hands
    // the view this fixture's service, so call it before a frame that gives the view back.
    GameElementViewController* ViewOf(GameEntity* e) {
        if (!e->hasView()) return nullptr;
        auto* view = dynamic_cast<GameElementViewController*>(e->view()->controller);
        if (view) view->viewService = &views;
        return view;
    }

    // The loop holds pointers to the contexts and the view service. Declared last, it is destroyed
    // before them.
    Contexts contexts;
    ViewServiceWithPool views;
    Platform::Ecs::Feature loop{"Loop"};
};

TEST_F(GameElementViewTest, TheViewShowsTheEntitysValuesAtOnceAndFollowsThem) {
    GameEntity* e = contexts.game->CreateEntity();
    e->AddPosition({1, 2, 0});
    e->AddScale({2, 2, 2});
    e->AddRotation({0, 0, 90});
    // Added after the three values, so they were set before a view existed to listen. The first
    // frame has to read them from the entity.
    e->AddPrefab(Path);
    Frame();
    GameElementViewController* view = ViewOf(e);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->transform()->localPosition(), Platform::float3(1, 2, 0)) << "before any event";
    EXPECT_EQ(view->transform()->localScale(), Platform::float3(2, 2, 2));
    EXPECT_NEAR(view->transform()->localEulerAngles().z, 90, 1e-3);

    // From here on the view follows through events: one replacement and one frame move it.
    e->ReplacePosition({5, 6, 0});
    Frame();
    EXPECT_EQ(view->transform()->localPosition(), Platform::float3(5, 6, 0));
}

TEST_F(GameElementViewTest, DroppingOrDestroyingGivesTheViewBack) {
    // Both ways of losing a view must end alike. The second round runs with the pool already
    // holding the first round's view.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "view dropped");
        GameEntity* e = contexts.game->CreateEntity();
        e->AddPrefab(Path);
        Frame();
        GameElementViewController* view = ViewOf(e);
        ASSERT_NE(view, nullptr);
        destroy ? e->isDestroyed(true) : e->isDestroyView(true);
        Frame();
        EXPECT_FALSE(view->gameObject()->activeSelf()) << "pooled";
        // The link is cut on return, so a pooled view keeps no pointer to an entity that may be
        // gone.
        EXPECT_EQ(view->entity, nullptr);
        // Only a dropped view leaves an entity to ask. In the other round the entity itself was
        // destroyed, so its pointer isn't used again.
        if (!destroy) {
            EXPECT_FALSE(e->hasView());
            EXPECT_FALSE(e->hasPositionListener()) << "the listener components went with the last listener";
            EXPECT_FALSE(e->hasDestroyedListener());
        }
    }
}

}  // namespace
