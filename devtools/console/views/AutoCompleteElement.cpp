#include "devtools/console/views/AutoCompleteElement.h"

#include "platform/core/Text.h"
#include "platform/ui/Text.h"

namespace Zelt::Dev::Console {

void AutoCompleteElement::Set(const std::string& text, std::function<void()> selected) {
    if (contentText) {
        // An entry shows one line; a long candidate (a pasted history entry) is cut with an
        // ellipsis, so laying it out stays cheap. Choosing it still takes the whole text.
        if (text.size() > MaxShownLength) {
            std::size_t cut = MaxShownLength;
            while (cut > 0 && Platform::IsUtf8Continuation(static_cast<unsigned char>(text[cut]))) --cut;
            contentText->text(text.substr(0, cut) + "\xE2\x80\xA6");
        } else {
            contentText->text(text);
        }
        contentText->color(unselectedTextColor);
    }
    onSelected = std::move(selected);
}

const std::string& AutoCompleteElement::Text() const {
    static const std::string empty;
    return contentText ? contentText->text() : empty;
}

void AutoCompleteElement::Selected() {
    // A copy: the action lays the page out again, which pools this entry.
    if (auto action = onSelected) action();
}

void AutoCompleteElement::OnSelect() {
    if (contentText) contentText->color(selectedTextColor);
}
void AutoCompleteElement::OnDeselect() {
    if (contentText) contentText->color(unselectedTextColor);
}
void AutoCompleteElement::OnPointerDown(Platform::Ui::PointerEventData&) { OnSelect(); }
void AutoCompleteElement::OnPointerUp(Platform::Ui::PointerEventData&) { OnDeselect(); }

}  // namespace Zelt::Dev::Console
