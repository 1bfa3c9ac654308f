/*
 * Sorts the frames below this object into popups and panels, then serves as the single entry point
 * for showing and hiding them. Initialize has to run before requests by id or type can find those
 * frames in the layers. Apart from that it keeps no record of what is shown, and a request for a
 * layer that is not set is silently dropped.
 */
#include "ui/framework/UIControlModule.h"

#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIPanelLayer.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UIPopupLayer.h"

namespace Zelt::UI {

using Zelt::Framework::Utils::Dbg;

void ClosePopup(UIControlModule* manager, const std::string& id) {
    if (manager) manager->HidePopup(id);
}

void UIControlModule::Initialize() {
    if (isInitialized) {
        Dbg::LogWarning("UIManager is already initialized.");
        return;
    }
    // The popup layer gets its manager before the first frame is registered with it.
    if (popupLayer) popupLayer->Initialize(this);
    // The search includes inactive objects, so screens that start out hidden are registered too.
    for (UIBase* frame : gameObject()->GetComponentsInChildren<UIBase>(true)) {
        // A frame with both interfaces counts as a popup only; one with neither is not registered
        // or initialised here.
        if (dynamic_cast<IUIPopup*>(frame)) {
            if (popupLayer) popupLayer->Register(frame);
            // Runs even without a layer, since UIFrameBase deactivates its object in this call and
            // the screen would otherwise stay visible.
            frame->Initialize(this);
        } else if (dynamic_cast<IUIPanel*>(frame)) {
            if (panelLayer) panelLayer->Register(frame);
            frame->Initialize(this);
        }
    }
    isInitialized = true;
}

void UIControlModule::ShowPopup(const std::string& id, const PropertiesUpdate& update) {
    if (popupLayer) popupLayer->Show(id, update);
}
void UIControlModule::HidePopup(const std::string& id) {
    if (popupLayer) popupLayer->Hide(id);
}
void UIControlModule::HideAllPopups() {
    if (popupLayer) popupLayer->HideAll();
}
void UIControlModule::HideTopPopup() {
    if (popupLayer) popupLayer->HideTopPopup();
}
void UIControlModule::ShowPanel(const std::string& id, const PropertiesUpdate& update) {
    if (panelLayer) panelLayer->Show(id, update);
}
void UIControlModule::HidePanel(const std::string& id) {
    if (panelLayer) panelLayer->Hide(id);
}
void UIControlModule::HideAllPanels() {
    if (panelLayer) panelLayer->HideAll();
}
void UIControlModule::SetBasePanels(const PanelLayout& panels, bool showImmediately) {
    if (panelLayer) panelLayer->SetBasePanels(panels, showImmediately);
}
void UIControlModule::SetPanels(const PanelLayout& panels) {
    if (panelLayer) panelLayer->SetPanels(&panels);
}
// Reached from the ShowPopup template, which passes the class as a type_index so that the header
// needs no definition of the layer.
void UIControlModule::ShowPopupByType(std::type_index type, const PropertiesUpdate& update) {
    if (popupLayer) popupLayer->ShowByType(type, update);
}
void UIControlModule::HidePopupByType(std::type_index type) {
    if (popupLayer) popupLayer->HideByType(type);
}
void UIControlModule::ShowPanelByType(std::type_index type, const PropertiesUpdate& update) {
    if (panelLayer) panelLayer->ShowByType(type, update);
}
void UIControlModule::HidePanelByType(std::type_index type) {
    if (panelLayer) panelLayer->HideByType(type);
}

}  // namespace Zelt::UI
