/*
 * Switches a behaviour on and off and starts or stops its coroutines. enabled_ holds what was
 * asked for and live_ what is in effect; ObjectRegistry carries out the change between them, and
 * RoutineRunner keeps the routines under their owner.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/FrameActivity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"

namespace Platform {

void Behaviour::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    FrameActivity::Note();
    if (IsDestroyed() || !gameObject()) return;
    if (Transform* t = transform()) t->ContentChanged();
    auto& registry = ObjectRegistry::Get();
    if (value) {
        // Without Awake, an active object or a finished build, only the flag is kept and nothing
        // is enabled here.
        if (!live_ && awoken_ && gameObject()->activeInHierarchy() && !registry.Building()) registry.Enable(this);
    } else if (live_) {
        // Testing live_ keeps Disable from running for a behaviour that was never enabled.
        registry.Disable(this);
    }
}

bool Behaviour::isActiveAndEnabled() const { return live_; }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return RoutineRunner::Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { RoutineRunner::Stop(handle); }

void Behaviour::StopAllCoroutines() { RoutineRunner::StopAll(this); }

}  // namespace Platform
