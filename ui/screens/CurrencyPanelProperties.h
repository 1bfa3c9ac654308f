// Least form of the currency panel's record: the panel defaults only.
#pragma once

#include "ui/framework/UIPanelProperties.h"

class CurrencyPanelProperties : public Zelt::UI::UIPanelProperties {
public:
    ZELT_UI_PROPERTIES(CurrencyPanelProperties, Zelt::UI::UIPanelProperties)
};
