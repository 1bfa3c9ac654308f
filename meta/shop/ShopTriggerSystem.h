// Puts products made by a trigger on offer: the trigger flag gives way to ShopProduct.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/meta/MetaEntity.h"

class Contexts;

class ShopTriggerSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit ShopTriggerSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity& entity) override { return entity.isShopTrigger(); }
    void Execute(std::vector<MetaEntity*>& entities) override;
};
