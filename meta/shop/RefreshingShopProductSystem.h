// Counts refreshing offers down to their next cron instant; when it has passed, the offer moves
// to the following instant and is marked refreshed.
#pragma once

#include <memory>

#include "platform/ecs/Collector.h"
#include "platform/ecs/ISystem.h"

class Contexts;
class MetaContext;

namespace Platform::Ecs {
class Group;
}

class RefreshingShopProductSystem : public Platform::Ecs::IInitializeSystem,
                                    public Platform::Ecs::IExecuteSystem,
                                    public Platform::Ecs::ITearDownSystem {
public:
    explicit RefreshingShopProductSystem(Contexts& contexts);

    void Initialize() override;
    void Execute() override;
    void TearDown() override;

private:
    MetaContext& meta_;
    Platform::Ecs::Group* group_ = nullptr;
    std::unique_ptr<Platform::Ecs::Collector> collector_;
};
