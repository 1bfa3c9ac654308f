// The game-state machine: five reactive systems that carry the requested and the active state
// through exiting, entering, exited and entered, one phase per pass (they run in the reverse
// order of the phases), and finally make the requested entity the active one.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "world/game/GameEntity.h"

class Contexts;
class GameContext;

class GameStateSystems : public Platform::Ecs::Feature {
public:
    explicit GameStateSystems(Contexts& contexts);
};

// Destroys the old active state and makes the entered request active.
class UpdateActiveGameStateSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit UpdateActiveGameStateSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};

class CompleteEnteringNewGameStateSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit CompleteEnteringNewGameStateSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};

class CompleteExitingActiveGameStateSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit CompleteExitingActiveGameStateSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};

class StartEnteringNewGameStateSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartEnteringNewGameStateSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};

class StartExitingActiveGameStateSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartExitingActiveGameStateSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};
