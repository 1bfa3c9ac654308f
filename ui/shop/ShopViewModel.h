// The shop entry and the shop's category list: whether the shop is unlocked, whether something
// is free to take, and the categories that have something to show.
#pragma once

#include <memory>
#include <string>

#include "ui/binding/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaListeners.h"

class ShopViewModel : public Zelt::UI::ViewModelBase,
                      public IPurchasedProductsListener,
                      public IAnyShopProductRemovedListener,
                      public IAnyCurrencyListener,
                      public IAnyFreePurchaseCounterListener,
                      public IAnyPlayerLevelListener {
public:
    // Set on the template: whether this view lists the categories (the entry button does not).
    bool populateElements = true;

    bool HasNotification() const { return hasNotification_; }
    bool IsUnlocked() const { return isUnlocked_; }
    int UnlockLevel() const { return unlockLevel_; }
    std::shared_ptr<Zelt::UI::BindingList> Elements() const { return elements_; }

    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;

    // Shows "shop_popup" opened from `source`.
    static void OpenShopPopup(const std::string& source);

    void OnPurchasedProducts(MetaEntity* entity, const std::shared_ptr<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>& products) override;
    void OnAnyShopProductRemoved(MetaEntity* entity) override;
    void OnAnyCurrency(MetaEntity* entity, double amount) override;
    void OnAnyFreePurchaseCounter(MetaEntity* entity, std::int32_t value) override;
    void OnAnyPlayerLevel(MetaEntity* entity, std::int32_t currentLevel) override;

    void UpdateElements();
    void UpdateNotification();
    void UpdateUnlock();

    TESSERA_REFLECT_MEMBERS(ShopViewModel, TESSERA_PROPERTY(HasNotification), TESSERA_PROPERTY(IsUnlocked),
                            TESSERA_PROPERTY(UnlockLevel), TESSERA_PROPERTY(Elements))
    TESSERA_REFLECTED_TYPE()

private:
    bool hasNotification_ = false;
    bool isUnlocked_ = false;
    int unlockLevel_ = 0;
    std::shared_ptr<Zelt::UI::BindingList> elements_;
    EntityHold<MetaEntity> metaListener_;
    EntityHold<MetaEntity> productsHolder_;
};
