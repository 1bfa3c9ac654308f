// Gives a refreshed offer its configured free purchases again.
#pragma once

#include <memory>

#include "platform/ecs/Collector.h"
#include "platform/ecs/ISystem.h"

class Contexts;
class MetaContext;

class RefreshFreePurchaseSystem : public Platform::Ecs::IInitializeSystem,
                                  public Platform::Ecs::IExecuteSystem,
                                  public Platform::Ecs::ITearDownSystem {
public:
    explicit RefreshFreePurchaseSystem(Contexts& contexts);

    void Initialize() override;
    // Needs Initialize to have run, since it reads the collector without a null test.
    void Execute() override;
    void TearDown() override;

private:
    MetaContext& meta_;
    // Null until Initialize; TearDown allows for that. It gathers refreshed offers between runs,
    // and Execute empties it.
    std::unique_ptr<Platform::Ecs::Collector> collector_;
};
