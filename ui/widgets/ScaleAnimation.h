// Scales a transform by two curves over time (x and y), once or in a loop, on game time.
#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace Platform {
class Transform;
}

class ScaleAnimation : public Platform::Behaviour {
public:
    // Nothing on an inactive object; a running animation is replaced only with cancelOnReplay.
    void Play();
    // Back to scale one.
    void Stop();
    // The routine is still going (one that ended within its first step, as curves of no length
    // do, is not).
    bool IsRunning() const { return activeCoroutine.IsRunning(); }

    Platform::Transform* target = nullptr;  // its own transform when none is set at the first play
    Platform::AnimationCurve xCurve;
    Platform::AnimationCurve yCurve;
    bool loop = false;
    bool cancelOnReplay = true;
    Platform::RoutineHandle activeCoroutine;

private:
    Platform::Routine Animate();
};
