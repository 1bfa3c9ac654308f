// The camera that renders the UI canvas, for conversions between world and canvas positions.
#pragma once

#include "ui/framework/UIModule.h"

namespace Platform {
class Camera;
}

namespace Zelt::UI {

class UICameraModule : public UIModule {
public:
    Platform::Camera* camera = nullptr;
    Platform::Camera* Camera() const { return camera; }
    void Initialize() override {}
    void Destroy() override {}
};

}  // namespace Zelt::UI
