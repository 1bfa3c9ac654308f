// The shop popup's record: where it was opened from and which category it opens on.
#pragma once

#include <string>

#include "ui/framework/UIPopupProperties.h"

class ShopPopupProperties : public Zelt::UI::UIPopupProperties {
public:
    std::string source;
    std::string category;
    ZELT_UI_PROPERTIES(ShopPopupProperties, Zelt::UI::UIPopupProperties, source, category)
};
