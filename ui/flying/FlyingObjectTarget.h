// A named place in the UI that flights fly to (a counter's icon). Registered with the
// flying-object module at its Initialize; a dynamic target reports its moves so the flights
// aimed at it re-aim.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

class FlyingObjectModule;
struct FlyingObjectEventArgs;

class FlyingObjectTarget : public Platform::Behaviour {
public:
    std::string id;
    // Told when a flight aimed at this target arrives.
    Platform::Event<> onReached;
    bool dynamic = false;
    // Raised with the target's id when a dynamic target has moved.
    Platform::Event<const std::string&> OnPositionChanged;

    bool IsDynamic() const { return dynamic; }
    void OnRegistered(FlyingObjectModule* module);
    void OnFlyingObjectReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);

    void Update() override;
    void OnDestroy() override;

private:
    Platform::Ref<FlyingObjectModule> module;
    Platform::DelegateKey reachedKey;
    unsigned seenVersion = 0;
};
