#include "ui/shop/ShopConfirmationPopup.h"

#include "ui/views/UIHelper.h"

void ShopConfirmationPopup::OnPropertiesSet() {
    auto record = Properties();
    cost_ = record ? UIHelper::FormatCurrency(record->costCurrency, record->costAmount) : "";
    hasSprite_ = record && record->sprite != nullptr;
    OnPropertyChanged("Cost");
    OnPropertyChanged("HasSprite");
}

void ShopConfirmationPopup::Purchase() {
    auto record = Properties();
    // Taken before closing: the record may be replaced once the popup is gone.
    auto purchase = record ? record->purchase : nullptr;
    if (purchase && *purchase) (*purchase)();
    Close();
}
