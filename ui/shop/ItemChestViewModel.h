// How many purchases of a chest product are left until its special buckets come up.
#pragma once

#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaListeners.h"

class ConfigEntity;

// Two inputs drive it: Initialize hands over the product id, and OnPurchasedProducts, from
// IPurchasedProductsListener, reports purchases.
class ItemChestViewModel : public Zelt::UI::ViewModelBase, public IPurchasedProductsListener {
public:
    ItemChestViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }

    int RemainingUnlocksToGetSpecial() const { return special_; }
    int RemainingUnlocksToGetSpecial2() const { return special2_; }

    // The argument is the chest product's id.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;
    void OnPurchasedProducts(MetaEntity* entity, const std::shared_ptr<Platform::OrderedMap<std::string, std::shared_ptr<std::vector<Platform::DateTime>>>>& products) override;
    void UpdateValues();

    // Both bindable properties take their names from the getters, so renaming a getter also
    // renames what views bind to.
    TESSERA_REFLECT_MEMBERS(ItemChestViewModel, TESSERA_PROPERTY(RemainingUnlocksToGetSpecial),
                            TESSERA_PROPERTY(RemainingUnlocksToGetSpecial2))
    TESSERA_REFLECTED_TYPE()

private:
    // Both counts start at 0, so a view reading them before the first write gets the same value as
    // a real zero.
    int special_ = 0;
    int special2_ = 0;
    ConfigEntity* cfg_ = nullptr;
    EntityHold<MetaEntity> holder_;
};
