// The countdowns on the cards of timed and cron-refreshed offers.
#pragma once

#include <string>

#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaListeners.h"

class ConfigEntity;

// The time left of a timed offer; the argument is the product id.
class TimedShopProductViewModel : public Zelt::UI::ViewModelBase, public ITimedShopProductListener {
public:
    TimedShopProductViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }

    std::string RemainingTime() const { return remainingTime_; }

    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnTimedShopProduct(MetaEntity* entity, float remainingTime) override;

    TESSERA_REFLECT_MEMBERS(TimedShopProductViewModel, TESSERA_PROPERTY(RemainingTime))
    TESSERA_REFLECTED_TYPE()

private:
    std::string remainingTime_;
    ConfigEntity* configEntity_ = nullptr;
    EntityHold<MetaEntity> product_;
};

// The time to the next refresh of a cron-refreshed offer; the argument is the product id.
class RefreshingShopProductViewModel : public Zelt::UI::ViewModelBase, public IRefreshingShopProductListener {
public:
    RefreshingShopProductViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }

    std::string RemainingTime() const { return remainingTime_; }

    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnRefreshingShopProduct(MetaEntity* entity, double checkTimer, const Platform::DateTime& nextRefreshDate) override;
    void UpdateTimer();

    TESSERA_REFLECT_MEMBERS(RefreshingShopProductViewModel, TESSERA_PROPERTY(RemainingTime))
    TESSERA_REFLECTED_TYPE()

private:
    std::string remainingTime_;
    EntityHold<MetaEntity> productEntity_;
};
