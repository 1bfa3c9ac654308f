// The open popups as a stack: the last shown is on top and drawn above the others of its
// priority, the one it covers loses focus and regains it when it is the top again, the shared
// background sits under the topmost popup that asks for one, and the panel layout follows the
// popups' panel data. Openings and closings are reported through four static events.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "ui/framework/PopupEventArgs.h"
#include "ui/framework/UILayerTypes.h"

namespace Zelt::UI {

class UIPanelLayer;
class UIPopupBackground;
class UIPopupProperties;

class UIPopupLayer : public Platform::Behaviour, public IUILayer {
public:
    struct PopupQueueItem {
        UIBase* popup = nullptr;
        std::shared_ptr<UIPopupProperties> properties;
    };

    using PopupEvent = Platform::Event<UIPopupLayer*, const PopupEventArgs&>;
    static PopupEvent OnPopupOpen;
    static PopupEvent OnPopupOpened;
    static PopupEvent OnPopupBeforeClose;
    static PopupEvent OnPopupClose;

    std::vector<UIPopupPriorityData> priorities;
    UIPopupBackground* background = nullptr;

    using IUILayer::Hide;
    using IUILayer::Show;
    void Initialize(UIControlModule* manager) override;
    void Register(UIBase* element) override;
    void Show(const std::string& id, const PropertiesUpdate& update) override;
    void ShowByType(std::type_index frameType, const PropertiesUpdate& update) override;
    void Hide(const std::string& id) override;
    void HideByType(std::type_index frameType) override;

    static UIPopupPriority GetPopupPriority(const IUIProperties* properties);
    Platform::Transform* GetPopupPriorityTransform(UIPopupPriority priority) const;
    void Show(UIBase* popup, const PropertiesUpdate& update);
    void OpenPopupPanels();
    PanelLayout GetCurrentPanelLayout() const;
    void Hide(UIBase* popup);
    void UpdateDarkBackground();
    void HideAll();
    bool IsActive(const std::string& id) const;
    bool HasActivePopup() const { return !queue.empty(); }
    void HideTopPopup();

    const std::vector<PopupQueueItem>& Queue() const { return queue; }
    UIPanelLayer* PanelLayer() const { return panelLayer; }

private:
    void Raise(PopupEvent& event, const std::string& id);

    std::unordered_map<std::string, UIBase*> idPopupMap;
    std::unordered_map<std::type_index, UIBase*> typePopupMap;
    std::vector<PopupQueueItem> queue;
    UIControlModule* manager = nullptr;
    UIPanelLayer* panelLayer = nullptr;
};

}  // namespace Zelt::UI
