// Least form of a frame-loop system: constructed with the contexts, finds no work yet.
#pragma once

#include "platform/ecs/ISystem.h"

class Contexts;

class ViewSystem : public Platform::Ecs::IExecuteSystem {
public:
    explicit ViewSystem(Contexts& contexts) : contexts_(&contexts) {}
    void Execute() override {}

private:
    [[maybe_unused]] Contexts* contexts_;
};
