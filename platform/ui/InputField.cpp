#include "platform/ui/InputField.h"

#include "platform/engine/Engine.h"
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
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) {
    text_ = CutToCharacters(t, limit_);
    Refresh();
}

void InputField::Refresh() {
    if (textComponent_) textComponent_->text(text_);
    if (placeholder_) placeholder_->enabled(text_.empty());
}

InputField* InputField::Focused() { return g_focused; }

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::SetSelectedGameObject(gameObject());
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
    text(text_ + clean);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string t = text_;
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    t.erase(i);
    text(std::move(t));
}

void InputField::Submit() {
    if (!focused_) return;
    onSubmit_.Invoke(text_);
    DeactivateInputField();
}

}  // namespace Platform::Ui
