/*
 * Shows the counters whose currency bits are set in the panel's record, and opens the shop tagged
 * with where the tap came from.
 */
#include "ui/screens/CurrencyPanel.h"

#include "platform/engine/GameObject.h"
#include "ui/views/UIViews.h"

bool CurrencyPanel::IsEnabled(Currency flags, Currency active) {
    // With flags 5, an active of 4 matches and 2 does not.
    return (static_cast<int>(flags) & static_cast<int>(active)) == static_cast<int>(active);
}

void CurrencyPanel::OnPropertiesSet() {
    const auto record = Properties();
    if (!record) return;
    if (lives) lives->SetActive(IsEnabled(record->currencies, Currency::Lives));
    if (gold) gold->SetActive(IsEnabled(record->currencies, Currency::Gold));
    if (star) star->SetActive(IsEnabled(record->currencies, Currency::Star));
}

void CurrencyPanel::OpenShop() {
    UIViews::Popup::Shop.Show([](std::shared_ptr<ShopPopupProperties> record) {
        record->source = "currency_icon";
        return record;
    });
}
