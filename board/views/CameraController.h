// The behaviour on the main camera's object that the camera systems move and zoom.
#pragma once

#include <functional>

#include "board/entityview/ICameraController.h"
#include "platform/engine/Behaviour.h"

class CameraController : public Platform::Behaviour, public ICameraController {
public:
    // Also given every size, so world-anchored UI keeps the board's scale; set by the UI layer.
    static std::function<void(float)> uiCameraSize;

    // Caches the camera of this object.
    void Init() override;
    // Ignores moves shorter than 1e-5 world units.
    void SetPosition(Platform::float3 position) override;
    void SetSize(float size) override;
    Platform::Camera* Camera() const override { return camera_; }

private:
    Platform::Camera* camera_ = nullptr;
};
