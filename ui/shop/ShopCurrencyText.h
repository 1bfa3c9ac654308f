// Prices as the shop's texts show them: the currency's inline sprite and the amount.
#pragma once

#include <string>

struct ShopCurrencyText {
    // "<sprite name=\"" + the currency's textSprite + "\">".
    static std::string GetCurrencyRichText(const std::string& currencyId);
    // The rich text of the currency, a blank and the amount as general decimal text.
    static std::string FormatCurrency(const std::string& currencyId, double amount);
};
