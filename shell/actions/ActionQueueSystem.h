// The frame loop's last system: ticks the action queues once per frame.
#pragma once

#include "platform/ecs/ISystem.h"

class ActionQueueService;

class ActionQueueSystem : public Platform::Ecs::IExecuteSystem {
public:
    explicit ActionQueueSystem(ActionQueueService* service) : service(service) {}
    void Execute() override;

    ActionQueueService* service;
};
