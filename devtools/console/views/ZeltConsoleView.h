// The console panel: the scrolling log text, the input line with candidates that follow the
// caret, and the buttons (submit, clear, close, history, quick access).
#pragma once

#include <cfloat>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/core/Math.h"

namespace Platform::Ui {
class InputField;
class RectTransform;
class Text;
}  // namespace Platform::Ui

namespace Zelt::Dev::Console {

class AutoCompleteLayoutView;
class QuickAccessMenuView;
class ZeltConsole;
class ZeltConsoleLogger;

class ZeltConsoleView : public Platform::Behaviour {
public:
    static constexpr const char* TemplatePath = "ZeltConsole";
    // Frames between two readings of the visible window height.
    static constexpr int KeyboardCheckFrames = 10;

    Platform::Ui::RectTransform* rootRectTransform = nullptr;
    Platform::Ui::InputField* inputField = nullptr;
    Platform::Ui::Text* content = nullptr;
    AutoCompleteLayoutView* autoCompleteLayout = nullptr;
    Platform::Ui::RectTransform* autoCompletePointer = nullptr;
    QuickAccessMenuView* quickAccessMenuView = nullptr;
    int lastCaretPosition = -1;
    ZeltConsole* console = nullptr;
    Platform::Ui::RectTransform* rectTransform = nullptr;
    float lastHeight = FLT_MAX;

    void Initialize(ZeltConsole* owner);
    bool IsActive() const;
    void Show();
    void Hide();
    void UpdateContent(ZeltConsoleLogger* sender, const std::string& text);

    // Buttons.
    void Submit();
    void ClearText();
    void Close();
    void ShowHistory();
    void OpenQuickAccess();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The candidates for the token left of the caret (also run on every change of the text).
    void HandleCaret();

private:
    void OnSubmit(const std::string& text);
    void OnValueChanged(const std::string& text);
    void OnElementSelected(AutoCompleteLayoutView* sender, const std::string& text);
    void OnQuickAccessClosed();
    Platform::float2 ListPosition();
    void ReadVisibleHeight();

    // What Awake subscribed to, held weakly: the parts may be destroyed before this view.
    Platform::Ref<Platform::Ui::InputField> subscribedField_;
    Platform::Ref<AutoCompleteLayoutView> subscribedList_;
    Platform::Ref<QuickAccessMenuView> subscribedMenu_;
    bool subscribed_ = false;
    bool reactivate_ = false;
    int framesSinceReading_ = 0;
};

}  // namespace Zelt::Dev::Console
