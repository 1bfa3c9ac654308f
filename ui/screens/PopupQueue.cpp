/*
 * Keeps waiting popups in order and asks the control module to show the next one when the layer
 * reports that the current one closed; Push starts the chain if none is open.
 */
#include "ui/screens/PopupQueue.h"

#include "ui/framework/PopupEventArgs.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"

using Zelt::UI::UIPopupLayer;

PopupQueue::PopupQueue() { UIPopupLayer::OnPopupClose.Add<&PopupQueue::OnPopupClosed>(this); }

PopupQueue::~PopupQueue() { UIPopupLayer::OnPopupClose.Remove<&PopupQueue::OnPopupClosed>(this); }

void PopupQueue::Push(const std::string& popupId, Zelt::UI::PropertiesUpdate update) {
    popups.push_back({popupId, std::move(update)});
    if (currentPopupId.empty()) EnqueueNext();
}

void PopupQueue::EnqueueNext() {
    if (popups.empty()) return;
    Data next = std::move(popups.front());
    popups.erase(popups.begin());
    // Set before ShowPopup, so a close raised during that call already matches.
    currentPopupId = next.popupId;
    if (auto* control = Zelt::UI::UIManager::GetModule<Zelt::UI::UIControlModule>())
        control->ShowPopup(next.popupId, next.propertiesUpdate);
}

void PopupQueue::OnPopupClosed(UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) {
    // Closes of other popup ids must not advance the queue.
    if (currentPopupId.empty() || currentPopupId != e.popupId) return;
    currentPopupId.clear();
    EnqueueNext();
}
