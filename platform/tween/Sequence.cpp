#include "platform/tween/Sequence.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace Platform::Tweening {
namespace {

class CallbackTween : public Tween {
public:
    CallbackTween() : Tween(0) {}
    static Ptr Make(Callback f) {
        auto t = std::make_shared<CallbackTween>();
        t->OnComplete(std::move(f));
        return t;
    }

protected:
    void Apply(float) override {}
};

}  // namespace

Sequence::Sequence() : Tween(0) { ease_ = Easing::EaseType::Lerp; }

float Sequence::Span(const Tween& t) { return t.Delay() + t.Duration() * float(std::max(1, t.Loops())); }

Sequence::SPtr Sequence::Add(float start, Ptr tween) {
    if (!tween || tween.get() == this) return SelfSeq();
    tween->inSequence_ = true;
    members_.push_back({start, tween});
    lastStart_ = start;
    SetDuration(std::max(Duration(), start + Span(*tween)));
    return SelfSeq();
}

Sequence::SPtr Sequence::Append(Ptr tween) { return Add(Duration(), std::move(tween)); }
Sequence::SPtr Sequence::Join(Ptr tween) { return Add(lastStart_, std::move(tween)); }
Sequence::SPtr Sequence::Insert(float atTime, Ptr tween) { return Add(std::max(0.f, atTime), std::move(tween)); }

Sequence::SPtr Sequence::Prepend(Ptr tween) {
    if (!tween) return SelfSeq();
    const float shift = Span(*tween);
    PrependInterval(shift);
    return Add(0, std::move(tween));
}

Sequence::SPtr Sequence::AppendInterval(float seconds) {
    SetDuration(Duration() + std::max(0.f, seconds));
    return SelfSeq();
}

Sequence::SPtr Sequence::PrependInterval(float seconds) {
    seconds = std::max(0.f, seconds);
    for (Member& m : members_) m.start += seconds;
    lastStart_ += seconds;
    SetDuration(Duration() + seconds);
    return SelfSeq();
}

Sequence::SPtr Sequence::AppendCallback(Callback f) { return Add(Duration(), CallbackTween::Make(std::move(f))); }
Sequence::SPtr Sequence::InsertCallback(float atTime, Callback f) {
    return Add(std::max(0.f, atTime), CallbackTween::Make(std::move(f)));
}

void Sequence::ShowLoopTime(float time, bool) {
    // In insertion order, so members at one time run their callbacks in the order they were added;
    // over a copy, as a callback may append to this sequence or shift it. Most sequences are
    // short, so the copy lives on the stack.
    constexpr std::size_t Inline = 8;
    const std::size_t n = members_.size();
    std::array<Member, Inline> few{};
    std::vector<Member> many;
    if (n > Inline) many = members_;
    else std::copy(members_.begin(), members_.end(), few.begin());
    for (const Member& m : std::span<const Member>(n > Inline ? many.data() : few.data(), n)) {
        Tween& t = *m.tween;
        if (t.killed_ || !IsActive()) continue;
        const float local = time - m.start;
        if (local < t.Delay() || (local <= 0 && t.Duration() > 0)) continue;
        t.GotoTime(local - t.Delay());
    }
}

void Sequence::RestartMembers() {
    // Back to the start values, latest member first, so earlier members win where they overlap.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        Tween& t = *it->tween;
        if (t.started_) t.ShowLoopTime(0, true);
        t.killed_ = false;
        t.completed_ = false;
        t.elapsed_ = 0;
        t.loopsDone_ = 0;
    }
}

}  // namespace Platform::Tweening
