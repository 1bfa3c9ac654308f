// Asks before a purchase: shows what is bought and its price; the confirm button buys it.
#pragma once

#include <string>

#include "ui/framework/UIPopup.h"
#include "ui/views/ShopConfirmationPopupProperties.h"

class ShopConfirmationPopup : public Zelt::UI::UIPopup<ShopConfirmationPopupProperties> {
public:
    std::string Cost() const { return cost_; }
    bool HasSprite() const { return hasSprite_; }

    // The confirm button: runs the purchase, then closes. Closing any other way buys nothing.
    void Purchase();

    TESSERA_REFLECT_MEMBERS(ShopConfirmationPopup, TESSERA_PROPERTY(Cost), TESSERA_PROPERTY(HasSprite))
    TESSERA_REFLECTED_TYPE()

protected:
    void OnPropertiesSet() override;

private:
    std::string cost_;
    bool hasSprite_ = false;
};
