// Handles energy refill requests: free ones (after a rewarded ad) and bought ones, which are
// granted only when still affordable; energy coins fly to the counter.
#pragma once

#include "platform/ecs/ReactiveSystem.h"
#include "world/meta/MetaEntity.h"

class Contexts;
class MetaContext;

class AddEnergySystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    static constexpr int MaxFlights = 20;

    explicit AddEnergySystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

    // min(amount, 20) energy coins from around the screen's centre, each carrying amount / n: a
    // coin burst with a higher limit.
    static void CreateEnergyFlights(double amount);

protected:
    bool Filter(MetaEntity&) override { return true; }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};
