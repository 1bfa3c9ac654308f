// The camera systems after a session's camera set-up, the bounds clamp, and the shake.
#include <gtest/gtest.h>

#include "board/systems/CameraBoundsSystem.h"
#include "board/systems/CameraShakeSystem.h"
#include "board/systems/CameraSizeSystem.h"
#include "board/systems/CameraSystem.h"
#include "tests/board/BoardFixture.h"

namespace {

class CameraSystemsTest : public BoardTesting::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Contexts& contexts = Contexts::sharedInstance();
        bounds = std::make_unique<CameraBoundsSystem>(contexts);
        shake = std::make_unique<CameraShakeSystem>(contexts);
        size = std::make_unique<CameraSizeSystem>(contexts);
        system = std::make_unique<CameraSystem>(contexts);
        // The callback captures this fixture and is not owned by it, so TearDown() clears it
        // before the fixture goes.
        CameraController::uiCameraSize = [this](float s) { uiSize = s; };
    }
    void TearDown() override {
        CameraController::uiCameraSize = nullptr;
        BoardFixture::TearDown();
    }
    // The order matters: the bounds clamp the entity's values before size and position are copied
    // to the camera, and the shake offset is set before the camera system adds it.
    void Pass() {
        bounds->Execute();
        shake->Execute();
        size->Execute();
        system->Execute();
    }
    GameEntity* CameraEntity() { return Contexts::sharedInstance().game->cameraEntity(); }

    std::unique_ptr<CameraBoundsSystem> bounds;
    std::unique_ptr<CameraShakeSystem> shake;
    std::unique_ptr<CameraSizeSystem> size;
    std::unique_ptr<CameraSystem> system;
    float uiSize = 0;
};

TEST_F(CameraSystemsTest, SessionSetUpFramesTheBoardUnclamped) {
    LessonDone();
    main->StartGame();
    Pass();
    EXPECT_EQ(camera->transform()->position(), Platform::float3(1.5f, 1.9875f, -10));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.75f);
    // The UI camera gets the same size as the main one through the callback.
    EXPECT_FLOAT_EQ(uiSize, 4.75f);
}

TEST_F(CameraSystemsTest, BoundsClampPositionAndZoomInPlace) {
    GameEntity* e = CameraEntity();
    // A centre of (0, 2) and a size of (22, 24) allow x from -11 to 11 and y from -10 to 14.
    // Position (50, -20) therefore becomes (11, -10), and the size of 40 is cut to 30. The z of 3
    // also comes back as -10.
    e->ReplaceCameraBounds(Bounds({0, 2, 0}, {22, 24, 0}), MinMax(1, 30));
    e->ReplacePosition({50, -20, 3});
    e->ReplaceOrtographicSize(40);
    Pass();
    EXPECT_EQ(e->position()->value, Platform::float3(11, -10, -10));
    EXPECT_FLOAT_EQ(e->ortographicSize()->value, 30);
    EXPECT_EQ(camera->transform()->position(), Platform::float3(11, -10, -10));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 30) << "the size system runs after the clamp";
}

TEST_F(CameraSystemsTest, ShakeOffsetsTheCameraUntilItRunsOut) {
    GameEntity* e = CameraEntity();
    e->ReplacePosition({1, 1, -10});
    e->AddCameraShake({0, 0}, 0.05f);
    StepFrames(1);
    Pass();
    ASSERT_TRUE(e->hasCameraShake());
    const Platform::float2 offset = e->cameraShake()->position;
    // Squared lengths are compared, and the small margin allows for rounding.
    EXPECT_LE(offset.sqrMagnitude(), CameraShakeSystem::Strength * CameraShakeSystem::Strength + 1e-6f);
    // The offset goes into the camera transform and does not build up in the entity's base
    // position, so the camera returns to (1, 1) afterwards.
    EXPECT_EQ(camera->transform()->position(), Platform::float3(1 + offset.x, 1 + offset.y, -10));
    for (int i = 0; i < 4; ++i) {
        StepFrames(1);
        Pass();
    }
    EXPECT_FALSE(e->hasCameraShake());
    EXPECT_EQ(camera->transform()->position(), Platform::float3(1, 1, -10));
}

TEST_F(CameraSystemsTest, InitializeMakesTheCameraEntityOnTheMainCamera) {
    // The existing camera entity is removed first, so the one found below comes from Initialize().
    Contexts::sharedInstance().game->cameraEntity()->Destroy();
    system->Initialize();
    GameEntity* e = CameraEntity();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->camera()->cameraController->Camera(), camera);
    EXPECT_EQ(e->position()->value, Platform::float3(0, 0, -10));
}

}  // namespace
