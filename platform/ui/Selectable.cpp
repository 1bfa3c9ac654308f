/*
 * Lets clicks and pointer moves through only while the control is interactable, and shows a
 * slider's value through the anchors of its fill and handle. Slider values from code and pointer
 * alike end in Set, which limits, stores, shows and then reports them.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick_.Invoke();
}

float Slider::normalizedValue() const { return max_ == min_ ? 0.f : (value_ - min_) / (max_ - min_); }

void Slider::normalizedValue(float v) { value(min_ + (max_ - min_) * std::clamp(v, 0.f, 1.f)); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs ordered bounds, and the minimum may lie above the maximum, for instance
    // between two setter calls.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Needed even for an unchanged value: when the maximum goes from 10 to 20, a value of 5 moves
    // from 0.5 to 0.25.
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fill_) {
        fill_->anchorMin({0, fill_->anchorMin().y});
        fill_->anchorMax({n, fill_->anchorMax().y});
    }
    if (handle_) {
        handle_->anchorMin({n, handle_->anchorMin().y});
        handle_->anchorMax({n, handle_->anchorMax().y});
    }
}

void Slider::FromPointer(float2 screen) {
    auto* rt = ComponentAs<RectTransform>(transform());
    if (!rt || !IsInteractable()) return;
    const Rect r = rt->rect();
    if (r.width <= 0) return;
    const float2 l = rt->WorldToLocal(screen);
    // A pointer dragged beyond the ends gives a fraction outside 0..1, which normalizedValue
    // clamps.
    normalizedValue((l.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& d) { FromPointer(d.position); }
void Slider::OnDrag(PointerEventData& d) { FromPointer(d.position); }

}  // namespace Platform::Ui
