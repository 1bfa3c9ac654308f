// Counts a camera shake down by the game's frame time and gives it a new small random offset
// each frame until it runs out.
#pragma once

#include "platform/ecs/ISystem.h"

class Contexts;

class CameraShakeSystem : public Platform::Ecs::IExecuteSystem {
public:
    static constexpr float Strength = 0.075f;

    explicit CameraShakeSystem(Contexts& contexts) : contexts_(&contexts) {}
    void Execute() override;

private:
    Contexts* contexts_;
};
