/*
 * Plays a value over time with delay, loops, easing and callbacks. Advance is the timed step: it
 * uses up the delay and passes the rest to GotoTime, which begins the tween once, steps through
 * finished loops, shows the current point through ShowLoopTime and ends through Finish. Complete
 * jumps to the end by the same route, while Kill(false) stops where it is. They share killed_,
 * which is rechecked after callbacks because those may kill the tween.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"

namespace Platform::Tweening {
namespace {

// Frame deltas add up with rounding error; a tween within this of its end has ended.
constexpr float kEndSlack = 1e-5f;

template <typename F>
void Call(const F& f, const char* where) {
    if (f) Engine::Guard(where, [&] { f(); });
}

}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.f, duration)) {}

Tween::Ptr Tween::SetEase(Easing::EaseType ease, float amplitude, float period) {
    ease_ = ease;
    amplitude_ = amplitude;
    period_ = period;
    return Self();
}
Tween::Ptr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.f, seconds);
    if (!delayStarted_) delayLeft_ = delay_;
    return Self();
}
Tween::Ptr Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return Self();
}
Tween::Ptr Tween::SetUpdate(bool independentUpdate) {
    independent_ = independentUpdate;
    return Self();
}
Tween::Ptr Tween::SetTarget(const void* target, std::weak_ptr<void> life) {
    target_ = target;
    // Read before the move empties the pointer. An empty one means there is no lifetime to watch,
    // so TargetAlive stays true.
    hasLife_ = !life.expired();
    life_ = std::move(life);
    return Self();
}
Tween::Ptr Tween::SetId(std::string id) {
    id_ = std::move(id);
    return Self();
}
Tween::Ptr Tween::OnStart(Callback f) { onStart_ = std::move(f); return Self(); }
Tween::Ptr Tween::OnUpdate(Callback f) { onUpdate_ = std::move(f); return Self(); }
Tween::Ptr Tween::OnStepComplete(Callback f) { onStepComplete_ = std::move(f); return Self(); }
Tween::Ptr Tween::OnComplete(Callback f) { onComplete_ = std::move(f); return Self(); }
Tween::Ptr Tween::OnKill(Callback f) { onKill_ = std::move(f); return Self(); }
Tween::Ptr Tween::Pause() { paused_ = true; return Self(); }
Tween::Ptr Tween::Play() { paused_ = false; return Self(); }

bool Tween::TargetAlive() const { return !hasLife_ || !life_.expired(); }

void Tween::ShowLoopTime(float time, bool forward) {
    float p = duration_ > 0 ? std::clamp(time / duration_, 0.f, 1.f) : 1.f;
    // Reversed before easing, so the way back retraces the same curve: a quarter into a backward
    // QuadIn loop, p is 0.75 and the eased value 0.5625.
    if (!forward) p = 1.f - p;
    Apply(Easing::EvaluateShaped(ease_, p, amplitude_, period_));
}

bool Tween::Advance(float dt) {
    if (killed_) return false;
    if (!TargetAlive()) {
        // The target is gone: end silently, nothing may touch it.
        killed_ = true;
        return false;
    }
    if (paused_) return true;
    if (delayLeft_ > 0) {
        delayStarted_ = true;
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return true;
        // Time beyond the delay goes into the tween: with 0.1 s of delay left, a 0.25 s frame
        // starts it at 0.15 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    GotoTime(elapsed_ + dt);
    return !killed_;
}

void Tween::GotoTime(float t) {
    if (killed_) return;
    // Checked here as well because a Sequence drives its members through GotoTime, without
    // Advance.
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    if (!started_) {
        started_ = true;
        Begin();
        Call(onStart_, "Tween OnStart");
        if (killed_) return;
    }
    const bool infinite = loops_ < 0;
    const float total = infinite ? std::numeric_limits<float>::infinity() : duration_ * float(loops_);
    const bool done = !infinite && t >= total - kEndSlack;
    elapsed_ = done ? total : std::max(0.f, t);
    const bool yoyo = loopType_ == LoopType::Yoyo;
    int loop = duration_ > 0 ? int(std::floor(elapsed_ / duration_)) : 0;
    float within = elapsed_ - float(loop) * duration_;
    if (done) {
        // At the end the division would name a loop past the last: three loops of 2 s give 6 / 2 =
        // loop 3 at position 0. This shows loop 2 at its full length instead.
        loop = std::max(0, loops_ - 1);
        within = duration_;
    }
    // Loops passed since the last step: show each one's end, then start the next.
    while (loopsDone_ < loop && !killed_) {
        ShowLoopTime(duration_, !yoyo || loopsDone_ % 2 == 0);
        Call(onStepComplete_, "Tween OnStepComplete");
        ++loopsDone_;
        if (!yoyo) RestartMembers();
    }
    if (killed_) return;
    ShowLoopTime(within, !yoyo || loop % 2 == 0);
    Call(onUpdate_, "Tween OnUpdate");
    if (done && !killed_) {
        // The while loop above stops short of the last loop, so its step is reported here: three
        // loops played to the end give three calls.
        Call(onStepComplete_, "Tween OnStepComplete");
        Finish();
    }
}

void Tween::Finish() {
    if (killed_) return;
    completed_ = true;
    Call(onComplete_, "Tween OnComplete");
    EndNow(true);
}

void Tween::EndNow(bool) {
    if (killed_) return;
    // Set before the callback, so a Kill from inside OnKill returns at once and OnKill is not run
    // again.
    killed_ = true;
    Call(onKill_, "Tween OnKill");
}

void Tween::Complete() {
    if (killed_) return;
    delayLeft_ = 0;
    if (loops_ < 0) {
        // Endless loops complete at the end of the loop they are in.
        const float end = duration_ * float(loopsDone_ + 1);
        // A finite count lets GotoTime see an end: with two loops of 3 s done, loops_ becomes 3
        // and the end time 9.
        loops_ = loopsDone_ + 1;
        GotoTime(end);
    } else {
        GotoTime(duration_ * float(loops_));
    }
    if (!killed_) Finish();
}

void Tween::Kill(bool complete) {
    if (complete) Complete();
    else EndNow(false);
}

}  // namespace Platform::Tweening
