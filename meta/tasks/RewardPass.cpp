#include "meta/tasks/RewardPass.h"

#include "framework/script/FunctionData.h"
#include "platform/core/OrderedMap.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

struct RewardPass::State {
    AnalyticsHandlerService::Rewards totals;
    Platform::OrderedMap<std::string, double> points;
};

RewardPass::RewardPass() : state_(std::make_unique<State>()) {}
RewardPass::~RewardPass() = default;

void RewardPass::Fold(FunctionData& data) {
    using Amounts = Platform::OrderedMap<std::string, double>;
    for (const auto& [id, amount] : *data.GetReturnData<Amounts>("currencies")) state_->totals.GetOrAdd(id) += amount;
    for (const auto& [id, points] : *data.GetReturnData<Amounts>("task_set_point")) state_->points.Set(id, points);
}

AnalyticsHandlerService::Rewards RewardPass::Totals() const { return state_->totals; }

void RewardPass::FlyTrophies(Platform::float2) const {}

bool RewardPass::HasAnyReward() const { return !state_->totals.Empty(); }

void RewardPass::Show() const {}
