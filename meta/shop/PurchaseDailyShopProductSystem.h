// Carries out daily-shop purchase requests: each offer is bought once, for its price, and a
// currency offer is granted with the reward popup.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/meta/MetaEntity.h"

class Contexts;
class MetaContext;

class PurchaseDailyShopProductSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit PurchaseDailyShopProductSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};
