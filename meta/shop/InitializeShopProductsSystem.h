// Creates the Meta entities of the offers that change over time (timed, cron-refreshed and
// triggered products) and gives each offer its countdown, refresh timer and free counter.
#pragma once

#include <memory>

#include "platform/ecs/Collector.h"
#include "platform/ecs/ISystem.h"

class Contexts;
class MetaContext;

class InitializeShopProductsSystem : public Platform::Ecs::IInitializeSystem,
                                     public Platform::Ecs::IExecuteSystem,
                                     public Platform::Ecs::ITearDownSystem {
public:
    explicit InitializeShopProductsSystem(Contexts& contexts);

    void Initialize() override;
    void Execute() override;
    void TearDown() override;

private:
    MetaContext& meta_;
    std::unique_ptr<Platform::Ecs::Collector> collector_;
};
