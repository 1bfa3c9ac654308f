// Least form of a feature group of the frame loop: no members yet.
#pragma once

#include "platform/ecs/Systems.h"

class Contexts;

class GameStateSystems : public Platform::Ecs::Feature {
public:
    explicit GameStateSystems(Contexts& contexts) : Platform::Ecs::Feature("GameStateSystems") { (void)contexts; }
};
