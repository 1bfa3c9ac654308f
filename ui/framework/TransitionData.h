// Timing of one direction of an eased transition.
#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/tween/EaseType.h"

namespace Zelt::UI {

enum class TransitionType { Ease = 0, Curve = 1 };

struct TransitionData {
    float duration = 0.f;  // seconds of real time
    float delay = 0.f;     // seconds of real time
    TransitionType transitionType = TransitionType::Ease;
    Easing::EaseType easeType = Easing::EaseType::Lerp;
    Platform::AnimationCurve curve;  // over [0, 1]

    // Progress at normalised time: the curve, the ease kind, or 0 for an unknown type.
    float Progress(float normalizedTime) const;
};

}  // namespace Zelt::UI
