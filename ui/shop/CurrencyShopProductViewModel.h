// The purchase part of a currency-shop card: its purchase sizes and its free-purchase state, and
// per size the price option chosen by the cost rules with the buttons that start a purchase.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Event.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaListeners.h"

class ConfigEntity;

// A purchase option handed to the element view model: (product, size).
using ShopOption = std::pair<ConfigEntity*, int>;

class CurrencyShopProductViewModel : public Zelt::UI::ViewModelBase, public IFreePurchaseCounterListener {
public:
    enum class FreeStatus : std::int32_t { Free = 0, Recharging = 1, NotFree = 2 };

    CurrencyShopProductViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }

    FreeStatus FreeState() const { return freeState_; }
    // A ShopOption handle.
    Platform::Value CurrentOption() const { return currentOption_; }
    std::shared_ptr<Zelt::UI::BindingList> CurrencyOptions() const { return currencyOptions_; }

    // The argument is the product id.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnFreePurchaseCounter(MetaEntity* entity, std::int32_t value) override;

    TESSERA_REFLECT_MEMBERS(CurrencyShopProductViewModel, TESSERA_PROPERTY(FreeState), TESSERA_PROPERTY(CurrentOption),
                            TESSERA_PROPERTY(CurrencyOptions))
    TESSERA_REFLECTED_TYPE()

private:
    FreeStatus freeState_ = FreeStatus::NotFree;
    Platform::Value currentOption_;
    std::shared_ptr<Zelt::UI::BindingList> currencyOptions_;
    ConfigEntity* configEntity_ = nullptr;
    EntityHold<MetaEntity> product_;
};

class CurrencyShopProductElementViewModel : public Zelt::UI::ViewModelBase, public IAnyCurrencyListener {
public:
    CurrencyShopProductElementViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }

    // The message shown at the pointer when a price is not affordable.
    static std::string NotEnoughText(const std::string& currencyId) { return "Not enough \n" + currencyId + "s!"; }
    // Raised with that message after it is shown at the pointer.
    static Platform::Event<const std::string&>& OnNotEnough();

    bool IsHardCurrency() const { return isHardCurrency_; }
    int OpenAmount() const { return openAmount_; }
    std::string CurrentCost() const { return currentCost_; }
    std::string CostCurrency() const { return costCurrency_; }
    std::string CurrentAmount() const { return currentAmount_; }
    bool CanAfford() const { return canAfford_; }
    int currentIndex() const { return currentIndex_; }

    // The argument is a ShopOption handle.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnAnyCurrency(MetaEntity* entity, double amount) override;
    void UpdateCost();

    // The button operations: a free purchase at once; an unaffordable price refused with the
    // message; the hard currency behind the confirmation when asked; else the request.
    void Purchase(bool confirmIfHardCurrency);
    void PurchaseWithConfirmation();

    TESSERA_REFLECT_MEMBERS(CurrencyShopProductElementViewModel, TESSERA_PROPERTY(IsHardCurrency),
                            TESSERA_PROPERTY(OpenAmount), TESSERA_PROPERTY(CurrentCost), TESSERA_PROPERTY(CostCurrency),
                            TESSERA_PROPERTY(CurrentAmount), TESSERA_PROPERTY(CanAfford))
    TESSERA_REFLECTED_TYPE()

private:
    void ChooseOption();
    void IssueRequest(int index) const;

    bool isHardCurrency_ = false;
    int openAmount_ = 0;
    std::string currentCost_;
    std::string costCurrency_;
    std::string currentAmount_;
    bool canAfford_ = false;
    ConfigEntity* configEntity_ = nullptr;
    int amount_ = 0;
    int currentIndex_ = 0;
    EntityHold<MetaEntity> metaListener_;
};
