// Plays the camera entity's MoveCamera frame by frame (position and zoom), writing the values
// for the time before the frame's advance. No feature of the frame loop builds it: in the loop,
// a camera move would pan the board under the player's swipes.
#pragma once

#include "platform/ecs/ISystem.h"

class Contexts;
class GameContext;
class ITimeService;

class CameraMoveSystem : public Platform::Ecs::IInitializeSystem, public Platform::Ecs::IExecuteSystem {
public:
    explicit CameraMoveSystem(Contexts& contexts, ITimeService* timeService = nullptr);
    void Initialize() override {}
    void Execute() override;

private:
    GameContext& game_;
    ITimeService* timeService_;
};
