// Gives an entity that has a Prefab and no View a pooled view through the view service.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/game/GameEntity.h"

class Contexts;
class GameContext;
class IViewService;

class ViewSystem : public Platform::Ecs::ReactiveSystem<GameEntity>, public Platform::Ecs::IInitializeSystem {
public:
    // The view service of the game's registry, unless one is given.
    explicit ViewSystem(Contexts& contexts, IViewService* viewService = nullptr);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;
    void Initialize() override {}

protected:
    bool Filter(GameEntity& entity) override { return entity.hasPrefab() && !entity.hasView(); }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
    IViewService* viewService_;
};
