// Advances every running timer of unblocked entities by the frame's scaled delta, publishes the
// Timer component once per whole second and once when a timer runs out, and clears the run-out
// timers (and a Timer left without running ones) in the cleanup.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/ISystem.h"
#include "world/game/TimerData.h"

class Contexts;
class GameContext;
class GameEntity;
class ITimeService;

namespace Platform::Ecs {
class Group;
}

class TimerSystem : public Platform::Ecs::IInitializeSystem,
                    public Platform::Ecs::IExecuteSystem,
                    public Platform::Ecs::ICleanupSystem {
public:
    // The time service of the game's registry, unless one is given.
    explicit TimerSystem(Contexts& contexts, ITimeService* timeService = nullptr);
    void Initialize() override;
    void Execute() override;
    void Cleanup() override;

private:
    GameContext& game_;
    ITimeService* timeService_;
    Platform::Ecs::Group* group_ = nullptr;
    std::vector<GameEntity*> entities_;
    std::vector<std::string> ids_;
    std::vector<std::shared_ptr<TimerData>> records_;
};
