#include "ui/framework/UIPopupQueueModule.h"

#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"

namespace Zelt::UI {

namespace {
constexpr char kClosedTag = 0;
}

// The close event is static and outlives scenes: the listener holds the module weakly, so a
// module dropped without its callbacks (an engine reset) is skipped rather than called.
void UIPopupQueueModule::Initialize() {
    Platform::Ref<UIPopupQueueModule> self(this);
    UIPopupLayer::OnPopupClose.Add(UIPopupLayer::PopupEvent::Handler(
        Platform::DelegateKey{this, &kClosedTag, 0}, [self](UIPopupLayer* sender, const PopupEventArgs& e) {
            if (UIPopupQueueModule* module = self.Get()) module->OnPopupClosed(sender, e);
        }));
}

void UIPopupQueueModule::Destroy() { UIPopupLayer::OnPopupClose.Remove(Platform::DelegateKey{this, &kClosedTag, 0}); }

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
