// Context UIs placed over their owners by the cleanup step: shown on screen, pooled off it and
// when the owner or the context UI goes.
#include "board/systems/ContextUISystem.h"

#include <gtest/gtest.h>

#include "board/contextui/ContextUIExtensions.h"
#include "board/contextui/ContextUIObject.h"
#include "framework/pools/GameObjectPool.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "world/cleanup/GameCleanupSystems.h"
#include "world/contexts/Contexts.h"

namespace {

constexpr const char* Path = "Prefabs/Test/ContextUI";
constexpr const char* Counting = "Prefabs/Test/CountingContextUI";

// Global, since the counted object is built inside a prefab factory and the test holds no pointer
// to it. SetUp does not reset it, so a test zeroes it before the part it measures.
int g_placements = 0;
class CountingContextUI : public ContextUIObject {
public:
    void RePosition(Platform::float2 viewportPoint) override {
        ++g_placements;
        ContextUIObject::RePosition(viewportPoint);
    }
};
constexpr const char* Bare = "Prefabs/Test/NoContextUI";

// Nothing is placed until a test calls Frame: AddContextUI gives back the UI's entity, and the
// view that ViewOf reads appears on it after the cleanup step. Prefabs are built by the lambdas
// registered in SetUp, and the system gets its camera and parent before Initialize runs.
class ContextUISystemTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A square screen gives the camera an aspect of 1, so an orthographic size of 5 spans ten
        // units across as well as up.
        Platform::Screen::SetSize(1000, 1000);
        Platform::Prefab::Register(Path, [](Platform::Transform* parent) {
            auto* go = Platform::GameObject::Create("ContextUI", parent);
            go->AddComponent<Platform::Ui::RectTransform>()->sizeDelta({100, 100});
            go->AddComponent<ContextUIObject>();
            return go;
        });
        Platform::Prefab::Register(Counting, [](Platform::Transform* parent) {
            auto* go = Platform::GameObject::Create("Counting", parent);
            go->AddComponent<Platform::Ui::RectTransform>();
            go->AddComponent<CountingContextUI>();
            return go;
        });
        Platform::Prefab::Register(Bare, [](Platform::Transform* parent) {
            return Platform::GameObject::Create("Bare", parent);
        });
        // A camera whose view is 10 x 10 world units around the origin: viewport x = (x + 5) / 10.
        camera = Spawn<Platform::Camera>("UICamera");
        camera->orthographicSize(5);
        camera->transform()->position({0, 0, -10});
        auto* parent = Platform::GameObject::Create("Layer");
        parent->AddComponent<Platform::Ui::RectTransform>()->sizeDelta({1000, 1000});
        system.camera = camera;
        system.contextUIParent = parent->transform();
        system.Initialize();
    }
    // The UI system runs ahead of the general cleanup, so it meets the changes and destroy flags a
    // test has set before the other systems handle them.
    void Frame() {
        system.Cleanup();
        cleanup.Cleanup();
    }
    // The count is taken after the entity is created and so includes it: the first entity of an
    // empty context becomes owner1.
    GameEntity* Owner(float x) {
        GameEntity* e = contexts.game->CreateEntity();
        e->AddUniqueId("owner" + std::to_string(contexts.game->count()));
        e->AddPosition({x, 0, 0});
        return e;
    }
    static ContextUIObject* ViewOf(GameEntity* ui) {
        return ui->hasActiveContextUIView() ? ui->activeContextUIView()->view : nullptr;
    }

    // Must stay above the two systems: members are built in declaration order, and both take this
    // reference in their constructors.
    Contexts contexts;
    ContextUISystem system{contexts};
    GameCleanupSystems cleanup{contexts};
    Platform::Camera* camera = nullptr;
};

TEST_F(ContextUISystemTest, ShownWithinTheMarginAndPooledBeyondIt) {
    GameEntity* owner = Owner(0);
    GameEntity* ui = ContextUIExtensions::AddContextUI(*owner, Path);
    Frame();
    ContextUIObject* view = ViewOf(ui);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->gameEntity, owner);

    owner->ReplacePosition({5.5f, 0, 0});  // viewport x 1.05
    Frame();
    // The same pointer means the view was kept, not pooled and taken out again. 1.05 lies past the
    // screen edge at 1 but within the margin.
    ASSERT_EQ(ViewOf(ui), view);
    EXPECT_FLOAT_EQ(ui->onScreen()->viewportPosition.x, 1.05f);

    owner->ReplacePosition({6, 0, 0});  // viewport x 1.1
    Frame();
    EXPECT_FALSE(ui->hasOnScreen());
    EXPECT_EQ(ViewOf(ui), nullptr);
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "back in the pool";

    // A camera move updates every owner.
    camera->transform()->position({1, 0, -10});
    contexts.game->CreateEntity()->AddCamera(nullptr);
    // The owner itself does not move in this frame. With the camera at x = 1 it lies at (6 - 1 +
    // 5) / 10 = 1.0, inside the margin again.
    contexts.game->cameraEntity()->AddPosition({1, 0, -10});
    Frame();
    EXPECT_NE(ViewOf(ui), nullptr);
}

TEST_F(ContextUISystemTest, ACameraAndAnOwnerMovingInOneFrameUpdateTheOwnerOnce) {
    GameEntity* cameraEntity = contexts.game->CreateEntity();
    cameraEntity->AddCamera(nullptr);
    cameraEntity->AddPosition({0, 0, -10});
    GameEntity* owner = Owner(0);
    ContextUIExtensions::AddContextUI(*owner, Counting);
    Frame();
    // The first placement is not of interest; from here one frame holds two reasons to place the
    // same UI, and the count must rise by 1, not 2.
    g_placements = 0;
    owner->ReplacePosition({1, 0, 0});
    cameraEntity->ReplacePosition({0.5f, 0, -10});
    Frame();
    EXPECT_EQ(g_placements, 1);
}

TEST_F(ContextUISystemTest, AGoneOwnerTakesAllItsContextUIsLastFirst) {
    GameEntity* owner = Owner(0);
    GameEntity* first = ContextUIExtensions::AddContextUI(*owner, Path);
    GameEntity* second = ContextUIExtensions::AddContextUI(*owner, Path);
    Frame();
    ContextUIObject* firstView = ViewOf(first);
    ContextUIObject* secondView = ViewOf(second);
    ASSERT_TRUE(firstView && secondView);

    // Acts at once: the flags are checked with no Frame in between.
    ContextUIExtensions::RemoveContextUI(*owner, Path);
    EXPECT_TRUE(second->isDestroyed()) << "the later of two of one template goes first";
    EXPECT_FALSE(first->isDestroyed());
    EXPECT_TRUE(ContextUIExtensions::HasContextUI(*owner, Path));

    // This third UI has no view yet when its owner is flagged, so the next Frame meets placed and
    // unplaced entries together.
    ContextUIExtensions::AddContextUI(*owner, Path);
    owner->isDestroyed(true);
    Frame();
    EXPECT_FALSE(firstView->gameObject()->activeSelf());
    EXPECT_FALSE(secondView->gameObject()->activeSelf()) << "pooled in the same frame";
}

TEST_F(ContextUISystemTest, BrokenEntriesAreSkippedWithAClearLine) {
    GameEntity* owner = Owner(0);
    GameEntity* gone = ContextUIExtensions::AddContextUI(*owner, Path);
    gone->Destroy();  // its entry stays in the owner's list
    // Both broken entries stand ahead of the good one, so its view proves that the loop goes on
    // past them.
    GameEntity* bare = ContextUIExtensions::AddContextUI(*owner, Bare);
    GameEntity* good = ContextUIExtensions::AddContextUI(*owner, Path);
    Frame();
    EXPECT_TRUE(HasLog("has no ContextUIObject", Platform::LogType::Error));
    EXPECT_FALSE(bare->hasActiveContextUIView());
    EXPECT_NE(ViewOf(good), nullptr) << "later entries are still placed";
    EXPECT_EQ(Zelt::Framework::Utils::GameObjectPool::Instance().CountInactive(Platform::Prefab::Find(Bare)), 1u)
        << "the instance without the behaviour went back to its pool";
}

}  // namespace
