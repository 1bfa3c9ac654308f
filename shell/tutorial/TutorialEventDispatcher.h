// Connects tutorial event senders and listeners by event name. Dispatch walks snapshots from
// the last listener to the first; listeners added during a dispatch are not called by it and
// listeners removed during it are skipped. Each nesting depth has its own reused snapshot, so a
// listener that dispatches does not disturb the outer walk, and dispatch allocates nothing once
// the snapshots have grown. Main thread only, so nothing is locked: a listener may remove itself.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"

class TutorialEventData;

class TutorialEventDispatcher {
public:
    using EventDispatchAction = Platform::Delegate<void(const std::string&, const TutorialEventData*)>;

    struct EventListenerData {
        std::string EventType;
        EventDispatchAction DispatchCallback;
    };

    // A null callback or an empty type is ignored; no duplicate check.
    static void AddEventListener(const std::string& type, EventDispatchAction callback);
    // Removes the first entry whose callback equals the given one.
    static void RemoveEventListener(const std::string& type, const EventDispatchAction& callback);
    static void AddAnyEventListener(EventDispatchAction callback);
    static void RemoveAnyEventListener(const EventDispatchAction& callback);
    static void DispatchEvent(const std::string& type, const TutorialEventData* payload);

    // Drops every listener (engine resets between test runs).
    static void Clear();
    static std::size_t ListenerCount(const std::string& type);
    static std::size_t AnyListenerCount();

private:
    struct State;
    static State& state();
};
