// "level_up_popup": the level reached and its reward entries; closing sends their coins to the
// counters.
#pragma once

#include <memory>

#include "ui/binding/UIListBinder.h"
#include "ui/framework/UIPopup.h"
#include "ui/views/LevelUpPopupProperties.h"

namespace Zelt::Framework::Utils {
class ListController;
}

class LevelUpPopup : public Zelt::UI::UIPopup<LevelUpPopupProperties> {
public:
    // Published.
    bool HasReward = false;
    std::shared_ptr<Zelt::UI::BindingList> Rewards = std::make_shared<Zelt::UI::BindingList>();
    // The rows the list binder fills from Rewards.
    Zelt::Framework::Utils::ListController* rewardList = nullptr;

    // Bound to the close button.
    void ClosePopup();

    TESSERA_REFLECT_MEMBERS(LevelUpPopup, TESSERA_FIELD(HasReward), TESSERA_FIELD(Rewards))
    TESSERA_REFLECTED_TYPE()

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;
};
