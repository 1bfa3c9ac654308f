// Engine scenes loaded and unloaded through Game entities: a Scene entity is loaded additively,
// its progress recorded while the load runs and flagged when the scene is there; flagged
// UnloadScene as well, it is unloaded the same way and destroyed by the cleanup afterwards.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "world/game/GameEntity.h"

class Contexts;
class ISceneService;

class SceneSystems : public Platform::Ecs::Feature {
public:
    // The scene service of the game's registry, unless one is given.
    explicit SceneSystems(Contexts& contexts, ISceneService* sceneService = nullptr);
};

class LoadSceneSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadSceneSystem(Contexts& contexts, ISceneService* sceneService = nullptr);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override { return !entity.isSceneLoaded(); }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    ISceneService* sceneService_;
};

class UnloadSceneSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit UnloadSceneSystem(Contexts& contexts, ISceneService* sceneService = nullptr);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override { return entity.isSceneLoaded(); }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    ISceneService* sceneService_;
};
