/*
 * Runs a batch of flights as one queued step. Create fills spawnedObjects with paused flights,
 * Start subscribes to the module's reached event and resumes them, and OnReached strikes them off
 * until the list is empty, which completes the action.
 */
#include "shell/actions/CreateFlyingObjectAction.h"

#include <algorithm>

#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectEventArgs.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

CreateFlyingObjectAction::~CreateFlyingObjectAction() { End(); }

void CreateFlyingObjectAction::Create() {
    module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    auto* flights = module.Get();
    if (!flights || !data) return;
    const int count = std::min(amount, MaxFlyers);
    for (int i = 0; i < count; ++i) {
        auto flight = data();
        // A null from the producer uses up its turn, so fewer flights than count may be created.
        if (!flight) continue;
        spawnedObjects.push_back(flight);
        flights->CreateFlyingObject(flight, true);
    }
}

void CreateFlyingObjectAction::Start() {
    // Nothing to wait for: with no flights the module-wide event might never come.
    auto* flights = module.Get();
    if (spawnedObjects.empty() || !flights) {
        CompleteAction();
        return;
    }
    // Subscribed before the first resume, or a flight that reaches its target inside that call
    // would be missed.
    flights->OnFlyingObjectReached.Add<&CreateFlyingObjectAction::OnReached>(this);
    subscribed = true;
    // OnReached erases from spawnedObjects during the loop, so the loop walks a copy.
    const auto waiting = spawnedObjects;  // a flight that cannot start reaches inside Resume
    for (auto& flight : waiting) flights->ResumeFlyingObject(flight);
}

void CreateFlyingObjectAction::End() {
    if (!subscribed) return;
    if (auto* flights = module.Get()) flights->OnFlyingObjectReached.Remove<&CreateFlyingObjectAction::OnReached>(this);
    subscribed = false;
}

void CreateFlyingObjectAction::OnReached(FlyingObjectModule*, const FlyingObjectEventArgs& e) {
    // The event is module-wide; a flight of another owner leaves the list unchanged.
    spawnedObjects.erase(std::remove(spawnedObjects.begin(), spawnedObjects.end(), e.data), spawnedObjects.end());
    if (spawnedObjects.empty()) CompleteAction();
}
