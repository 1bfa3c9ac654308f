/*
 * Gathers the outcome of several executed script contexts into one running summary and keeps a
 * copy of each context. Fold has to come after a context's functions have run, since it reads
 * their results. The queries and trophy flights then work from the summary, while Show hands the
 * stored copies to the popup.
 */
#include "meta/tasks/RewardPass.h"

#include <cmath>
#include <vector>

#include "framework/script/FunctionData.h"
#include "meta/rewards/RewardHelper.h"
#include "meta/tasks/TaskSystems.h"
#include "platform/engine/Random.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "ui/screens/UIHelper.h"

using Zelt::Framework::Utils::ZeltScript::FunctionData;

struct RewardPass::State {
    std::shared_ptr<RewardHelper::RewardData> summary = std::make_shared<RewardHelper::RewardData>();
    // Copies of the folded contexts, for the popup, which folds them once more into its own summary.
    std::vector<std::unique_ptr<FunctionData>> contexts;
};

RewardPass::RewardPass() : state_(std::make_unique<State>()) {}
// Defined here, where State is a complete type, because the unique_ptr has to be able to delete
// it.
RewardPass::~RewardPass() = default;

void RewardPass::Fold(FunctionData& data) {
    // The previous summary goes in and the returned one takes its place, so totals build up from
    // one call to the next.
    state_->summary = RewardHelper::GetRewardData(&data, state_->summary);
    // A copy, because the caller's context may be gone by the time Show runs.
    state_->contexts.push_back(std::make_unique<FunctionData>(data));
}

AnalyticsHandlerService::Rewards RewardPass::Totals() const { return state_->summary->totalDict; }

void RewardPass::FlyTrophies(Platform::float2 viewportPosition) const {
    if (!state_->summary->taskSetPoints) return;
    auto* module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    for (const auto& [set, points] : *state_->summary->taskSetPoints) {
        // The count is rounded up and capped per set, so two sets with half a point each give two
        // trophies.
        const int count = CompleteTaskSystem::TrophyCount(points);
        for (int i = 0; i < count; ++i) {
            auto flight = std::make_shared<FlyingObjectData>();
            flight->assetPath = CompleteTaskSystem::TrophyAsset;
            flight->targetId = CompleteTaskSystem::TrophyTarget;
            const Platform::float2 spread = Platform::Random::insideUnitCircle();
            // Scatters the starts within 0.05 viewport units: from (0.5, 0.5), a spread of (1, 0)
            // starts at (0.55, 0.5).
            flight->startViewportPosition = {viewportPosition.x + spread.x * 0.05f,
                                             viewportPosition.y + spread.y * 0.05f, 0};
            if (module) module->CreateFlyingObject(flight, false);
        }
    }
}

bool RewardPass::HasAnyReward() const { return state_->summary->HasAnyReward(); }

void RewardPass::Show() const {
    if (!HasAnyReward()) return;
    std::vector<FunctionData*> contexts;
    // Borrowed pointers: the pass keeps ownership, so it must outlive the popup call.
    for (const auto& context : state_->contexts) contexts.push_back(context.get());
    UIHelper::ShowRewardPopup("", contexts);
}
