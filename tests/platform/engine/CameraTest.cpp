/*
 * Checks how an orthographic camera maps points between screen, viewport and world, and which
 * camera counts as the main one. The conversions depend on the screen size, which sets the aspect,
 * so that test fixes the size first.
 */
#include "platform/engine/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class Cameras : public TestSupport::EngineFixture {};

TEST_F(Cameras, ConvertsBetweenScreenViewportAndWorld) {
    Screen::SetSize(540, 960);
    auto* cam = Spawn<Camera>("Main Camera");
    cam->orthographicSize(8.f);
    cam->transform()->position({1, 2, -10});
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.f / 960.f);
    // The centre pixel maps to the camera's own x and y; z is the distance in front of it, so -10
    // + 10 gives 0.
    const float3 centre = cam->ScreenToWorldPoint({270, 480, 10});
    EXPECT_NEAR(centre.x, 1.f, 1e-5f);
    EXPECT_NEAR(centre.y, 2.f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.f, 1e-5f);
    // The size is half the view's height: the top is 2 + 8 = 10 and the right edge 1 + 8 * 0.5625
    // = 5.5.
    const float3 top = cam->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(top.y, 10.f, 1e-5f);
    EXPECT_NEAR(top.x, 1.f + 8.f * 540.f / 960.f, 1e-4f);
    const float3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({100, 900, 5}));
    EXPECT_NEAR(back.x, 100.f, 1e-3f);
    EXPECT_NEAR(back.y, 900.f, 1e-3f);
    EXPECT_NEAR(back.z, 5.f, 1e-4f);
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraAndSafeAreaDefaultsToTheScreen) {
    auto* a = Spawn<Camera>("a");
    auto* b = Spawn<Camera>("b");
    a->enabled(false);
    EXPECT_EQ(Camera::main(), b);
    Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSafeArea(Rect(0, 60, 1080, 1800));
    EXPECT_EQ(Screen::safeArea().y, 60.f);
}

}  // namespace
