// Base of the input systems: collects the Input entities of the frame and hands each to a hook
// by kind (pinch first, then down, update, up), then runs OnExecute every frame.
#pragma once

#include <memory>

#include "platform/ecs/ISystem.h"

class Contexts;
class InputContext;
class InputEntity;

namespace Platform::Ecs {
class Collector;
}

class AbstractInputSystem : public Platform::Ecs::IInitializeSystem,
                            public Platform::Ecs::IExecuteSystem,
                            public Platform::Ecs::ITearDownSystem {
public:
    explicit AbstractInputSystem(Contexts& contexts);
    ~AbstractInputSystem() override;
    void Initialize() override;
    void Execute() override;
    void TearDown() override;

protected:
    virtual void OnInitialize() {}
    virtual void OnDown(InputEntity&) {}
    virtual void OnUpdate(InputEntity&) {}
    virtual void OnUp(InputEntity&) {}
    virtual void OnPinch(InputEntity&) {}
    virtual void OnExecute() {}

    InputContext& inputContext;
    std::unique_ptr<Platform::Ecs::Collector> collector;
};
