// The shop: a vertical scroll of categories, each a row of product cards. Counts every opening
// and the time spent inside in the player metrics.
#pragma once

#include <string>

#include "ui/framework/UIPopup.h"
#include "ui/views/ShopPopupProperties.h"

namespace Platform::Ui {
class ScrollRect;
}

class MetaContext;

class ShopPopup : public Zelt::UI::UIPopup<ShopPopupProperties> {
public:
    Platform::Ui::ScrollRect* scrollView = nullptr;

    // Shows "shop_popup" with its default record; also the developer command "shop".
    static void Open();

    // Scrolls so that the category's row is at the top, as far as the content allows.
    void FocusOnCategory(const std::string& category);

    void Update() override;

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
    void OnAfterAppear() override;

private:
    MetaContext* metaContext_ = nullptr;
};
