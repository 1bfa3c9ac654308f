// The shop's systems in their order. The frame loop does not build this group: tests drive it.
#pragma once

#include "platform/ecs/Systems.h"

class Contexts;

class ShopSystems : public Platform::Ecs::Feature {
public:
    explicit ShopSystems(Contexts& contexts);
};
