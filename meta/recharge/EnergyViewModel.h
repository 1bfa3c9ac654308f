// Behind the energy refill buttons: the refill's price and the energy a rewarded ad gives.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Reflection.h"
#include "ui/binding/ViewModelBase.h"

class EnergyViewModel : public Zelt::UI::ViewModelBase {
public:
    std::string RefillCost;
    std::int32_t AdRewardAmount = 0;

    // Read by the bindings when they bind; nothing is published.
    void Initialize(const Platform::Value& arg) override;
    // A full refill when its price is affordable, else the shop.
    void Refill();
    // The rewarded-ad call is not there; OnReward is its completion.
    void WatchAd() {}
    static void OnReward(bool isWatched);

    TESSERA_REFLECT_MEMBERS(EnergyViewModel, TESSERA_FIELD(RefillCost), TESSERA_FIELD(AdRewardAmount))
    TESSERA_REFLECTED_TYPE()
};
