// Shows and hides panels and keeps the list of active ones; which panels show follows from the
// base panels and the panel data of the open popups (UIPopupLayer::GetCurrentPanelLayout).
#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "ui/framework/UILayerTypes.h"

namespace Zelt::UI {

class UIPanelLayer : public Platform::Behaviour, public IUILayer {
public:
    struct PanelListItem {
        UIBase* panel = nullptr;
        UIPanelPriority priority = UIPanelPriority::Default;
    };

    std::vector<UIPanelPriorityData> priorities;

    using IUILayer::Hide;
    using IUILayer::Show;
    void Initialize(UIControlModule*) override {}
    void Register(UIBase* element) override;
    void Show(const std::string& id, const PropertiesUpdate& update) override;
    void ShowByType(std::type_index frameType, const PropertiesUpdate& update) override;
    void Hide(const std::string& id) override;
    void HideByType(std::type_index frameType) override;

    // A copy of the base panels; empty when none are set.
    PanelLayout BasePanelIds() const;
    static UIPanelPriority GetPanelPriority(const IUIProperties* properties);
    Platform::Transform* GetPanelPriorityTransform(UIPanelPriority priority) const;
    void ShowBasePanels();
    void SetBasePanels(const PanelLayout& panels, bool showImmediately);
    // Hides every active panel not in `panels`, then shows those of `panels` in order; null
    // hides them all.
    void SetPanels(const PanelLayout* panels);
    void Show(UIBase* panel, const PropertiesUpdate& update);
    void Hide(UIBase* panel);
    void HideAll();

    const std::vector<PanelListItem>& ActiveList() const { return activeList; }

private:
    std::unordered_map<std::string, UIBase*> idPanelMap;
    std::unordered_map<std::type_index, UIBase*> typePanelMap;
    std::vector<PanelListItem> activeList;
    std::optional<PanelLayout> basePanels;
};

}  // namespace Zelt::UI
