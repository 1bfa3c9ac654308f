// One line of editable text: selected by a press, fed by the keyboard's text input while
// selected, ended by Return or by a press elsewhere. Typing goes in at the caret and replaces the
// selection; the caret and the selection ends count UTF-16 units of the text.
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

    // Keyboard input while focused (the touch layer forwards SDL text and key events): typed
    // text goes in at the caret, replacing the selection.
    void AppendText(const std::string& utf8);
    // Deletes the selection, else the character before the caret.
    void Backspace();
    // Deletes the selection, else the character after the caret.
    void Delete();
    void Submit();

    // The caret (the selection's moving end), 0 .. length in UTF-16 units; setting it clamps and
    // empties the selection.
    int caretPosition() const { return focus_; }
    void caretPosition(int position);
    int selectionAnchorPosition() const { return anchor_; }
    int selectionFocusPosition() const { return focus_; }
    // Selects from anchor to focus (the caret), clamped.
    void SetSelection(int anchor, int focus);
    bool hasSelection() const { return anchor_ != focus_; }
    void SelectAll();
    // Caret moves; with `shift` the selection's anchor stays where it was.
    void MoveLeft(bool shift = false);
    void MoveRight(bool shift = false);
    void MoveTextStart(bool shift = false);
    void MoveTextEnd(bool shift = false);
    // The focused field, if any.
    static InputField* Focused();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;

private:
    void Refresh();
    void ClampSelection();
    // Replaces the selection with `utf8` and puts the caret after it.
    void ReplaceSelection(const std::string& utf8);
    int Length() const;

    std::string text_;
    int anchor_ = 0, focus_ = 0;
    int limit_ = 0;  // 0: no limit
    Text* textComponent_ = nullptr;
    Graphic* placeholder_ = nullptr;
    bool focused_ = false;
    UiEvent<const std::string&> onValueChanged_, onEndEdit_, onSubmit_;
};

}  // namespace Platform::Ui
