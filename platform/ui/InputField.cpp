/*
 * Edits one line of UTF-8 text through a selection counted in UTF-16 units, and tracks which field
 * has the focus. Typing and deleting end in ReplaceSelection, which builds the new string and
 * passes it to text(); that applies the limit, clamps the selection, refreshes the shown
 * components and then raises the change event. Focus follows the event system's selection through
 * OnSelect and OnDeselect, with one pointer shared by all fields.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameActivity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Platform::Ui {
namespace {

InputField* g_focused = nullptr;

// An engine reset frees the field without deselecting it.
const bool g_resetHooked = [] {
    Engine::resetting().Add([] { g_focused = nullptr; });
    return true;
}();

// Characters, not bytes, count towards the limit.
std::string CutToCharacters(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only lead bytes count and the cut
        // never splits one. For "aéb" with limit 2 it falls at byte 3, after both bytes of é.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == limit) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

}  // namespace

void InputField::text(std::string t) {
    t = CutToCharacters(t, limit_);
    // Equal text returns before the event, so a listener that writes back the same text does not
    // loop.
    if (t == text_) return;
    text_ = std::move(t);
    ClampSelection();
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) {
    text_ = CutToCharacters(t, limit_);
    ClampSelection();
    Refresh();
}

int InputField::Length() const { return Utf16Length(text_); }

void InputField::ClampSelection() {
    const int n = Length();
    anchor_ = std::clamp(anchor_, 0, n);
    focus_ = std::clamp(focus_, 0, n);
}

void InputField::caretPosition(int position) {
    anchor_ = focus_ = position;
    ClampSelection();
}

void InputField::SetSelection(int anchor, int focus) {
    anchor_ = anchor;
    focus_ = focus;
    ClampSelection();
}

void InputField::SelectAll() { SetSelection(0, Length()); }

// Without shift a selection collapses to its left end and the caret takes no further step.
void InputField::MoveLeft(bool shift) {
    int to = focus_;
    if (!shift && hasSelection()) {
        to = std::min(anchor_, focus_);
    } else if (to > 0) {
        // Step over a whole code point (two units for one above U+FFFF).
        const std::size_t byte = ByteOffsetOfUtf16(text_, to);
        std::size_t prev = byte;
        // to > 0 guarantees at least one byte before the caret, which the first decrement needs.
        do --prev;
        while (prev > 0 && IsUtf8Continuation(static_cast<unsigned char>(text_[prev])));
        to -= Utf16UnitsOfLead(static_cast<unsigned char>(text_[prev]));
    }
    if (shift) SetSelection(anchor_, to);
    else caretPosition(to);
}

void InputField::MoveRight(bool shift) {
    int to = focus_;
    if (!shift && hasSelection()) {
        to = std::max(anchor_, focus_);
    } else if (to < Length()) {
        // The byte at the caret is a lead byte, from which the step of one or two units is read.
        to += Utf16UnitsOfLead(static_cast<unsigned char>(text_[ByteOffsetOfUtf16(text_, to)]));
    }
    if (shift) SetSelection(anchor_, to);
    else caretPosition(to);
}

void InputField::MoveTextStart(bool shift) {
    if (shift) SetSelection(anchor_, 0);
    else caretPosition(0);
}

void InputField::MoveTextEnd(bool shift) {
    if (shift) SetSelection(anchor_, Length());
    else caretPosition(Length());
}

void InputField::ReplaceSelection(const std::string& utf8) {
    const int lo = std::min(anchor_, focus_), hi = std::max(anchor_, focus_);
    const std::size_t b = ByteOffsetOfUtf16(text_, lo), e = ByteOffsetOfUtf16(text_, hi);
    std::string t = text_.substr(0, b) + utf8 + text_.substr(e);
    std::string cut = CutToCharacters(t, limit_);
    // What the limit cut off comes from the inserted text; the caret stays inside what is left.
    const int caret = std::min(lo + Utf16Length(utf8), Utf16Length(cut));
    // Set before text() so that change listeners already see the new caret, and again afterwards,
    // clamped to whatever text they left. Inserting "xyz" at the end of "abcd" with limit 5 leaves
    // "abcdx" and the caret at 5.
    anchor_ = focus_ = caret;
    text(std::move(cut));
    caretPosition(caret);
}

void InputField::Refresh() {
    FrameActivity::Note();
    if (textComponent_) textComponent_->text(text_);
    if (placeholder_) placeholder_->enabled(text_.empty());
}

InputField* InputField::Focused() { return g_focused; }

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::SetSelectedGameObject(gameObject());
    // Covers the case where the selection call did not itself focus the field.
    if (!focused_) OnSelect();
}

void InputField::DeactivateInputField() {
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    if (focused_) OnDeselect();
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    focused_ = true;
    g_focused = this;
}

// The guard makes onEndEdit fire once per editing session, even when the event system and
// DeactivateInputField both end it. The shared pointer is cleared only if another field has not
// already taken it.
void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    if (g_focused == this) g_focused = nullptr;
    onEndEdit_.Invoke(text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::AppendText(const std::string& utf8) {
    if (!focused_) return;
    std::string clean;
    for (char c : utf8)
        if (c != '\n' && c != '\r') clean.push_back(c);
    ReplaceSelection(clean);
}

void InputField::Backspace() {
    if (!focused_) return;
    // With nothing selected, the character before the caret is selected first: MoveLeft steps over
    // it and the anchor goes back to the old caret. A two-unit character before caret 2 gives the
    // range 0..2, so it is removed whole.
    if (!hasSelection()) {
        if (focus_ == 0) return;
        const int end = focus_;
        MoveLeft();
        anchor_ = end;
    }
    ReplaceSelection("");
}

void InputField::Delete() {
    if (!focused_) return;
    if (!hasSelection()) {
        if (focus_ >= Length()) return;
        const int start = focus_;
        MoveRight();
        anchor_ = start;
    }
    ReplaceSelection("");
}

void InputField::Submit() {
    if (!focused_) return;
    // Raised while the field still has focus; onEndEdit follows from the deactivation.
    onSubmit_.Invoke(text_);
    DeactivateInputField();
}

}  // namespace Platform::Ui
