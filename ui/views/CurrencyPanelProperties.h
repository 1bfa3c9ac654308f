// The currency panel's record: which counters it shows and whether their buttons answer.
#pragma once

#include "ui/framework/UIPanelProperties.h"

// The panel's counters as flags.
enum class Currency : int { Lives = 1, Gold = 2, Star = 4 };

constexpr Currency operator|(Currency a, Currency b) {
    return static_cast<Currency>(static_cast<int>(a) | static_cast<int>(b));
}

class CurrencyPanelProperties : public Zelt::UI::UIPanelProperties {
public:
    Currency currencies = Currency::Lives | Currency::Gold | Currency::Star;
    bool isButtonsInteractable = true;
    ZELT_UI_PROPERTIES(CurrencyPanelProperties, Zelt::UI::UIPanelProperties, currencies, isButtonsInteractable)
};
