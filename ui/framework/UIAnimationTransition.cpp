/*
 * Starts a named clip and waits out its length in a coroutine before calling back. Both directions
 * go through Play, and the handle of the wait is kept so CancelTransition can stop it.
 */
#include "ui/framework/UIAnimationTransition.h"

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"

namespace Zelt::UI {

void UIAnimationTransition::AnimateAppear(Callback onComplete) { Play(appearClipName, std::move(onComplete)); }

void UIAnimationTransition::AnimateDisappear(Callback onComplete) { Play(disappearClipName, std::move(onComplete)); }

void UIAnimationTransition::Play(const std::string& clip, Callback onComplete) {
    const Platform::AnimationClip* found = anim && !clip.empty() ? anim->GetClip(clip) : nullptr;
    // No clip, or an inactive object that cannot run the wait: complete now rather than never.
    if (!found || !gameObject()->activeInHierarchy()) {
        if (onComplete) onComplete();
        return;
    }
    anim->Play(clip);
    routine = StartCoroutine(WaitAndCall(found->length, std::move(onComplete)));
}

// Ends only the wait: the pending callback is dropped, and the clip is not told to stop.
void UIAnimationTransition::CancelTransition() {
    if (routine) StopCoroutine(routine);
    routine = {};
}

Platform::Routine UIAnimationTransition::WaitAndCall(float time, Callback call) {
    co_await Platform::Wait::Seconds(time);
    // Cleared first, because the callback may start another transition and store its handle here.
    routine = {};
    if (call) call();
}

}  // namespace Zelt::UI
