// A generic finite state machine driven by events that its states send. Ids and events are
// compared by value and need operator< (enumerations have it).
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/fsm/FSMState.h"
#include "framework/fsm/StateChangedEventArgs.h"
#include "framework/fsm/StateName.h"
#include "framework/logging/Dbg.h"
#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Fsm {

template <typename TState, typename TTransitionEvent>
class FSM {
public:
    using State = FSMState<TState, TTransitionEvent>;

    struct StateData {
        std::shared_ptr<State> state;
        std::map<TTransitionEvent, TState> transitions;
        std::vector<TTransitionEvent> endTransitions;  // may hold repeats
    };

    // Raised on every state change, before the new state's OnEnter.
    Platform::Event<FSM&, const StateChangedEventArgs<TState>&> OnStateChanged;
    // Raised when an end event ends the machine.
    Platform::Event<FSM&> OnCompleted;

    FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // A later state marked initial replaces an earlier one; a null state throws
    // ArgumentNullException. A second state under one id throws
    // DuplicateKeyException (after the initial mark was taken).
    void AddState(const TState& stateId, std::shared_ptr<State> state, bool isInitialState) {
        if (!state) throw Platform::ArgumentNullException("state");
        if (isInitialState) initialState = stateId;
        if (states.contains(stateId)) throw Platform::DuplicateKeyException();
        State* raw = state.get();
        states.emplace(stateId, StateData{std::move(state), {}, {}});
        order_.push_back(stateId);
        raw->RegisterFSM(this);
    }

    // Ignored for an unregistered `from`; a second transition for `e` on one state throws.
    void AddTransition(const TState& from, const TTransitionEvent& e, const TState& to) {
        auto it = states.find(from);
        if (it == states.end()) return;
        AddTo(it->second, e, to);
    }

    // Adds e -> to to every state registered so far, in registration order; states added later
    // do not get it. A state that already has `e` throws there; the earlier ones keep it.
    void AddAnyTransition(const TTransitionEvent& e, const TState& to) {
        for (const TState& id : order_) AddTo(states.at(id), e, to);
    }

    void AddEndTransition(const TState& from, const TTransitionEvent& e) {
        auto it = states.find(from);
        if (it == states.end()) return;
        it->second.endTransitions.push_back(e);
    }

    // A transition wins over an end event; an event with neither is ignored. Not guarded by
    // isRunning: after the end it still acts on the last state.
    void SendEvent(const TTransitionEvent& e) {
        StateData& data = At(currentState);
        auto transition = data.transitions.find(e);
        if (transition != data.transitions.end()) {
            ChangeState(transition->second);
            return;
        }
        if (std::find(data.endTransitions.begin(), data.endTransitions.end(), e) != data.endTransitions.end())
            End();
    }

    std::shared_ptr<State> GetState(const TState& id) const { return At(id).state; }

    void Start() { ChangeState(initialState); }

    bool IsRunning() const { return isRunning; }
    const TState& CurrentState() const { return currentState; }
    const TState& InitialState() const { return initialState; }

    std::map<TState, StateData> states;

private:
    void AddTo(StateData& data, const TTransitionEvent& e, const TState& to) {
        if (!data.transitions.emplace(e, to).second) throw Platform::DuplicateKeyException();
    }

    StateData& At(const TState& id) {
        auto it = states.find(id);
        if (it == states.end())
            throw Platform::KeyNotFoundException("The state " + StateName(id) + " is not registered.");
        return it->second;
    }
    const StateData& At(const TState& id) const { return const_cast<FSM*>(this)->At(id); }

    void ChangeState(TState newState) {
        if (isRunning) {
            if (Utils::Dbg::isLoggable) Utils::Dbg::Log("[" + StateName(currentState) + "] Exiting State");
            // Held so a state that drops itself from the map inside OnExit stays alive.
            auto leaving = At(currentState).state;
            leaving->OnExit();
        }
        currentState = newState;
        isRunning = true;
        if (Utils::Dbg::isLoggable) Utils::Dbg::Log("[" + StateName(newState) + "] Entering State");
        OnStateChanged.Invoke(*this, StateChangedEventArgs<TState>{newState});
        auto entering = At(newState).state;
        entering->OnEnter();
    }

    void End() {
        auto leaving = At(currentState).state;
        leaving->OnExit();
        isRunning = false;
        OnCompleted.Invoke(*this);
    }

    TState initialState{};
    bool isRunning = false;
    TState currentState{};
    std::vector<TState> order_;  // registration order, for AddAnyTransition
};

}  // namespace Zelt::Framework::Fsm
