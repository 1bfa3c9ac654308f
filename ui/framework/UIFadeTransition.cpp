/*
 * Blends alpha linearly and writes it to the canvas group looked up on registration; until then,
 * or without a group, SetValue does nothing.
 */
#include "ui/framework/UIFadeTransition.h"

#include "platform/ui/CanvasGroup.h"

namespace Zelt::UI {

void UIFadeTransition::OnRegistered() { canvasGroup = GetComponent<Platform::Ui::CanvasGroup>(); }

float UIFadeTransition::CalculateNewValue(const float& start, const float& target, float ease) const {
    return start + (target - start) * ease;
}

void UIFadeTransition::SetValue(const float& value) {
    if (canvasGroup) canvasGroup->alpha(value);
}

}  // namespace Zelt::UI
