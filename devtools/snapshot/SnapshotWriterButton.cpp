/*
 * Keeps the name apart from the label, so a click passes the right name to a copy of the callback
 * even without a text field.
 */
#include "devtools/snapshot/SnapshotWriterButton.h"

#include "platform/ui/Text.h"

namespace Zelt::Dev::Snapshot {

void SnapshotWriterButton::Set(const std::string& name, std::function<void(const std::string&)> onClicked) {
    if (nameText) nameText->text(name);
    writerName = name;
    clicked = std::move(onClicked);
}

void SnapshotWriterButton::Clicked() {
    if (auto action = clicked) action(writerName);
}

}  // namespace Zelt::Dev::Snapshot
