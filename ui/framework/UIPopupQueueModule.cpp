#include "ui/framework/UIPopupQueueModule.h"

#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"

namespace Zelt::UI {

void UIPopupQueueModule::Initialize() { UIPopupLayer::OnPopupClose.Add<&UIPopupQueueModule::OnPopupClosed>(this); }

void UIPopupQueueModule::Destroy() { UIPopupLayer::OnPopupClose.Remove<&UIPopupQueueModule::OnPopupClosed>(this); }

void UIPopupQueueModule::Push(const std::string& popupId, const PropertiesUpdate& update) {
    popups.push_back({popupId, update});
    if (currentPopupId.empty()) EnqueueNext();
}

void UIPopupQueueModule::EnqueueNext() {
    if (popups.empty()) return;
    Data next = popups.front();
    popups.erase(popups.begin());
    currentPopupId = next.popupId;
    if (auto* control = UIManager::GetModule<UIControlModule>()) control->ShowPopup(next.popupId, next.propertiesUpdate);
}

void UIPopupQueueModule::OnPopupClosed(UIPopupLayer*, const PopupEventArgs& e) {
    if (!currentPopupId.empty() && currentPopupId == e.popupId) {
        currentPopupId.clear();
        EnqueueNext();
    }
}

}  // namespace Zelt::UI
