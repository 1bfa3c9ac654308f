// Shows and hides screens: finds every frame below it, registers popups with the popup layer
// and panels with the panel layer, and forwards show and hide requests to them by id.
#pragma once

#include <string>

#include "ui/framework/UILayerTypes.h"
#include "ui/framework/UIModule.h"

namespace Zelt::UI {

class UIPanelLayer;
class UIPopupLayer;

class UIControlModule : public UIModule {
public:
    UIPanelLayer* panelLayer = nullptr;
    UIPopupLayer* popupLayer = nullptr;

    void Initialize() override;
    void Destroy() override {}
    bool IsInitialized() const { return isInitialized; }

    void ShowPopup(const std::string& id, const PropertiesUpdate& update = {});
    void HidePopup(const std::string& id);
    void HideAllPopups();
    void HideTopPopup();
    void ShowPanel(const std::string& id, const PropertiesUpdate& update = {});
    void HidePanel(const std::string& id);
    void HideAllPanels();
    void SetBasePanels(const PanelLayout& panels, bool showImmediately);
    void SetPanels(const PanelLayout& panels);

    template <typename T>
    void ShowPopup(const PropertiesUpdate& update = {}) { ShowPopupByType(typeid(T), update); }
    template <typename T>
    void HidePopup() { HidePopupByType(typeid(T)); }
    template <typename T>
    void ShowPanel(const PropertiesUpdate& update = {}) { ShowPanelByType(typeid(T), update); }
    template <typename T>
    void HidePanel() { HidePanelByType(typeid(T)); }

private:
    void ShowPopupByType(std::type_index type, const PropertiesUpdate& update);
    void HidePopupByType(std::type_index type);
    void ShowPanelByType(std::type_index type, const PropertiesUpdate& update);
    void HidePanelByType(std::type_index type);

    bool isInitialized = false;
};

}  // namespace Zelt::UI
