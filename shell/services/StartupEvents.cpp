#include "shell/services/StartupEvents.h"

#include "platform/engine/Engine.h"

Platform::Event<Init*>& StartupEvents::InitializationCompleted() {
    static auto* event = [] {
        auto* created = new Platform::Event<Init*>();
        // Its subscribers are engine behaviours: none outlives an engine reset.
        Platform::Engine::resetting().Add([created] { created->Clear(); });
        return created;
    }();
    return *event;
}
