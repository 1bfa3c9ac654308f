// The easing curves behind Easing::EaseType: linear and the classic in / out / in-out / out-in
// equations of the quad ... bounce families, over normalised time.
#pragma once

#include "platform/tween/EaseType.h"

namespace Easing {

// Eased progress from 0 to 1 at normalised time t. t is not clamped: the elastic and back kinds
// overshoot inside [0, 1] and every kind extrapolates outside it. A value outside the enum
// counts as Lerp, so a bad stored number never stops an animation.
float Evaluate(EaseType type, float t);

// The same with the shape parameters of the elastic and back kinds: `amplitude` is the elastic
// amplitude or the back overshoot (1.70158 by default), `period` the elastic period as a fraction
// of the duration (0 takes the default, 0.3, or 0.45 for in-out). Other kinds ignore both.
float EvaluateShaped(EaseType type, float t, float amplitude, float period);

// from + (to - from) * Evaluate(type, t).
float Interpolate(EaseType type, float from, float to, float t);

inline constexpr float DefaultOvershoot = 1.70158f;

// "QuadIn", "BounceOutIn", ...; "Lerp" for a value outside the enum.
const char* EaseTypeName(EaseType type);

}  // namespace Easing
