// The level-up popup's record: the level reached and the reward summary of the level just left.
#pragma once

#include <memory>

#include "meta/rewards/RewardHelper.h"
#include "ui/framework/UIPopupProperties.h"

class LevelUpPopupProperties : public Zelt::UI::UIPopupProperties {
public:
    std::shared_ptr<RewardHelper::RewardData> rewards;
    // Carried with the record: a popup waiting in the queue shows its own level, not the live one.
    int level = 0;
    ZELT_UI_PROPERTIES(LevelUpPopupProperties, Zelt::UI::UIPopupProperties, rewards, level)
};
