// Finishes a timer at once when its SkipTimer request can be paid: spends the skip price and
// pushes the timer to its end, so the timer advance of the same frame runs it out.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/game/GameEntity.h"

class Contexts;
class MetaContext;

class SkipTimerSystem : public Platform::Ecs::ReactiveSystem<GameEntity> {
public:
    explicit SkipTimerSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    MetaContext& meta_;
};
