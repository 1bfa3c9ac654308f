// Would give a camera the background colour of the theme; the game does not use it, so its
// operations do nothing.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform {
class Camera;
}

class ThemeCameraColorBinder : public Platform::Behaviour {
public:
    std::string key;
    Platform::Camera* camera = nullptr;
    bool isInitialized = false;

    void Initialize() {}
    void UpdateColor() {}
    void Update() override {}
    void OnDestroy() override {}
};
