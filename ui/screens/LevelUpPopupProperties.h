// The level-up popup's record: the reward summary of the level just left.
#pragma once

#include <memory>

#include "meta/rewards/RewardHelper.h"
#include "ui/framework/UIPopupProperties.h"

class LevelUpPopupProperties : public Zelt::UI::UIPopupProperties {
public:
    std::shared_ptr<RewardHelper::RewardData> rewards;
    ZELT_UI_PROPERTIES(LevelUpPopupProperties, Zelt::UI::UIPopupProperties, rewards)
};
