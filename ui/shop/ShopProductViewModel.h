// One product card: name, description, kind and what one unit would give.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/binding/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "world/contexts/EntityValue.h"
#include "world/meta/MetaEntity.h"

class ConfigEntity;

class ShopProductViewModel : public Zelt::UI::ViewModelBase {
public:
    enum class PurchaseType : std::int32_t { None = 0, Currency = 2 };

    ShopProductViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }

    // Set on the template: reward ids the card leaves out.
    std::vector<std::string> filterOutRewards;

    std::string Id() const { return id_; }
    std::string Name() const { return name_; }
    std::string Description() const { return description_; }
    PurchaseType Type() const { return type_; }
    // (id, reward entry) pairs, as RewardViewModel::Entry handles.
    std::shared_ptr<Zelt::UI::BindingList> Rewards() const { return rewards_; }
    Platform::Value FirstReward() const { return firstReward_; }
    bool IsTimed() const { return isTimed_; }

    // The argument is the product's Meta entity (on offer) or its Config entity.
    void Initialize(const Platform::Value& arg) override;
    void UpdateRewards();

    TESSERA_REFLECT_MEMBERS(ShopProductViewModel, TESSERA_PROPERTY(Id), TESSERA_PROPERTY(Name),
                            TESSERA_PROPERTY(Description), TESSERA_PROPERTY(Type), TESSERA_PROPERTY(Rewards),
                            TESSERA_PROPERTY(FirstReward), TESSERA_PROPERTY(IsTimed))
    TESSERA_REFLECTED_TYPE()

private:
    std::string id_;
    std::string name_;
    std::string description_;
    PurchaseType type_ = PurchaseType::None;
    std::shared_ptr<Zelt::UI::BindingList> rewards_;
    Platform::Value firstReward_;
    bool isTimed_ = false;
    EntityHold<MetaEntity> metaEntity_;
    ConfigEntity* configEntity_ = nullptr;
};
