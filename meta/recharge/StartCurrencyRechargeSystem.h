// Starts a recharging currency's timer when its balance is below the maximum and stops it when
// the balance reaches the maximum.
#pragma once

#include "platform/ecs/ReactiveSystem.h"
#include "world/meta/MetaEntity.h"

class Contexts;

class StartCurrencyRechargeSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit StartCurrencyRechargeSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;
};
