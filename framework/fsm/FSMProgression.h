// Turns a machine's walk through its states, and the current state's own progress, into a
// running figure out of a maximum (one per registered state). Every entry counts, so a machine
// that returns to an earlier state reports more than max; consumers clamp.
#pragma once

#include <map>
#include <memory>

#include "framework/fsm/FSM.h"
#include "framework/fsm/FSMProgressionEventArgs.h"
#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Fsm {

template <typename TState, typename TTransitionEvent>
class FSMProgression {
public:
    using Machine = FSM<TState, TTransitionEvent>;
    using State = FSMState<TState, TTransitionEvent>;

    Platform::Event<FSMProgression&, const FSMProgressionEventArgs&> OnProgression;

    // Listens to the machine's state changes from now on; the machine must outlive the tracker
    // or the tracker be destroyed first.
    explicit FSMProgression(Machine& machine) : fsm(&machine) {
        fsm->OnStateChanged.template Add<&FSMProgression::OnStateChanged>(this);
    }
    ~FSMProgression() {
        fsm->OnStateChanged.template Remove<&FSMProgression::OnStateChanged>(this);
        Unlisten();
    }
    FSMProgression(const FSMProgression&) = delete;
    FSMProgression& operator=(const FSMProgression&) = delete;

    // A state unknown to the machine throws KeyNotFoundException; one registered twice throws
    // DuplicateKeyException, before the maximum changes.
    void RegisterState(const TState& state) {
        auto object = fsm->GetState(state);
        if (!states.emplace(state, std::move(object)).second) throw Platform::DuplicateKeyException();
        MaxProgression_ += 1.f;
    }

    float CurrentProgression() const { return CurrentProgression_; }
    float MaxProgression() const { return MaxProgression_; }

private:
    void OnStateChanged(Machine&, const StateChangedEventArgs<TState>& e) {
        Unlisten();
        CurrentProgression_ += 1.f;
        OnProgression.Invoke(*this, FSMProgressionEventArgs{CurrentProgression_, MaxProgression_});
        // A state not registered for progress (a failure state) is counted but not followed: a
        // missing-key error here would stop the machine before that state could run.
        auto it = states.find(e.state);
        if (it == states.end()) return;
        currentState = it->second;
        currentState->ProgressionChanged.template Add<&FSMProgression::OnStateProgression>(this);
    }

    void OnStateProgression(State& state) {
        OnProgression.Invoke(*this, FSMProgressionEventArgs{CurrentProgression_ + state.CurrentProgression(),
                                                            MaxProgression_});
    }

    void Unlisten() {
        if (currentState) currentState->ProgressionChanged.template Remove<&FSMProgression::OnStateProgression>(this);
        currentState.reset();
    }

    Machine* fsm;
    std::map<TState, std::shared_ptr<State>> states;
    float CurrentProgression_ = 0.f;
    float MaxProgression_ = 0.f;
    std::shared_ptr<State> currentState;
};

}  // namespace Zelt::Framework::Fsm
