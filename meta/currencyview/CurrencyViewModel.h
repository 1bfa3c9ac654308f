// A currency counter: the balance minus the coins of that currency still in the air (so it counts
// up as they land), and for recharging currencies the time to the next unit and the
// unlimited-use state.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/engine/Object.h"
#include "ui/binding/ViewModelBase.h"
#include "world/meta/MetaListeners.h"

class FlyingObjectModule;
struct FlyingObjectEventArgs;

class CurrencyViewModel : public Zelt::UI::ViewModelBase,
                          public ICurrencyListener,
                          public ICurrencyRechargeListener,
                          public ICurrencyRechargeRemovedListener,
                          public IInfiniteCurrencyListener,
                          public IInfiniteCurrencyRemovedListener {
public:
    std::string currencyId;
    // Published.
    std::int64_t Amount = 0;
    std::string Time;
    bool IsInfinite = false;
    std::string InfiniteRemainingTime;

    ~CurrencyViewModel() override;

    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnCurrency(MetaEntity* entity, double amount) override;
    void OnCurrencyRecharge(MetaEntity* entity, float current, float duration) override;
    void OnCurrencyRechargeRemoved(MetaEntity* entity) override;
    void OnInfiniteCurrency(MetaEntity* entity, double remainingTime) override;
    void OnInfiniteCurrencyRemoved(MetaEntity* entity) override;
    void OpenShop();

    // min(balance, balance - in flight), halves to the even neighbour, saturated.
    static std::int64_t ShownAmount(double balance, double inFlight);

    TESSERA_REFLECT_MEMBERS(CurrencyViewModel, TESSERA_FIELD(Amount), TESSERA_FIELD(Time), TESSERA_FIELD(IsInfinite),
                            TESSERA_FIELD(InfiniteRemainingTime))
    TESSERA_REFLECTED_TYPE()

private:
    void OnFlyingObjectChanged(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);
    double InFlight(MetaEntity* entity) const;
    MetaEntity* Entity() const;

    bool isInitialized = false;
    Platform::Ref<FlyingObjectModule> subscribedModule;
};
