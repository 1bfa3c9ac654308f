#pragma once

namespace Zelt::Framework::Fsm {

// One progress report: current out of max (current may exceed max after re-entries).
struct FSMProgressionEventArgs {
    float current = 0.f;
    float max = 0.f;
};

}  // namespace Zelt::Framework::Fsm
