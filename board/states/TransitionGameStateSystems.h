// The two systems that hold a transition state and its follower while the transition screen
// plays. No feature of the frame loop builds them.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/game/GameEntity.h"

class Contexts;

// Entering transition T: plays the appear clip; T finishes entering when it has run.
class EnteringTransitionGameStateSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit EnteringTransitionGameStateSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};

// Entered transition T: requests its follower N, held until the disappear clip has run.
class EnteredTransitionGameStateSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit EnteredTransitionGameStateSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};
