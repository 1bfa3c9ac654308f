#include "shell/actions/ShowPopupAction.h"

#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"

using Zelt::UI::UIPopupLayer;

ShowPopupAction::~ShowPopupAction() { End(); }

void ShowPopupAction::Start() {
    if (auto* control = Zelt::UI::UIManager::GetModule<Zelt::UI::UIControlModule>()) {
        control->ShowPopup(popupId, propertiesUpdate);
    }
    if (!subscribed) {
        UIPopupLayer::OnPopupClose.Add<&ShowPopupAction::OnPopupClose>(this);
        subscribed = true;
    }
}

void ShowPopupAction::End() {
    if (!subscribed) return;
    UIPopupLayer::OnPopupClose.Remove<&ShowPopupAction::OnPopupClose>(this);
    subscribed = false;
}

void ShowPopupAction::OnPopupClose(UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) {
    if (e.popupId == popupId) CompleteAction();
}
