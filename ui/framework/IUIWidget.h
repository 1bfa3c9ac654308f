// A component inside a frame that follows the frame's life cycle.
#pragma once

namespace Zelt::UI {

class UIBase;
class IUIProperties;

class IUIWidget {
public:
    virtual ~IUIWidget() = default;
    virtual void OnRegistered(UIBase* frame) = 0;
    virtual void OnPropertiesSet(UIBase* frame, IUIProperties* properties) = 0;
    virtual void OnBeforeAppear(UIBase* frame, IUIProperties* properties) = 0;
    virtual void OnAfterAppear(UIBase* frame, IUIProperties* properties) = 0;
    virtual void OnBeforeDisappear(UIBase* frame, IUIProperties* properties) = 0;
    virtual void OnAfterDisappear(UIBase* frame, IUIProperties* properties) = 0;
    virtual void OnUnregistered(UIBase* frame) = 0;
};

}  // namespace Zelt::UI
