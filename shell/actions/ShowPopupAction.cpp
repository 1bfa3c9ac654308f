/*
 * Holds the queue while a popup is on screen. Start listens for the close event, asks the control
 * module to show the popup, and learns from the open event whether that worked; OnPopupClose then
 * completes the action.
 */
#include "shell/actions/ShowPopupAction.h"

#include "framework/logging/Dbg.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"

using Zelt::Framework::Utils::Dbg;
using Zelt::UI::UIPopupLayer;

ShowPopupAction::~ShowPopupAction() { End(); }

void ShowPopupAction::Start() {
    if (!subscribed) {
        // Subscribed before showing, so a popup that closes again inside ShowPopup is still
        // noticed.
        UIPopupLayer::OnPopupClose.Add<&ShowPopupAction::OnPopupClose>(this);
        subscribed = true;
    }
    auto* control = Zelt::UI::UIManager::GetModule<Zelt::UI::UIControlModule>();
    // A popup that did not open would never close: the queue would wait for ever.
    opened = false;
    if (control) {
        UIPopupLayer::OnPopupOpen.Add<&ShowPopupAction::OnPopupOpen>(this);
        // The open handler is needed only during ShowPopup; the guard removes it on leaving the
        // block, even by an exception.
        struct Unsubscribe {
            ShowPopupAction* action;
            ~Unsubscribe() { UIPopupLayer::OnPopupOpen.Remove<&ShowPopupAction::OnPopupOpen>(action); }
        } unsubscribe{this};
        control->ShowPopup(popupId, propertiesUpdate);
    }
    if (opened) return;
    Dbg::LogError(control ? "No popup \"" + popupId + "\" to show; the action ends"
                          : "No UI control module to show the popup \"" + popupId + "\"; the action ends");
    CompleteAction();
}

void ShowPopupAction::OnPopupOpen(UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) {
    // The event is shared by all popups, so others opening meanwhile must not count.
    if (e.popupId == popupId) opened = true;
}

void ShowPopupAction::End() {
    if (!subscribed) return;
    UIPopupLayer::OnPopupClose.Remove<&ShowPopupAction::OnPopupClose>(this);
    subscribed = false;
}

void ShowPopupAction::OnPopupClose(UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) {
    if (e.popupId == popupId) CompleteAction();
}
