/*
 * Turns the elapsed fraction of a transition into the blend factor between start and target; the
 * result is not clamped here.
 */
#include "ui/framework/TransitionData.h"

#include "platform/tween/Ease.h"

namespace Zelt::UI {

float TransitionData::Progress(float normalizedTime) const {
    switch (transitionType) {
        case TransitionType::Curve: return curve.Evaluate(normalizedTime);
        case TransitionType::Ease: return Easing::Interpolate(easeType, 0.f, 1.f, normalizedTime);
    }
    return 0.f;
}

}  // namespace Zelt::UI
