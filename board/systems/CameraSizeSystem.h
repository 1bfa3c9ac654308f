// Hands a new orthographic size of the camera entity to its controller.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/game/GameEntity.h"

class Contexts;

class CameraSizeSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit CameraSizeSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override { return entity.hasCamera() && entity.hasOrtographicSize(); }
    void Execute(std::vector<GameEntity*>& entities) override;
};
