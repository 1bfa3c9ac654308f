/*
 * Collects what a granting system's scripts gave during one pass. Fold adds each context to a
 * running summary and keeps a copy of it, and the other methods read from that state.
 */
#include "meta/rewards/RewardPass.h"

#include "framework/script/FunctionData.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

struct RewardPass::State {
    std::shared_ptr<RewardHelper::RewardData> summary = std::make_shared<RewardHelper::RewardData>();
    std::vector<std::unique_ptr<FunctionData>> contexts;
};

RewardPass::RewardPass() : state_(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State.
RewardPass::~RewardPass() = default;

void RewardPass::Fold(FunctionData& data) {
    state_->summary = RewardHelper::GetRewardData(&data, state_->summary);
    // Each copy has its own heap allocation, so pointers handed out by Contexts stay valid when
    // later folds grow the vector.
    state_->contexts.push_back(std::make_unique<FunctionData>(data));
}

AnalyticsHandlerService::Rewards RewardPass::Totals() const { return state_->summary->totalDict; }

const RewardHelper::RewardData& RewardPass::Summary() const { return *state_->summary; }

bool RewardPass::HasAnyReward() const { return state_->summary->HasAnyReward(); }

std::vector<FunctionData*> RewardPass::Contexts() const {
    std::vector<FunctionData*> contexts;
    contexts.reserve(state_->contexts.size());
    for (const auto& context : state_->contexts) contexts.push_back(context.get());
    return contexts;
}
