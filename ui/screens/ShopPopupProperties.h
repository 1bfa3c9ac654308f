// Least form of the record of a screen that is not built yet: the popup defaults only.
#pragma once

#include "ui/framework/UIPopupProperties.h"

class ShopPopupProperties : public Zelt::UI::UIPopupProperties {
public:
    ZELT_UI_PROPERTIES(ShopPopupProperties, Zelt::UI::UIPopupProperties)
};
