/*
 * Turns a mouse click with F or T held into test flights for the flying-object module. The
 * pointer's pixel position is converted once per click to a viewport point that the records start
 * from. Each flight gets its own record, since the module lists it by shared pointer and writes
 * its state into it.
 */
#include "ui/flyers/FlyingObjectTest.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Input.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

void FlyingObjectTest::Update() {
    using Platform::Input;
    if (!Input::GetMouseButtonDown(0)) return;
    auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    if (!module) return;
    const Platform::float3 pointer = FlyingObjectModule::UIViewportPoint(Input::mousePosition());
    if (Input::GetKey(Platform::KeyCode::F)) {
        for (int i = 0; i < amount; ++i) {
            auto data = std::make_shared<FlyingObjectData>();
            data->assetPath = assetPath;
            data->targetId = targetId;
            const Platform::float2 disc = Platform::Random::insideUnitCircle();
            // The random shift is at most 0.001 of the viewport, about 2 pixels on a width of
            // 1920.
            data->startViewportPosition = {pointer.x + disc.x * 0.001f, pointer.y + disc.y * 0.001f, 0};
            module->CreateFlyingObject(data);
        }
    }
    if (Input::GetKey(Platform::KeyCode::T)) {
        auto data = std::make_shared<TextFlyingObjectData>();
        data->text = "Test";
        data->startViewportPosition = pointer;
        module->CreateFlyingObject(data);
    }
}
