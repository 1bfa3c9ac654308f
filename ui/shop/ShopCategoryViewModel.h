// One category row of the shop: its title and the cards of its visible products.
#pragma once

#include <memory>
#include <string>

#include "ui/binding/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

class ShopCategoryViewModel : public Zelt::UI::ViewModelBase {
public:
    ShopCategoryViewModel() { initializationMode = Zelt::UI::ViewModelInitializationMode::None; }

    std::string ID() const { return id_; }
    std::string Name() const { return name_; }
    std::shared_ptr<Zelt::UI::BindingList> Elements() const { return elements_; }

    // The argument is the category's Config entity.
    void Initialize(const Platform::Value& arg) override;
    void Destroy() override;

    TESSERA_REFLECT_MEMBERS(ShopCategoryViewModel, TESSERA_PROPERTY(ID), TESSERA_PROPERTY(Name), TESSERA_PROPERTY(Elements))
    TESSERA_REFLECTED_TYPE()

private:
    std::string id_;
    std::string name_;
    std::shared_ptr<Zelt::UI::BindingList> elements_;
    ConfigEntity* configEntity_ = nullptr;
};
