// A stacked, focus-aware frame. The popup layer decides when focus moves.
#pragma once

#include "ui/framework/UIFrame.h"
#include "ui/framework/UIPopupProperties.h"

namespace Zelt::UI {

// Hides a popup by id through its manager (kept out of the template).
void ClosePopup(UIControlModule* manager, const std::string& id);

template <typename T = UIPopupProperties>
class UIPopup : public UIFrame<T>, public IUIPopup {
public:
    void LoseFocus() override { OnFocusLost(); }
    void Focus() override { OnFocus(); }
    void Close() { ClosePopup(this->manager, this->id); }

protected:
    virtual void OnFocus() {}
    virtual void OnFocusLost() {}
};

}  // namespace Zelt::UI
