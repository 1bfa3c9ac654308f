/*
 * Stores a label and an action; a click runs a copy, so the action may replace itself through Set.
 */
#include "devtools/profile/GenericButton.h"

#include "platform/ui/Text.h"

namespace Zelt::Dev::ProfileTool {

void GenericButton::Set(const std::string& text, std::function<void()> action) {
    if (textField) textField->text(text);
    onClick = std::move(action);
}

void GenericButton::Click() {
    if (auto action = onClick) action();
}

}  // namespace Zelt::Dev::ProfileTool
