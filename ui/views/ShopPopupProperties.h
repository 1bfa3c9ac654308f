// The shop popup's record: where it was opened from and the category to scroll to.
#pragma once

#include <string>

#include "ui/framework/UIPopupProperties.h"

class ShopPopupProperties : public Zelt::UI::UIPopupProperties {
public:
    std::string source;    // kept in the player metrics
    std::string category;  // configuration id of a category; empty: the top
    ZELT_UI_PROPERTIES(ShopPopupProperties, Zelt::UI::UIPopupProperties, source, category)
};
