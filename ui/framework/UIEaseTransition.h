// An eased transition of one value (alpha, scale, position) from a start to a target over real
// time, so a paused or slowed game still animates its screens.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "ui/framework/ITransition.h"
#include "ui/framework/TransitionData.h"

namespace Zelt::UI {

// Subclasses supply how to blend and apply a T, while this class owns the timing and the
// coroutine. Each direction either starts Ease or finishes at once, calling back in both cases;
// CancelTransition drops a pending callback along with the coroutine.
template <typename T>
class UIEaseTransition : public Platform::Behaviour, public ITransition {
public:
    bool isManualRegistration = false;
    bool appear = true;
    T appearStart{};
    T appearTarget{};
    TransitionData appearData;
    bool disappear = true;
    T disappearStart{};
    T disappearTarget{};
    TransitionData disappearData;

    bool ManualRegistration() const override { return isManualRegistration; }

    void AnimateAppear(Callback onComplete) override {
        if (gameObject()->activeInHierarchy() && appear) {
            routine = StartCoroutine(Ease(appearStart, appearTarget, appearData, std::move(onComplete)));
            return;
        }
        // Switched off: snap to the shown value. On an inactive object: leave it.
        if (!appear) SetValue(disappearStart);
        if (onComplete) onComplete();
    }

    void AnimateDisappear(Callback onComplete) override {
        if (gameObject()->activeInHierarchy() && disappear) {
            routine = StartCoroutine(Ease(disappearStart, disappearTarget, disappearData, std::move(onComplete)));
            return;
        }
        // With disappearing switched off, the value is held at its shown state until the frame is
        // hidden.
        if (!disappear) SetValue(appearTarget);
        if (onComplete) onComplete();
    }

    void CancelTransition() override {
        if (routine) StopCoroutine(routine);
        routine = {};
    }

    void OnRegistered() override {}
    void OnUnregistered() override {}

    // The ease argument may leave [0, 1], because Progress is not clamped.
    virtual T CalculateNewValue(const T& start, const T& target, float ease) const = 0;
    virtual void SetValue(const T& value) = 0;

    bool IsRunning() const { return routine.IsRunning(); }

    // The parameters are copies kept by the coroutine, so editing the fields during a run does not
    // affect it.
    Platform::Routine Ease(T start, T target, TransitionData data, Callback onComplete) {
        // Applied before the delay, so the old value is not displayed while waiting.
        SetValue(start);
        co_await Platform::Wait::RealSeconds(data.delay);
        float t = 0.f;
        // A zero duration skips the loop and with it the division. With a duration of 0.5 and
        // frames of 0.2, the fractions are 0, 0.4 and 0.8; t then reaches 0.6 and the loop ends.
        while (t < data.duration) {
            SetValue(CalculateNewValue(start, target, data.Progress(t / data.duration)));
            t += Platform::Time::unscaledDeltaTime();
            co_await Platform::Wait::NextFrame();
        }
        // The loop stops short of fraction 1, so the exact target is set here.
        SetValue(target);
        routine = {};
        if (onComplete) onComplete();
    }

private:
    Platform::RoutineHandle routine;
};

}  // namespace Zelt::UI
