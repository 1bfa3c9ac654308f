// The reward summary of one pass of a granting system: every executed script context is folded
// into it, and after the pass the system shows what was granted (the reward popup with its coin
// flights, task-set points as trophies).
#pragma once

#include <memory>
#include <vector>

#include "meta/rewards/RewardHelper.h"
#include "shell/analytics/AnalyticsHandlerService.h"

namespace Zelt::Framework::Utils::ZeltScript {
class FunctionData;
}

class RewardPass {
public:
    RewardPass();
    ~RewardPass();

    void Fold(Zelt::Framework::Utils::ZeltScript::FunctionData& data);
    // Per id: currency amounts summed and 1 per item, over everything folded so far.
    AnalyticsHandlerService::Rewards Totals() const;
    // Everything folded so far.
    const RewardHelper::RewardData& Summary() const;
    // Points alone do not count.
    bool HasAnyReward() const;
    // Copies of the folded contexts, for the popup, which folds them once more into its own
    // summary; they live as long as the pass.
    std::vector<Zelt::Framework::Utils::ZeltScript::FunctionData*> Contexts() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
