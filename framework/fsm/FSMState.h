// Base of the states of an FSM: enter and exit operations, a machine to send events to, and
// the state's own partial progress.
#pragma once

#include "platform/core/Event.h"

namespace Zelt::Framework::Fsm {

template <typename TState, typename TTransitionEvent>
class FSM;

template <typename TState, typename TTransitionEvent>
class FSMState {
public:
    using Machine = FSM<TState, TTransitionEvent>;

    // Raised on every write of CurrentProgression, also when the value is unchanged.
    Platform::Event<FSMState&> ProgressionChanged;

    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;

    float CurrentProgression() const { return currentProgression; }
    void CurrentProgression(float value) {
        currentProgression = value;
        ProgressionChanged.Invoke(*this);
    }

    // Called by FSM::AddState.
    void RegisterFSM(Machine* fsm) { machine = fsm; }
    Machine* GetMachine() const { return machine; }

protected:
    FSMState() = default;

    // Forwards to the machine; a state may send from inside OnEnter (the change runs nested).
    void SendEvent(const TTransitionEvent& e) { machine->SendEvent(e); }

    float currentProgression = 0.f;
    Machine* machine = nullptr;
};

}  // namespace Zelt::Framework::Fsm

#include "framework/fsm/FSM.h"
