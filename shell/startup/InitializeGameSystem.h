// The frame loop's start-up work that needs the world: the online-services core, the analytics
// payload and the tutorial status line.
#pragma once

#include "platform/ecs/ISystem.h"
#include "platform/engine/Routine.h"

class Contexts;
class GameContext;
class MetaContext;
class ConfigContext;

class InitializeGameSystem : public Platform::Ecs::IInitializeSystem {
public:
    explicit InitializeGameSystem(Contexts& contexts);

    // Starts the routine on the hub and returns at once.
    void Initialize() override;

    GameContext* gameContext;
    MetaContext* metaContext;
    ConfigContext* configContext;

private:
    static Platform::Routine InitializeRoutine();
};
