#pragma once

namespace Zelt::Framework::Fsm {

// Data of FSM::OnStateChanged: the id of the state being entered.
template <typename TState>
struct StateChangedEventArgs {
    TState state{};
};

}  // namespace Zelt::Framework::Fsm
