/*
 * Publishes the level's rewards as list entries before the popup appears, and has each row's view
 * model collect its reward when the player closes it. The list is emptied after the popup has
 * disappeared.
 */
#include "ui/screens/LevelUpPopup.h"

#include "framework/pools/ListController.h"
#include "meta/rewards/RewardViewModel.h"
#include "platform/engine/GameObject.h"
#include "ui/flyers/FlyingObjectHelper.h"

void LevelUpPopup::OnBeforeAppear() {
    Rewards->clear();
    auto record = Properties();
    if (record && record->rewards && record->rewards->allRewards) {
        for (const auto& entry : *record->rewards->allRewards)
            Rewards->push_back(Platform::Value(std::make_shared<RewardViewModel::Entry>(entry)));
        FlyingObjectHelper::CreateFlyingObjects(*record->rewards->allRewards);
    }
    // Without a record or rewards the list stays empty and HasReward is false.
    HasReward = !Rewards->empty();
    OnPropertyChanged("HasReward");
    OnPropertyChanged("Rewards");
}

void LevelUpPopup::ClosePopup() {
    Close();
    if (!rewardList) return;
    for (int i = 0; i < rewardList->Length(); ++i) {
        Platform::GameObject* row = rewardList->Item(i).Go();
        // The search includes inactive objects; rows without a view model are skipped.
        if (auto* viewModel = row ? row->GetComponentInChildren<RewardViewModel>(true) : nullptr) viewModel->Collect();
    }
}

void LevelUpPopup::OnAfterDisappear() {
    Rewards->clear();
    OnPropertyChanged("Rewards");
}
