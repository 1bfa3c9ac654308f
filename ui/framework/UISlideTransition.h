// Slides the anchored position of the rectangular transform on its own object.
#pragma once

#include "platform/core/Math.h"
#include "ui/framework/UIEaseTransition.h"

namespace Platform::Ui {
class RectTransform;
}

namespace Zelt::UI {

class UISlideTransition : public UIEaseTransition<Platform::float2> {
public:
    void OnRegistered() override;
    Platform::float2 CalculateNewValue(const Platform::float2& start, const Platform::float2& target,
                                       float ease) const override;
    void SetValue(const Platform::float2& value) override;

private:
    Platform::Ui::RectTransform* rectTransform = nullptr;
};

}  // namespace Zelt::UI
