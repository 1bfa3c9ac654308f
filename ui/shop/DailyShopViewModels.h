// The daily shop's list of offers and one offer's card.
#pragma once

#include <memory>
#include <string>

#include "ui/binding/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaListeners.h"

class DailyShopViewModel : public Zelt::UI::ViewModelBase,
                           public IAnyDailyShopProductListener,
                           public IAnyDailyShopProductRemovedListener {
public:
    // Meta entity handles of the offers, in the group's order.
    std::shared_ptr<Zelt::UI::BindingList> Products() const { return products_; }

    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnAnyDailyShopProduct(MetaEntity* entity, const std::string& id, double amount) override;
    void OnAnyDailyShopProductRemoved(MetaEntity* entity) override;
    void UpdateList();

    TESSERA_REFLECT_MEMBERS(DailyShopViewModel, TESSERA_PROPERTY(Products))
    TESSERA_REFLECTED_TYPE()

private:
    std::shared_ptr<Zelt::UI::BindingList> products_;
    EntityHold<MetaEntity> metaListener_;
};

class DailyShopProductViewModel : public Zelt::UI::ViewModelBase, public IDailyShopProductPurchasedListener {
public:
    DailyShopProductViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }

    // (offer id, a reward entry of the offer's amount) as a RewardViewModel::Entry handle.
    Platform::Value RewardData() const { return rewardData_; }
    std::string Cost() const { return cost_; }
    bool IsPurchased() const { return isPurchased_; }

    // The argument is the offer's Meta entity.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnDailyShopProductPurchased(MetaEntity* entity) override;

    void Purchase();
    void PurchaseWithConfirmation();

    TESSERA_REFLECT_MEMBERS(DailyShopProductViewModel, TESSERA_PROPERTY(RewardData), TESSERA_PROPERTY(Cost),
                            TESSERA_PROPERTY(IsPurchased))
    TESSERA_REFLECTED_TYPE()

private:
    Platform::Value rewardData_;
    std::string cost_;
    bool isPurchased_ = false;
    EntityHold<MetaEntity> entity_;
};
