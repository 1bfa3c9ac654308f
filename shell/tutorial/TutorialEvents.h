// Named tutorial events and conditions, each name bound to its payload type.
#pragma once

#include <string>

#include "shell/tutorial/TutorialEventData.h"
#include "shell/tutorial/TutorialEventDispatcher.h"

// Puts a typed face on the dispatcher: the sender passes a T, the dispatcher carries it as a base
// pointer, and the wrapper casts it back before calling the listener.
template <typename T>
struct TutorialEvent {
    using Listener = Platform::Delegate<void(const T&)>;

    TutorialEvent(const char* id) : id(id) {}  // NOLINT: a name converts into its event
    TutorialEvent(std::string id) : id(std::move(id)) {}  // NOLINT

    // The payload is passed by address and need only live for this call; a listener that wants it
    // later must Clone it.
    void SendEvent(const T& data) const { TutorialEventDispatcher::DispatchEvent(id, &data); }
    // The typed listener keeps its identity, so RemoveListener with the same delegate finds it.
    void AddListener(Listener action) const { TutorialEventDispatcher::AddEventListener(id, Wrap(std::move(action))); }
    void RemoveListener(const Listener& action) const { TutorialEventDispatcher::RemoveEventListener(id, Wrap(action)); }

    std::string id;

private:
    static TutorialEventDispatcher::EventDispatchAction Wrap(Listener action) {
        // Taken before the lambda moves the delegate away, since a moved-from delegate need not
        // keep its key.
        auto key = action.Key();
        return TutorialEventDispatcher::EventDispatchAction(
            key, [action = std::move(action)](const std::string&, const TutorialEventData* data) {
                // A null payload or one of another type is dropped silently, so the listener never
                // sees data it cannot read.
                if (auto* typed = dynamic_cast<const T*>(data)) action(*typed);
            });
    }
};

struct EmptyTutorialEvent : TutorialEvent<EmptyTutorialEventData> {
    using TutorialEvent::TutorialEvent;
    using TutorialEvent::SendEvent;
    // The using declaration above brings back the one-argument SendEvent, which this overload
    // would otherwise hide.
    void SendEvent() const { SendEvent(EmptyTutorialEventData{}); }
};

// T exists only at compile time, tying the name to its payload type; nothing of it is stored.
template <typename T>
struct TutorialCondition {
    TutorialCondition(const char* id) : id(id) {}  // NOLINT
    TutorialCondition(std::string id) : id(std::move(id)) {}  // NOLINT
    std::string id;
};

struct TutorialEvents {
    static inline const TutorialEvent<PopupOpenedTutorialEventData> PopupOpened{"PopupOpened"};
    static inline const TutorialEvent<NextButtonClickedTutorialEventData> NextButtonClicked{"NextButtonClicked"};
};

struct TutorialConditions {
    static inline const TutorialCondition<CanAffordCurrencyTutorialConditionData> CanAffordCurrency{"CanAffordCurrency"};
};
