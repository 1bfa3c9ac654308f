/*
 * Builds a price's rich text from the currency's config: GetCurrencyRichText supplies the sprite
 * tag that FormatCurrency puts before the amount.
 */
#include "ui/shop/ShopCurrencyText.h"

#include "platform/core/Value.h"
#include "shell/config/ConfigManager.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigEntity.h"

std::string ShopCurrencyText::GetCurrencyRichText(const std::string& currencyId) {
    ConfigEntity* cfg = ConfigManager::GetConfig(currencyId);
    // An unknown currency, or one without a currency config, gives a tag with an empty sprite
    // name.
    const std::string sprite = cfg && cfg->hasCurrencyConfig() ? cfg->currencyConfig()->textSprite : "";
    return "<sprite name=\"" + sprite + "\">";
}

std::string ShopCurrencyText::FormatCurrency(const std::string& currencyId, double amount) {
    return GetCurrencyRichText(currencyId) + " " + Platform::Value(amount).ToString();
}
