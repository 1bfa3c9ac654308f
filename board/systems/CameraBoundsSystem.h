// Keeps the camera entity inside its bounds box (z at -10) and its size inside the zoom bounds,
// written in place so no new change is raised.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/game/GameEntity.h"

class Contexts;

class CameraBoundsSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    static constexpr float CameraZ = -10.0f;

    explicit CameraBoundsSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};
