/*
 * Scales a label's characters in or out one after another. Appear and Disappear both go through
 * Begin, which stops the running animation and supplies a new sequence and the character count.
 */
#include "ui/widgets/AnimatedText.h"

#include <algorithm>
#include <utility>

#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

using Platform::Tweening::Tweens;

int AnimatedText::Begin() {
    if (!tweener) tweener = target;
    if (sequence) sequence->Kill();
    sequence = nullptr;
    // The sequence stays null without a label, which makes the callers return without running
    // onComplete.
    if (!tweener) return 0;
    Tweens::Kill(tweener);
    sequence = Tweens::NewSequence();
    return tweener->characterCount();
}

namespace {
// Dividing by n + 1 keeps every slot below 1: four characters get 0, 0.2, 0.4 and 0.6.
float Slot(int i, int n) { return std::min(std::max(static_cast<float>(i) / static_cast<float>(n + 1), 0.f), 1.f); }
}  // namespace

void AnimatedText::Appear(Callback onComplete) {
    const int n = Begin();
    if (!sequence) return;
    for (int i = 0; i < n; ++i) {
        tweener->charScale(i, {0, 0, 0});
        // With four characters the last one starts at 0.36 and ends at 0.61; the interval below
        // then delays completion to 1.11.
        sequence->Insert(Slot(i, n) * 0.6f,
                         Tweens::CharScale(tweener, i, {1, 1, 1}, 0.25f)->SetEase(Easing::EaseType::BackOut, Overshoot));
    }
    sequence->AppendInterval(0.5f);
    if (onComplete) sequence->OnComplete(std::move(onComplete));
}

void AnimatedText::Disappear(Callback onComplete) {
    const int n = Begin();
    if (!sequence) return;
    for (int i = 0; i < n; ++i) {
        tweener->charScale(i, {1, 1, 1});
        sequence->Insert(Slot(i, n),
                         Tweens::CharScale(tweener, i, {0, 0, 0}, 0.15f)->SetEase(Easing::EaseType::BackIn, Overshoot));
    }
    if (onComplete) sequence->OnComplete(std::move(onComplete));
}
