// Shared shapes of the popup and panel layers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/OrderedMap.h"
#include "ui/framework/UIPriority.h"

namespace Platform {
class Transform;
}

namespace Zelt::UI {

class IUIProperties;
class UIBase;
class UIControlModule;

// Edits the layer's clone of a frame's default record; may be empty.
using PropertiesUpdate = std::function<std::shared_ptr<IUIProperties>(std::shared_ptr<IUIProperties>)>;
// Panel ids to updates, in insertion order (a replaced update keeps its place).
using PanelLayout = Platform::OrderedMap<std::string, PropertiesUpdate>;

class IUILayer {
public:
    virtual ~IUILayer() = default;
    virtual void Initialize(UIControlModule* manager) = 0;
    virtual void Register(UIBase* element) = 0;
    virtual void Show(const std::string& id, const PropertiesUpdate& update) = 0;
    virtual void ShowByType(std::type_index frameType, const PropertiesUpdate& update) = 0;
    virtual void Hide(const std::string& id) = 0;
    virtual void HideByType(std::type_index frameType) = 0;

    template <typename T>
    void Show(const PropertiesUpdate& update) { ShowByType(typeid(T), update); }
    template <typename T>
    void Hide() { HideByType(typeid(T)); }
};

struct UIPanelPriorityData {
    UIPanelPriority priority = UIPanelPriority::Default;
    Platform::Transform* transform = nullptr;
};

struct UIPopupPriorityData {
    UIPopupPriority priority = UIPopupPriority::Default;
    Platform::Transform* transform = nullptr;
};

}  // namespace Zelt::UI
