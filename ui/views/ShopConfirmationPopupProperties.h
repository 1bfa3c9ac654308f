// The purchase confirmation's record: what is bought, its price and the purchase to run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "ui/binding/UIListBinder.h"
#include "ui/framework/UIPopupProperties.h"

class ShopConfirmationPopupProperties : public Zelt::UI::UIPopupProperties {
public:
    std::string name;
    // RewardViewModel::Entry handles of what the purchase gives; left empty when a sprite is shown.
    std::shared_ptr<Zelt::UI::BindingList> rewards;
    std::shared_ptr<Platform::Render::Sprite> sprite;
    std::string costCurrency;
    double costAmount = 0;
    // Run when the player confirms.
    std::shared_ptr<std::function<void()>> purchase;
    ZELT_UI_PROPERTIES(ShopConfirmationPopupProperties, Zelt::UI::UIPopupProperties, name, rewards, sprite,
                       costCurrency, costAmount, purchase)
};
