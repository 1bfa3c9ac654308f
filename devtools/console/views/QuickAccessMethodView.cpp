/*
 * Shows an entry's title and, on a press, passes its index to a copy of the callback, so the
 * handler may call SetMethod meanwhile.
 */
#include "devtools/console/views/QuickAccessMethodView.h"

#include "platform/ui/Text.h"

namespace Zelt::Dev::Console {

void QuickAccessMethodView::SetMethod(const std::string& title, int methodIndex, std::function<void(int)> clicked) {
    if (titleText) titleText->text(title);
    index = methodIndex;
    onClicked = std::move(clicked);
}

void QuickAccessMethodView::Clicked() {
    if (auto action = onClicked) action(index);
}

}  // namespace Zelt::Dev::Console
