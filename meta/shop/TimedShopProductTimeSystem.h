// Counts timed offers down; listeners hear once per whole second, and an offer whose time went
// below zero is withdrawn.
#pragma once

#include "platform/ecs/ISystem.h"

class Contexts;
class ITimeService;
class MetaContext;

namespace Platform::Ecs {
class Group;
}

class TimedShopProductTimeSystem : public Platform::Ecs::IInitializeSystem, public Platform::Ecs::IExecuteSystem {
public:
    TimedShopProductTimeSystem(Contexts& contexts, ITimeService& time);

    void Initialize() override;
    void Execute() override;

private:
    MetaContext& meta_;
    ITimeService& time_;
    Platform::Ecs::Group* group_ = nullptr;
};
