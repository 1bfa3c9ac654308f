// Tap, drag and camera-drag input from scripted Input entities at 160 dpi (drag threshold 32 px),
// picking through views with colliders, and the screen / world conversions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/camera/CameraExtensions.h"
#include "board/entityview/ICameraController.h"
#include "board/entityview/ViewController.h"
#include "board/input/BlockedExtensions.h"
#include "board/input/CameraDraggingSystem.h"
#include "board/input/DragInputSystem.h"
#include "board/input/InputExtensions.h"
#include "board/input/TapInputSystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Screen.h"
#include "shell/services/ITimeService.h"
#include "tests/support/EngineFixture.h"
#include "world/cleanup/GameCleanupSystems.h"
#include "world/cleanup/InputCleanupSystems.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::float2;
using Platform::float3;

// Feeds scripted touches to the real input systems and reads the flags they leave on game
// entities. A test adds its systems with Build, calls Start once, then alternates Touch or Press
// with Frame, which steps the engine, executes the loop, copies the flags and cleans up. The
// camera entity set up by the fixture ties screen pixels to world units, at 192 px to a unit. The
// systems that need a frame time take it from this class, which reports a constant step of 1/60 s.
class FixedTime : public ITimeService {
public:
    float delta = 1.f / 60;
    Platform::DateTime Now() override { return {}; }
    float DeltaTime() override { return delta; }
};

// Hands the systems a real engine camera for their conversions. The moving and resizing calls do
// nothing, so the tests read the pan and the zoom from the camera entity's components instead.
class TestCamera : public ICameraController {
public:
    Platform::Camera* camera = nullptr;
    void Init() override {}
    void SetPosition(float3) override {}
    void SetSize(float) override {}
    Platform::Camera* Camera() const override { return camera; }
};

// The screen's centre (540, 960) is the world origin; 1920 px cover 10 world units.
class InputSystemsTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Screen::SetSize(1080, 1920);
        Platform::Screen::SetDpi(160);
        controller.camera = Spawn<Platform::Camera>("Camera");
        controller.camera->transform()->position({0, 0, -10});
        camera = contexts.game->CreateEntity();
        camera->AddCamera(&controller);
        camera->AddPosition({0, 0, -10});
        // Half the visible height in world units: 1920 px cover 2 x 5 = 10 units.
        camera->AddOrtographicSize(5);
    }
    template <typename T>
    T& Build(std::unique_ptr<T> system) {
        // The reference is taken before the move. The loop owns the system afterwards, and the
        // reference stays valid as long as the loop does.
        T& ref = *system;
        loop.Add(std::move(system));
        return ref;
    }
    void Start() {
        // The cleanup systems are added last and the loop is initialized here, so Start comes
        // after all the Build calls of a test.
        loop.Add(std::make_unique<GameCleanupSystems>(contexts)).Add(std::make_unique<InputCleanupSystems>(contexts));
        loop.Initialize();
    }
    // A tappable, draggable entity whose view covers the screen's centre.
    GameEntity* Piece(const std::string& uid) {
        GameEntity* e = contexts.game->CreateEntity();
        e->AddUniqueId(uid);
        e->isTappable(true);
        e->isDraggable(true);
        auto* object = Platform::GameObject::Create("View " + uid);
        object->AddComponent<Platform::BoxCollider2D>()->size = {2, 2};
        // The link is what leads from a collider that was hit back to this entity.
        object->AddComponent<ViewController>()->Link(e, contexts.game.get());
        return e;
    }
    void Touch(float2 at, char kind) {
        // Each phase of a touch is its own entity in the input context: D for down, M for a move,
        // U for up.
        InputEntity* e = contexts.input->CreateEntity();
        e->AddInputData(at, at);
        if (kind == 'D') e->isInputDown(true);
        if (kind == 'M') e->isInputUpdate(true);
        if (kind == 'U') e->isInputUp(true);
    }
    // Runs the systems on what was touched, then the cleanups (which drop Tapped and the like).
    struct Flags {
        bool tapped, doubleTapped, pickup, putDown;
    };
    Flags Frame(GameEntity* watched) {
        StepFrames(1);
        loop.Execute();
        // The flags are copied between Execute and Cleanup, since the cleanup takes them off the
        // entity.
        Flags f{watched->isTapped(), watched->isDoubleTapped(), watched->isPickup(), watched->hasPutDown()};
        loop.Cleanup();
        return f;
    }
    // Down, move and up are all queued for the same frame, so a whole tap or drag can play out in
    // a single Frame call. With release false the finger stays down for the frames that follow.
    void Press(float2 from, float2 to, bool release = true) {
        Touch(from, 'D');
        Touch(to, 'M');
        if (release) Touch(to, 'U');
    }

    // Declared before the loop, so it is destroyed after the systems that were built on it.
    Contexts contexts;
    FixedTime time;
    TestCamera controller;
    GameEntity* camera = nullptr;
    Platform::Ecs::Feature loop{"Loop"};
    static constexpr float2 Centre{540, 960};
};

TEST_F(InputSystemsTest, TheDragThresholdSeparatesTapsFromDrags) {
    Build(std::make_unique<TapInputSystem>(contexts, &time));
    Build(std::make_unique<DragInputSystem>(contexts));
    Start();
    GameEntity* piece = Piece("a");
    struct Case {
        float distance;
        bool tap, pickup;
    };
    // Both comparisons are strict: exactly 32 px is too far for a tap and not yet far enough for a
    // drag, so neither happens.
    for (const Case c : {Case{31, true, false}, Case{32, false, false}, Case{33, false, true}}) {
        SCOPED_TRACE(c.distance);
        Press(Centre, Centre + float2{c.distance, 0});
        const Flags f = Frame(piece);
        EXPECT_EQ(f.tapped, c.tap);
        EXPECT_EQ(f.pickup, c.pickup);
        EXPECT_EQ(f.putDown, c.pickup);
        EXPECT_FALSE(piece->hasDragging()) << "put down removes the drag";
        StepSeconds(1);  // no double taps between cases
        Frame(piece);
    }
}

TEST_F(InputSystemsTest, ThreeQuickTapsAndASlowOne) {
    Build(std::make_unique<TapInputSystem>(contexts, &time));
    Start();
    GameEntity* piece = Piece("a");
    std::string seen;
    for (int i = 0; i < 3; ++i) {
        Press(Centre, Centre);
        const Flags f = Frame(piece);
        seen += f.tapped ? (f.doubleTapped ? "TD " : "T ") : "- ";
    }
    // The second tap pairs with the first and uses it up, so the third counts as a first tap again
    // and not as another double.
    EXPECT_EQ(seen, "T TD T ");

    // A pause long enough that the slow press below is not joined to the taps before it.
    StepSeconds(1);
    Frame(piece);
    Touch(Centre, 'D');
    Frame(piece);
    StepSeconds(0.6f);
    Touch(Centre, 'U');
    EXPECT_FALSE(Frame(piece).tapped) << "held longer than 0.5 s";

    BlockedExtensions::Block(*piece, "tutorial");
    Press(Centre, Centre);
    EXPECT_FALSE(Frame(piece).tapped) << "a blocked entity cannot be tapped";
}

TEST_F(InputSystemsTest, DraggingStreamsThePositionUntilRelease) {
    Build(std::make_unique<DragInputSystem>(contexts));
    Start();
    GameEntity* piece = Piece("a");
    // 192 px up is one world unit, hence the (0, 1) expected below. The finger is not released, so
    // the drag stays on the entity.
    Press(Centre, Centre + float2{0, 192}, false);
    EXPECT_TRUE(Frame(piece).pickup);
    ASSERT_TRUE(piece->hasDragging());
    EXPECT_EQ(piece->dragging()->worldPosition, float2(0, 1));
    Touch(Centre + float2{0, 384}, 'U');
    EXPECT_TRUE(Frame(piece).putDown);
    EXPECT_FALSE(piece->hasDragging());
}

TEST_F(InputSystemsTest, CameraDragPansUnlessLockedOrOnADraggable) {
    auto& drag = Build(std::make_unique<CameraDraggingSystem>(contexts));
    Start();
    camera->AddCameraBounds(Bounds({0, 0, 0}, {100, 100, 0}), MinMax(2, 8));
    GameEntity* piece = Piece("a");

    // On a draggable piece, blocked or not, the board stays.
    for (bool blocked : {false, true}) {
        // Blocking makes no difference to the camera: the piece under the finger still keeps the
        // board from panning.
        if (blocked) BlockedExtensions::Block(*piece, "x");
        Press(Centre, Centre + float2{192, 0});
        Frame(piece);
        EXPECT_EQ(camera->position()->value, float3(0, 0, -10));
    }

    // Off the piece: the grabbed point stays under the finger; the glide decays after release.
    const float2 off{100, 100};
    Press(off, off + float2{192, 0}, false);
    Frame(piece);
    // The finger moved 192 px to the right, one unit, so the camera moves one unit to the left to
    // keep the grabbed point under it.
    EXPECT_EQ(camera->position()->value, float3(-1, 0, -10));
    Touch(off + float2{192, 0}, 'U');
    Frame(piece);
    EXPECT_TRUE(drag.inertialMovement);
    // Capped at 200 frames, so a glide that never ends fails the check below and does not hang the
    // test.
    for (int i = 0; i < 200 && drag.inertialMovement; ++i) Frame(piece);
    EXPECT_FALSE(drag.inertialMovement);
    EXPECT_LT(camera->position()->value.x, -1.f) << "the glide went on in the drag's direction";

    // Locked: neither pans nor zooms.
    CameraExtensions::LockCamera(*contexts.game);
    const float3 before = camera->position()->value;
    Press(off, off + float2{192, 0});
    InputEntity* pinch = contexts.input->CreateEntity();
    pinch->AddInputData(off, off);
    pinch->AddInputPinch(600);
    Frame(piece);
    EXPECT_EQ(camera->position()->value, before);
    EXPECT_FLOAT_EQ(camera->ortographicSize()->value, 5);

    // Unlocked, a pinch zooms within the bounds.
    CameraExtensions::UnlockCamera(*contexts.game);
    pinch = contexts.input->CreateEntity();
    pinch->AddInputData(off, off);
    pinch->AddInputPinch(600);
    Frame(piece);
    EXPECT_FLOAT_EQ(camera->ortographicSize()->value, 8) << "5 + 600 x 1/60 s = 15, clamped to 8";
}

TEST_F(InputSystemsTest, TouchOffsetFollowsTheScreensShape) {
    // The shared contexts are used here, not the fixture's own, because the conversion is handed
    // only the camera entity and no context.
    ConfigContext& config = *Contexts::sharedInstance().config;
    config.SetInputConfig(10, 0);
    // The raise grows with the height at an unchanged width: 10 x 2400 / 1920 = 12.5.
    for (const auto& [height, raise] : {std::pair{1920, 10.f}, std::pair{2400, 12.5f}}) {
        SCOPED_TRACE(height);
        Platform::Screen::SetSize(1080, height);
        const float3 plain = InputExtensions::GetWorldPosition(*camera, float2{540, 500});
        const float3 raised = InputExtensions::GetWorldPositionWithOffset(*camera, float2{540, 500});
        // Converting back to the screen lets the raise be measured in pixels, whatever the world
        // scale is.
        const float2 back = InputExtensions::GetScreenPosition(*camera, raised);
        EXPECT_NEAR(back.y - 500, raise, 1e-3);
        EXPECT_FLOAT_EQ(raised.x, plain.x);
    }
    // The shared contexts outlive this test, so the setting is taken out again for the tests that
    // follow.
    config.RemoveInputConfig();
}

}  // namespace
