#include "shell/services/VFXView.h"

#include "framework/services/IMonoService.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "shell/services/AppServices.h"

void VFXView::Show(int newId) {
    id = newId;
    loop = false;
    float duration = 0.f;
    if (auto* animation = gameObject()->GetComponent<Platform::Animation>()) {
        // The engine's animation hands its clips out by name only; a clip of the object's own
        // name stands for its default clip.
        if (const Platform::AnimationClip* clip = animation->GetClip(gameObject()->name())) {
            if (clip->loop) loop = true;
            else duration = clip->length;
        }
    } else if (auto* particles = gameObject()->GetComponent<Platform::ParticleSystem>()) {
        if (particles->main.loop) loop = true;
        else if (particles->main.duration > 0.f) duration = particles->main.duration;
    }
    gameObject()->SetActive(true);
    // The hub runs the wait so it does not depend on this object having been active before.
    if (!loop) waitRoutine = AppServices::Mono()->AttachCoroutine(WaitRoutine(duration));
}

Platform::Routine VFXView::WaitRoutine(float duration) {
    co_await Platform::Wait::Seconds(duration);
    gameObject()->SetActive(false);
    waitRoutine = {};
    Completed.Invoke(this);
}

void VFXView::Cancel() {
    if (waitRoutine) {
        AppServices::Mono()->KillCoroutine(waitRoutine);
        waitRoutine = {};
    }
    gameObject()->SetActive(false);
    Completed.Invoke(this);
}
