// A text whose characters pop in (Appear) or out (Disappear) one after another.
#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/tween/Sequence.h"

namespace Platform::Ui {
class Text;
}

class AnimatedText : public Platform::Behaviour {
public:
    using Callback = std::function<void()>;
    static constexpr float Overshoot = 5.f;

    // Characters start at min(max(i / (n + 1), 0), 1) x 0.6 s, grow to full size over 0.25 s;
    // the completion comes 0.5 s after the last.
    void Appear(Callback onComplete);
    // Characters start at min(max(i / (n + 1), 0), 1) s and shrink away over 0.15 s.
    void Disappear(Callback onComplete);

    Platform::Ui::Text* target = nullptr;
    Platform::Ui::Text* tweener = nullptr;  // the text whose characters are tweened, taken on first use
    Platform::Tweening::Sequence::SPtr sequence;

private:
    // Kills what runs and starts a new sequence; the number of characters.
    int Begin();
};
