/*
 * Blends two anchored positions linearly and writes them to the RectTransform cached by
 * OnRegistered. Before that call, or on an object with another kind of transform, SetValue does
 * nothing.
 */
#include "ui/framework/UISlideTransition.h"

#include "platform/ui/RectTransform.h"

namespace Zelt::UI {

void UISlideTransition::OnRegistered() { rectTransform = dynamic_cast<Platform::Ui::RectTransform*>(transform()); }

Platform::float2 UISlideTransition::CalculateNewValue(const Platform::float2& start, const Platform::float2& target,
                                                      float ease) const {
    return {start.x + (target.x - start.x) * ease, start.y + (target.y - start.y) * ease};
}

void UISlideTransition::SetValue(const Platform::float2& value) {
    if (rectTransform) rectTransform->anchoredPosition(value);
}

}  // namespace Zelt::UI
