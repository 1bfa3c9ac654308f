/*
 * Runs the console panel: it mirrors the log into a text, hands submitted lines to the console and
 * offers completions at the caret. Awake subscribes to the input field, the candidate list and the
 * quick-access menu, while the log subscription lasts only from Show to Hide. Update polls keys,
 * caret and window height each frame. Text changes and caret moves both lead to HandleCaret, which
 * asks the console for candidates, and a chosen candidate comes back through OnElementSelected
 * into the input line. Initialize has to supply the console before Show can do anything.
 */
#include "devtools/console/views/ZeltConsoleView.h"

#include "devtools/console/Statement.h"
#include "devtools/console/ZeltConsole.h"
#include "devtools/console/views/AutoCompleteLayoutView.h"
#include "devtools/console/views/QuickAccessMenuView.h"
#include "platform/core/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Zelt::Dev::Console {

void ZeltConsoleView::Initialize(ZeltConsole* owner) {
    console = owner;
    if (quickAccessMenuView) quickAccessMenuView->Initialize(owner);
}

bool ZeltConsoleView::IsActive() const { return gameObject()->activeInHierarchy(); }

void ZeltConsoleView::Awake() {
    rectTransform = dynamic_cast<Platform::Ui::RectTransform*>(transform());
    if (inputField) {
        inputField->onSubmit().AddListener<&ZeltConsoleView::OnSubmit>(this);
        inputField->onValueChanged().AddListener<&ZeltConsoleView::OnValueChanged>(this);
        // Remembers the exact object subscribed to, so OnDestroy unsubscribes from that one even
        // if the public pointer has been changed since.
        subscribedField_ = inputField;
    }
    if (autoCompleteLayout) {
        autoCompleteLayout->OnElementSelected.Add<&ZeltConsoleView::OnElementSelected>(this);
        subscribedList_ = autoCompleteLayout;
    }
    if (quickAccessMenuView) {
        quickAccessMenuView->OnClosed.Add<&ZeltConsoleView::OnQuickAccessClosed>(this);
        subscribedMenu_ = quickAccessMenuView;
    }
    Platform::Object::DontDestroyOnLoad(gameObject());
}

void ZeltConsoleView::OnDestroy() {
    if (auto* field = subscribedField_.Get()) {
        field->onSubmit().RemoveListener<&ZeltConsoleView::OnSubmit>(this);
        field->onValueChanged().RemoveListener<&ZeltConsoleView::OnValueChanged>(this);
    }
    if (auto* list = subscribedList_.Get()) list->OnElementSelected.Remove<&ZeltConsoleView::OnElementSelected>(this);
    if (auto* menu = subscribedMenu_.Get()) menu->OnClosed.Remove<&ZeltConsoleView::OnQuickAccessClosed>(this);
    // The console drops this subscription itself when it goes first (Destroy hides the view).
    if (subscribed_ && console) console->Logger().OnLogChanged.Remove<&ZeltConsoleView::UpdateContent>(this);
}

void ZeltConsoleView::OnApplicationQuit() { Platform::Object::Destroy(gameObject()); }

void ZeltConsoleView::Show() {
    if (!console) return;
    // A second Show without a Hide between must not add the log listener twice.
    if (!subscribed_) {
        console->Logger().OnLogChanged.Add<&ZeltConsoleView::UpdateContent>(this);
        subscribed_ = true;
    }
    gameObject()->SetActive(true);
    if (inputField) inputField->ActivateInputField();
    // Log changes raised while the view was hidden did not reach it, so the whole text is loaded
    // afresh here.
    if (content) content->text(console->Logger().Content());
    // Resetting to the largest float makes the reading below count as a drop, so the panel is
    // sized anew at each show, even when the window is taller than last time.
    lastHeight = FLT_MAX;
    framesSinceReading_ = 0;
    ReadVisibleHeight();
}

// Drops the log listener before deactivating, and clears the flag so that the next Show subscribes
// again. Calling it while already hidden does no harm to the subscription state.
void ZeltConsoleView::Hide() {
    if (subscribed_ && console) console->Logger().OnLogChanged.Remove<&ZeltConsoleView::UpdateContent>(this);
    subscribed_ = false;
    gameObject()->SetActive(false);
}

void ZeltConsoleView::UpdateContent(ZeltConsoleLogger*, const std::string& text) {
    if (content) content->text(text);
}

// The panel shrinks to stay above an on-screen keyboard and grows back only at the next show.
void ZeltConsoleView::ReadVisibleHeight() {
    const float visible = static_cast<float>(Platform::Screen::visibleFrameHeight());
    if (visible >= lastHeight) return;
    lastHeight = visible;
    if (!rootRectTransform || !rectTransform) return;
    const float screen = static_cast<float>(Platform::Screen::height());
    if (screen <= 0) return;
    const Platform::float2 size = rootRectTransform->sizeDelta();
    // The covered share of the screen is scaled to this view's own height, as pixels and layout
    // units can differ. With a screen of 1000, 600 visible and a view height of 500, the y size
    // delta becomes -(400 / 1000 * 500) = -200.
    rootRectTransform->sizeDelta({size.x, -((screen - visible) / screen * rectTransform->rect().height)});
}

void ZeltConsoleView::Submit() {
    if (!inputField) return;
    OnSubmit(inputField->text());
}

void ZeltConsoleView::OnSubmit(const std::string& text) {
    // Leaving the line with Escape also submits it; that runs nothing.
    if (Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) return;
    if (!console) return;
    console->Execute(text);
    // The command just run may have removed the field, so it is checked again before being
    // touched.
    if (!inputField || inputField->IsDestroyed()) return;
    inputField->text("");
    inputField->ActivateInputField();
    // The field ends its edit after its submit listeners; take the input back next frame.
    reactivate_ = true;
}

void ZeltConsoleView::ClearText() {
    if (!inputField) return;
    inputField->text("");
    inputField->ActivateInputField();
}

void ZeltConsoleView::Close() { Hide(); }

// Acts as a switch: if the list is open, whatever it holds, it is closed; otherwise the history is
// shown, unless it is empty.
void ZeltConsoleView::ShowHistory() {
    if (!autoCompleteLayout || !console) return;
    if (autoCompleteLayout->IsShowing()) {
        autoCompleteLayout->ClearElements();
        return;
    }
    if (!console->GetHistory().empty()) autoCompleteLayout->SetElements(console->GetHistory(), ListPosition());
}

// Hides the panel's root while the menu is up; OnQuickAccessClosed brings it back when the menu
// reports that it closed.
void ZeltConsoleView::OpenQuickAccess() {
    if (rootRectTransform) rootRectTransform->gameObject()->SetActive(false);
    if (quickAccessMenuView) quickAccessMenuView->Show();
}

void ZeltConsoleView::OnQuickAccessClosed() {
    if (rootRectTransform) rootRectTransform->gameObject()->SetActive(true);
}

void ZeltConsoleView::OnValueChanged(const std::string&) { HandleCaret(); }

void ZeltConsoleView::Update() {
    // Comes before the input field check, so pending log changes are raised even in a view without
    // an input line.
    if (console) console->Logger().RaisePending();
    if (!inputField) return;
    if (reactivate_) {
        reactivate_ = false;
        inputField->ActivateInputField();
    }
    using Platform::Input;
    using Platform::KeyCode;
    // Read once, before the keys are handled. A press of the up arrow on an empty line opens the
    // history, and its release in a later frame finds the list showing and moves the focus into
    // it.
    const bool showing = autoCompleteLayout && autoCompleteLayout->IsShowing();
    if (inputField->isFocused()) {
        if (Input::GetKeyDown(KeyCode::UpArrow) && inputField->text().empty() && !showing && console &&
            !console->GetHistory().empty())
            autoCompleteLayout->SetElements(console->GetHistory(), ListPosition());
        else if (showing) {
            // Puts back the caret if the field moved it for this key. The comparison further down
            // then sees no change and does not rebuild the list.
            if (Input::GetKeyDown(KeyCode::UpArrow)) inputField->caretPosition(lastCaretPosition);
            if (Input::GetKeyUp(KeyCode::UpArrow)) autoCompleteLayout->FocusFirst();
        }
    }
    // While the list has the focus, Escape or Backspace returns the input to the line.
    if ((Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Backspace)) && !inputField->isFocused() &&
        autoCompleteLayout && autoCompleteLayout->IsFocused())
        inputField->ActivateInputField();
    // The caret can move without a change of text, by arrow key or click, which raises no value
    // event; polling catches that.
    if (inputField->caretPosition() != lastCaretPosition) {
        HandleCaret();
        lastCaretPosition = inputField->caretPosition();
    }
    if (++framesSinceReading_ >= KeyboardCheckFrames) {
        framesSinceReading_ = 0;
        ReadVisibleHeight();
    }
}

// Finds where the list should open: at the first glyph of the token left of the caret. A caret at
// 5 looks up the token at 4. Without a token the end of the text is used, and an index with no
// glyph leaves x at 0.
Platform::float2 ZeltConsoleView::ListPosition() {
    const std::string& text = inputField->text();
    Statement statement(text, true);
    const Token* token = statement.GetTokenAt(inputField->caretPosition() - 1);
    const int start = token ? token->StartIndex : Platform::Utf16Length(text);
    Platform::float2 at{0, 0};
    if (auto* label = inputField->textComponent()) {
        // Token positions count UTF-16 units while the glyphs are indexed by character, so text
        // outside the basic plane would shift the list without this conversion.
        const int index = Platform::CharacterIndexOfUtf16(text, start);
        const auto& layout = label->layout();
        if (index >= 0 && index < static_cast<int>(layout.glyphs.size()))
            at = {layout.glyphs[static_cast<std::size_t>(index)].rect.x, 0};
    }
    if (!autoCompletePointer) return at;
    // Placing the pointer at the label offset and reading its position back converts the offset to
    // world coordinates. Without a pointer the raw offset is returned.
    autoCompletePointer->anchoredPosition(at);
    const Platform::float3 world = autoCompletePointer->position();
    return {world.x, world.y};
}

void ZeltConsoleView::HandleCaret() {
    if (!inputField || !autoCompleteLayout || !console) return;
    const Platform::float2 position = ListPosition();
    const std::string& text = inputField->text();
    if (text.empty()) {
        autoCompleteLayout->ClearElements();
        return;
    }
    Statement statement(text, true);
    const Token* token = statement.GetTokenAt(inputField->caretPosition() - 1);
    if (!token) {
        autoCompleteLayout->ClearElements();
        return;
    }
    const std::string typed = token->Text();
    std::vector<std::string> candidates;
    // The first token is completed as a command name. Later ones are parameters counted from zero,
    // so token 2 asks for parameter 1 of the command named by token 0.
    if (token->TokenIndex == 0) {
        candidates = console->GetCommands(typed);
    } else {
        auto found = console->GetParameterAutoComplete(statement.Item(0).Text(), token->TokenIndex - 1, typed);
        if (found) candidates = std::move(*found);
    }
    // A single candidate equal to what is typed has nothing left to complete, so the list closes
    // as it does for no candidates.
    if (candidates.empty() || (candidates.size() == 1 && candidates.front() == typed)) {
        autoCompleteLayout->ClearElements();
        return;
    }
    autoCompleteLayout->SetElements(candidates, position);
}

void ZeltConsoleView::OnElementSelected(AutoCompleteLayoutView*, const std::string& chosen) {
    if (autoCompleteLayout) autoCompleteLayout->ClearElements();
    const std::string& text = inputField->text();
    Statement statement(text, true);
    std::string next = chosen;
    // Only the token at the caret is replaced and the rest of the line stays. With no tokens, the
    // choice becomes the whole line, as when picking from the history on an empty line.
    if (statement.Length() > 0) {
        const Token* token = statement.GetTokenAt(inputField->caretPosition() - 1);
        statement.ReplaceToken(token->TokenIndex, chosen);
        next = statement.Text();
    }
    inputField->text(next);
    inputField->ActivateInputField();
    // Runs after the new text is set, so the caret lands behind the completed line and typing can
    // go on there.
    inputField->MoveTextEnd(false);
}

}  // namespace Zelt::Dev::Console
