// Carries out currency-shop purchase requests: the purchase limit, then the free purchase or the
// price, then the contents with the purchase record, the reward popup and analytics. A purchase
// is all or nothing: a request that cannot be carried out, or that asks for more than its limit
// leaves, is logged and dropped, and the others go on.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/meta/MetaEntity.h"

class Contexts;
class MetaContext;

class PurchaseCurrencyShopProductSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit PurchaseCurrencyShopProductSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    void Purchase(MetaEntity& request);
    MetaContext& meta_;
};
