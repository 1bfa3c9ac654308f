// Shows the reward popup for a reward summary (from executed reward scripts, or a plain
// currency -> amount result) and completes once every coin of its entries has landed; with no
// coins at all (items only) it completes when the popup closes. No reward: completes in Start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/RewardHelper.h"
#include "platform/engine/Object.h"
#include "shell/actions/AbstractAction.h"
#include "ui/flying/FlyingObjectModule.h"

namespace Zelt::Framework::Utils::ZeltScript {
class FunctionData;
}
namespace Zelt::UI {
class UIPopupLayer;
struct PopupEventArgs;
}  // namespace Zelt::UI

class RewardsWithPopupAction : public AbstractAction {
public:
    // The context is read in Create, that is inside the push.
    RewardsWithPopupAction(Zelt::Framework::Utils::ZeltScript::FunctionData* functionData, std::string chestVisual)
        : functionData(functionData), chestVisual(std::move(chestVisual)) {}
    explicit RewardsWithPopupAction(std::shared_ptr<RewardResult> rewardResult) : rewardResult(std::move(rewardResult)) {}
    ~RewardsWithPopupAction() override;

    void Create() override;
    void Start() override;
    void End() override;
    void Update() override {}

    Zelt::Framework::Utils::ZeltScript::FunctionData* functionData = nullptr;
    std::string chestVisual;
    std::shared_ptr<RewardResult> rewardResult;

    std::shared_ptr<Platform::OrderedMap<std::string, RewardHelper::EntryPtr>> currencies;
    std::shared_ptr<std::vector<RewardHelper::Entry>> items;

private:
    bool AllLanded() const;
    void OnReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);
    void OnPopupOpen(Zelt::UI::UIPopupLayer* sender, const Zelt::UI::PopupEventArgs& e);
    void OnPopupBeforeClose(Zelt::UI::UIPopupLayer* sender, const Zelt::UI::PopupEventArgs& e);
    void OnPopupClose(Zelt::UI::UIPopupLayer* sender, const Zelt::UI::PopupEventArgs& e);

    Platform::Ref<FlyingObjectModule> module;
    bool subscribed = false;
    // Another reward popup queued ahead of ours may close first.
    bool popupShown = false;
    // Our popup's close has begun (its hide runs between the two close events).
    bool closing = false;
};
