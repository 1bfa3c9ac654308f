// One animation over time: a delay, a duration, an ease curve, loops and callbacks. Tweens are
// made by the functions of Tweens (Tweens.h) and advanced by the frame's tween phase in the
// order they were created; a tween made during the tween phase starts in the next frame.
// Setters return the tween itself, so they chain:
//     Tweens::LocalMove(t, {1, 0, 0}, 0.2f)->SetEase(EaseType::QuadOut)->OnComplete(done);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Ease.h"

namespace Platform::Tweening {

enum class LoopType { Restart, Yoyo };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Ptr = std::shared_ptr<Tween>;
    using Callback = std::function<void()>;

    virtual ~Tween() = default;

    Ptr SetEase(Easing::EaseType ease, float amplitude = 0, float period = 0);
    Ptr SetDelay(float seconds);
    // loops: -1 repeats forever; 0 and 1 both play once.
    Ptr SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advance on real time, ignoring the time scale.
    Ptr SetUpdate(bool independentUpdate);
    // What Tweens::Kill(target) finds; `life` (optional) ends the tween silently once it expires,
    // so a tween never writes into a destroyed object.
    Ptr SetTarget(const void* target, std::weak_ptr<void> life = {});
    Ptr SetId(std::string id);
    Ptr OnStart(Callback f);
    Ptr OnUpdate(Callback f);
    Ptr OnStepComplete(Callback f);
    Ptr OnComplete(Callback f);
    Ptr OnKill(Callback f);
    Ptr Pause();
    Ptr Play();

    // Stops the tween. With complete, it first jumps to its end (all loops) and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and completes (OnComplete, then the tween ends).
    void Complete();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return completed_; }
    // One loop's length, without the delay.
    virtual float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    const void* Target() const { return target_; }
    const std::string& Id() const { return id_; }
    bool IsIndependentUpdate() const { return independent_; }
    // Seconds played, the delay excluded, over all loops.
    float Elapsed() const { return elapsed_; }

    // Advances by dt seconds; false once the tween has ended. The tween phase calls it; a
    // sequence calls it for its members through GotoTime.
    bool Advance(float dt);

protected:
    explicit Tween(float duration);
    // Reads the start values; called once, when the delay is over.
    virtual void Begin() {}
    // Shows the tween at eased progress e (0 at start, 1 at end; may overshoot).
    virtual void Apply(float e) = 0;
    // Places the tween at `time` seconds into one loop, with `forward` telling a yoyo leg.
    virtual void ShowLoopTime(float time, bool forward);
    // A sequence rewinds its members when a restart loop begins.
    virtual void RestartMembers() {}
    void SetDuration(float d) { duration_ = d; }
    bool TargetAlive() const;
    Ptr Self() { return shared_from_this(); }

private:
    friend class Sequence;
    friend struct TweenRunner;
    friend struct Tweens;
    // Moves to absolute time t (delay excluded, all loops); fires the callbacks it passes.
    void GotoTime(float t);
    void Finish();
    void EndNow(bool completed);

    float duration_;
    float delay_ = 0;
    float delayLeft_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Easing::EaseType ease_ = Easing::EaseType::QuadOut;
    float amplitude_ = 0, period_ = 0;
    bool independent_ = false;
    const void* target_ = nullptr;
    std::weak_ptr<void> life_;
    bool hasLife_ = false;
    std::string id_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
    bool delayStarted_ = false;
    float elapsed_ = 0;
    int loopsDone_ = 0;
    unsigned long long order_ = 0;
};

}  // namespace Platform::Tweening
