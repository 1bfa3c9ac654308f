// The daily-reward screen's frame ("daily_reward_popup"): its content is bound to the daily
// rewards' view model.
#pragma once

#include "ui/framework/UIPopup.h"

class DailyRewardPopup : public Zelt::UI::UIPopup<Zelt::UI::UIPopupProperties> {};
