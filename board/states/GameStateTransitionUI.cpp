#include "board/states/GameStateTransitionUI.h"

#include <utility>

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"

void GameStateTransitionUI::StopRunning() {
    if (routine) StopCoroutine(routine);
    routine = {};
}

float GameStateTransitionUI::ClipLength(const std::string& name) const {
    const Platform::AnimationClip* clip = anim ? anim->GetClip(name) : nullptr;
    return clip ? clip->length : 0.f;
}

void GameStateTransitionUI::AnimateAppear(Callback onComplete) {
    gameObject()->SetActive(true);
    StopRunning();
    if (anim) anim->Play(appearClipName);
    if (!gameObject()->activeInHierarchy()) {
        // Under an inactive parent nothing can wait on the screen: as with the disappear, the
        // state machine goes on rather than hold the transition for good.
        if (onComplete) onComplete();
        return;
    }
    routine = StartCoroutine(Wait(ClipLength(appearClipName), false, std::move(onComplete)));
}

void GameStateTransitionUI::AnimateDisappear(Callback onComplete) {
    StopRunning();
    if (anim) anim->Play(disappearClipName);
    if (!gameObject()->activeInHierarchy()) {
        // Nothing can wait on a hidden screen: it is already gone, so the state machine goes on.
        if (onComplete) onComplete();
        return;
    }
    routine = StartCoroutine(Wait(ClipLength(disappearClipName), true, std::move(onComplete)));
}

Platform::Routine GameStateTransitionUI::Wait(float seconds, bool hide, Callback onComplete) {
    co_await Platform::Wait::Seconds(seconds);
    routine = {};
    if (hide) gameObject()->SetActive(false);
    if (onComplete) onComplete();
}
