// Runs down timed unlimited use, reported once per whole second, removed at 0.
#pragma once

#include "platform/ecs/ISystem.h"

class Contexts;
class ITimeService;
namespace Platform::Ecs {
class Group;
}

class InfiniteCurrencyTimerSystem : public Platform::Ecs::IInitializeSystem, public Platform::Ecs::IExecuteSystem {
public:
    explicit InfiniteCurrencyTimerSystem(Contexts& contexts, ITimeService* time = nullptr);
    void Initialize() override;
    void Execute() override;

private:
    Contexts& contexts_;
    ITimeService* time_;
    Platform::Ecs::Group* group_ = nullptr;
};
