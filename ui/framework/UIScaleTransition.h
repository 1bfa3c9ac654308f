// Scales its own object.
#pragma once

#include "platform/core/Math.h"
#include "ui/framework/UIEaseTransition.h"

namespace Zelt::UI {

// Gives the float3 easing base its two type-specific steps: how to blend two values and where to
// write the result.
class UIScaleTransition : public UIEaseTransition<Platform::float3> {
public:
    Platform::float3 CalculateNewValue(const Platform::float3& start, const Platform::float3& target,
                                       float ease) const override;
    void SetValue(const Platform::float3& value) override;
};

}  // namespace Zelt::UI
