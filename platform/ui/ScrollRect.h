// A content rectangle moved inside a viewport by dragging or the wheel, kept so that it never
// leaves a gap: content smaller than the viewport stays at its top (or left) edge.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace Platform::Ui {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units a wheel step

    // 0..1 along each axis (y: 1 at the top), where the content can move at all.
    float2 normalizedPosition();
    void normalizedPosition(float2 p);
    UiEvent<float2>& onValueChanged() { return onValueChanged_; }

    // Puts the content back inside the limits (after code moved or resized it).
    void Clamp();

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    RectTransform* View();
    // How far the content can move from its top-left alignment (canvas units, >= 0).
    float2 Range();
    // The content's top-left offset from the viewport's top-left (x <= 0 right, y >= 0 up).
    float2 Offset();
    void MoveBy(float2 canvasDelta);

    float2 dragStartAnchored_;
    float2 dragStartPointer_;
    UiEvent<float2> onValueChanged_;
};

}  // namespace Platform::Ui
