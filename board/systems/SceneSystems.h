// Least form of a feature group of the frame loop: no members yet.
#pragma once

#include "platform/ecs/Systems.h"

class Contexts;

class SceneSystems : public Platform::Ecs::Feature {
public:
    explicit SceneSystems(Contexts& contexts) : Platform::Ecs::Feature("SceneSystems") { (void)contexts; }
};
