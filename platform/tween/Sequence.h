// Tweens placed on one timeline: appended one after another, joined to the last one, inserted
// at a time, with intervals and callbacks. A member's delay counts as part of its place on the
// timeline. Members are driven by the sequence only (they leave the frame's own list) and run
// their own callbacks as the sequence passes them. Sequences loop by restarting; a yoyo loop
// type plays a sequence forward each time.
#pragma once

#include <vector>

#include "platform/tween/Tween.h"

namespace Platform::Tweening {

class Sequence : public Tween {
public:
    using SPtr = std::shared_ptr<Sequence>;
    Sequence();

    SPtr Append(Ptr tween);
    SPtr Join(Ptr tween);
    SPtr Insert(float atTime, Ptr tween);
    SPtr Prepend(Ptr tween);
    SPtr AppendInterval(float seconds);
    SPtr PrependInterval(float seconds);
    SPtr AppendCallback(Callback f);
    SPtr InsertCallback(float atTime, Callback f);

    int MemberCount() const { return int(members_.size()); }

protected:
    void Apply(float) override {}
    void ShowLoopTime(float time, bool forward) override;
    void RestartMembers() override;

private:
    struct Member {
        float start;
        Ptr tween;
    };
    static float Span(const Tween& t);
    SPtr Add(float start, Ptr tween);
    SPtr SelfSeq() { return std::static_pointer_cast<Sequence>(Self()); }

    std::vector<Member> members_;
    float lastStart_ = 0;
};

}  // namespace Platform::Tweening
