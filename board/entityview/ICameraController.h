// What the camera entity holds of the game camera.
#pragma once

#include "platform/core/Math.h"

namespace Platform {
class Camera;
}

class ICameraController {
public:
    virtual ~ICameraController() = default;
    virtual void Init() = 0;
    virtual void SetPosition(Platform::float3 position) = 0;
    virtual void SetSize(float size) = 0;
    virtual Platform::Camera* Camera() const = 0;
};
