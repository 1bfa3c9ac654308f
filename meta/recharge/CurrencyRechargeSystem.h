// Runs the recharge timers: one unit per duration up to the maximum, the timer reported at most
// once per whole second.
#pragma once

#include "platform/ecs/ISystem.h"

class Contexts;
class ITimeService;
namespace Platform::Ecs {
class Group;
}

class CurrencyRechargeSystem : public Platform::Ecs::IInitializeSystem, public Platform::Ecs::IExecuteSystem {
public:
    // Without a time service the game services' clock is read.
    explicit CurrencyRechargeSystem(Contexts& contexts, ITimeService* time = nullptr);
    void Initialize() override;
    void Execute() override;

private:
    Contexts& contexts_;
    ITimeService* time_;
    Platform::Ecs::Group* group_ = nullptr;
};
