/*
 * Blends two scales linearly on each axis and writes the result to localScale. An ease of 0 gives
 * start, 1 gives target, and values beyond that range overshoot.
 */
#include "ui/framework/UIScaleTransition.h"

#include "platform/engine/Transform.h"

namespace Zelt::UI {

Platform::float3 UIScaleTransition::CalculateNewValue(const Platform::float3& start, const Platform::float3& target,
                                                      float ease) const {
    return {start.x + (target.x - start.x) * ease, start.y + (target.y - start.y) * ease,
            start.z + (target.z - start.z) * ease};
}

void UIScaleTransition::SetValue(const Platform::float3& value) { transform()->localScale(value); }

}  // namespace Zelt::UI
