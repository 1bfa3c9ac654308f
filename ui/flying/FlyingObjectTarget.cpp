/*
 * Hands the module a callback that yields this object's current position, and turns the module's
 * arrival event into onReached when the ids match. OnRegistered stores the module, the listener
 * key and the starting version that the later calls use. A dynamic target compares transform
 * versions in Update and raises OnPositionChanged only after a change.
 */
#include "ui/flying/FlyingObjectTarget.h"

#include "platform/engine/Transform.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectEventArgs.h"
#include "ui/flying/FlyingObjectModule.h"

void FlyingObjectTarget::OnRegistered(FlyingObjectModule* owner) {
    // Drops the listener of an earlier registration, so a second one does not invoke onReached
    // twice per arrival.
    if (module) module->OnFlyingObjectReached.Remove(reachedKey);
    module = owner;
    Platform::Ref<FlyingObjectTarget> self(this);
    owner->RegisterTarget(id, [self] { return self ? self->transform()->position() : Platform::float3{}; });
    reachedKey = owner->OnFlyingObjectReached.Add<&FlyingObjectTarget::OnFlyingObjectReached>(this);
    seenVersion = transform()->version();
}

void FlyingObjectTarget::OnFlyingObjectReached(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
    if (args.data && !args.data->targetId.empty() && args.data->targetId == id) onReached.Invoke();
}

void FlyingObjectTarget::Update() {
    if (!dynamic) return;
    const unsigned version = transform()->version();
    if (version == seenVersion) return;
    seenVersion = version;
    OnPositionChanged.Invoke(id);
}

void FlyingObjectTarget::OnDestroy() {
    if (module) module->OnFlyingObjectReached.Remove(reachedKey);
    module = nullptr;
}
