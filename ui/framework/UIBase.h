// A screen element shown and hidden by string id: popups and panels. Every frame is a view
// model, so binders inside it reach its properties record by "Properties." + field name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/binding/AViewModel.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Zelt::UI {

class IUIProperties;
class UIControlModule;

class UIBase : public AViewModel {
public:
    using Callback = std::function<void()>;

    std::string id;
    const std::string& ID() const { return id; }

    // The frame's own scene object.
    virtual Platform::GameObject* Instance() const;
    virtual void Initialize(UIControlModule* manager) = 0;
    virtual void Show(std::shared_ptr<IUIProperties> properties, Callback onShowed) = 0;
    virtual void Hide(Callback onHide) = 0;
    virtual void SetParent(Platform::Transform* parent, int index) = 0;
    virtual std::shared_ptr<IUIProperties> GetDefaultPropertyClone() const = 0;
};

// Marker of panels.
class IUIPanel {
public:
    virtual ~IUIPanel() = default;
};

class IUIPopup {
public:
    virtual ~IUIPopup() = default;
    virtual void LoseFocus() = 0;
    virtual void Focus() = 0;
};

}  // namespace Zelt::UI
