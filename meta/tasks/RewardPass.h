// The reward summary of one pass of a granting system: every executed script context is folded
// into it; after the pass it shows the reward popup with its coin flights when anything was
// granted. Task-set points are shown as trophy flights.
#pragma once

#include <memory>

#include "platform/core/Math.h"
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
    // The trophies of every set's points folded so far, from `viewportPosition`.
    void FlyTrophies(Platform::float2 viewportPosition) const;
    // Points alone do not count.
    bool HasAnyReward() const;
    // The flights and "reward_popup", when HasAnyReward.
    void Show() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
