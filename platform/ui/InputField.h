// One line of editable text: selected by a press, fed by the keyboard's text input while
// selected, ended by Return or by a press elsewhere.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"

namespace Platform::Ui {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changes.
    void text(std::string t);
    void SetTextWithoutNotify(std::string t);
    int characterLimit() const { return limit_; }
    void characterLimit(int n) { limit_ = n; }
    Text* textComponent() const { return textComponent_; }
    void textComponent(Text* t) { textComponent_ = t; Refresh(); }
    Graphic* placeholder() const { return placeholder_; }
    void placeholder(Graphic* g) { placeholder_ = g; Refresh(); }
    bool isFocused() const { return focused_; }

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
    UiEvent<const std::string&>& onSubmit() { return onSubmit_; }

    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input while focused (the touch layer forwards SDL text and key events).
    void AppendText(const std::string& utf8);
    void Backspace();
    void Submit();
    // The focused field, if any.
    static InputField* Focused();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string text_;
    int limit_ = 0;  // 0: no limit
    Text* textComponent_ = nullptr;
    Graphic* placeholder_ = nullptr;
    bool focused_ = false;
    UiEvent<const std::string&> onValueChanged_, onEndEdit_, onSubmit_;
};

}  // namespace Platform::Ui
