/*
 * Shows one category button, colours it by its selected state and passes its title to the stored
 * callback on a press.
 */
#include "devtools/console/views/QuickAccessCategoryView.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zelt::Dev::Console {

void QuickAccessCategoryView::SetCategory(const std::string& categoryTitle,
                                          std::function<void(const std::string&)> clicked) {
    title = categoryTitle;
    if (titleText) titleText->text(categoryTitle);
    onClicked = std::move(clicked);
    // A reused view may still be marked from its last use.
    SetSelected(false);
}

void QuickAccessCategoryView::SetSelected(bool selected) {
    selected_ = selected;
    if (buttonImage) buttonImage->color(selected ? selectedButtonColor : unselectedButtonColor);
    if (titleText) titleText->color(selected ? selectedTitleColor : unselectedTitleColor);
}

void QuickAccessCategoryView::Clicked() {
    // Calls a copy, so the handler may replace onClicked while it runs.
    if (auto action = onClicked) action(title);
}

}  // namespace Zelt::Dev::Console
