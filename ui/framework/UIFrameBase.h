// The life cycle every frame shares, whatever its properties type: hidden, appearing or
// visible, disappearing; transitions and widgets follow it. UIFrame<T> adds the typed record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/framework/UIBase.h"

namespace Zelt::UI {

class IUIWidget;
class ITransition;
class TransitionController;

class UIFrameBase : public UIBase {
public:
    UIFrameBase();
    ~UIFrameBase() override;

    void Initialize(UIControlModule* manager) override;
    void Show(std::shared_ptr<IUIProperties> newProperties, Callback onShowed) override;
    void Hide(Callback onHide) override;
    void SetParent(Platform::Transform* parent, int index) override;

    void RegisterTransition(ITransition* transition);
    void UnregisterTransition(ITransition* transition);
    void RegisterWidget(IUIWidget* widget);
    void UnregisterWidget(IUIWidget* widget);

    bool IsActive() const { return isActive; }
    bool IsActiveButWillChange() const { return isActiveButWillChange; }
    UIControlModule* Manager() const { return manager; }
    const std::vector<IUIWidget*>& Widgets() const { return widgets; }
    TransitionController* Transitions() const { return transitionController.get(); }
    const std::shared_ptr<IUIProperties>& BaseProperties() const { return properties; }

protected:
    virtual void OnInitialized() {}
    virtual void OnPropertiesSet() {}
    virtual void OnBeforeAppear() {}
    virtual void OnAfterAppear() {}
    virtual void OnAfterEnabled() {}
    virtual void OnBeforeDisappear() {}
    virtual void OnAfterDisappear() {}

    // InvalidCastException unless the record is of the frame's type (or null).
    virtual void CheckProperties(const std::shared_ptr<IUIProperties>& record) const = 0;
    // The names of the fields the frame's own record type declares, in order.
    virtual std::vector<std::string> DeclaredFieldNames() const = 0;

    std::shared_ptr<IUIProperties> properties;
    bool isActive = false;
    bool isActiveButWillChange = false;
    UIControlModule* manager = nullptr;
    std::unique_ptr<TransitionController> transitionController;
    std::vector<IUIWidget*> widgets;
};

}  // namespace Zelt::UI
