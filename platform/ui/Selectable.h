// Base of the controls: an interactable switch that the canvas groups above can also turn off.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace Platform::Ui {

class Graphic;
class RectTransform;

class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void interactable(bool v) { interactable_ = v; }
    // Enabled, switched on, and no canvas group above says otherwise.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return target_; }
    void targetGraphic(Graphic* g) { target_ = g; }

private:
    bool interactable_ = true;
    Graphic* target_ = nullptr;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UiEvent<>;
    ButtonClickedEvent& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& data) override;
    // Clicks as if pressed, when interactable (keyboard, tests).
    void Press();

private:
    ButtonClickedEvent onClick_;
};

// A value between minValue and maxValue shown by a fill and a handle, moved by the pointer when
// interactable. Left to right only.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    RectTransform* fillRect() const { return fill_; }
    void fillRect(RectTransform* r) { fill_ = r; UpdateVisuals(); }
    RectTransform* handleRect() const { return handle_; }
    void handleRect(RectTransform* r) { handle_ = r; UpdateVisuals(); }
    float minValue() const { return min_; }
    void minValue(float v) { min_ = v; Set(value_, false); }
    float maxValue() const { return max_; }
    void maxValue(float v) { max_ = v; Set(value_, false); }
    bool wholeNumbers() const { return whole_; }
    void wholeNumbers(bool v) { whole_ = v; Set(value_, false); }
    float value() const { return value_; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void normalizedValue(float v);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FromPointer(float2 screen);

    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    UiEvent<float> onValueChanged_;
};

}  // namespace Platform::Ui
