// Creates the camera entity on the main camera at start and moves the camera to the entity's
// position (plus any shake) every frame.
#pragma once

#include "platform/ecs/ISystem.h"

class Contexts;

class CameraSystem : public Platform::Ecs::IInitializeSystem, public Platform::Ecs::IExecuteSystem {
public:
    explicit CameraSystem(Contexts& contexts) : contexts_(&contexts) {}
    // Nothing without a main camera.
    void Initialize() override;
    void Execute() override;

private:
    Contexts* contexts_;
};
