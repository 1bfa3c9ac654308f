// Fades the alpha of the canvas group on its own object; overshooting eases pass through
// unclamped.
#pragma once

#include "ui/framework/UIEaseTransition.h"

namespace Platform::Ui {
class CanvasGroup;
}

namespace Zelt::UI {

class UIFadeTransition : public UIEaseTransition<float> {
public:
    void OnRegistered() override;
    float CalculateNewValue(const float& start, const float& target, float ease) const override;
    void SetValue(const float& value) override;

private:
    Platform::Ui::CanvasGroup* canvasGroup = nullptr;
};

}  // namespace Zelt::UI
