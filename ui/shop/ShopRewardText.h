// Shows reward entries bound from a view model as one line of "<icon> amount" texts; an entry's
// icon is its currency's inline sprite.
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class Text;
}

class ShopRewardText : public Zelt::UI::UIBinderBase {
public:
    // A list of RewardViewModel::Entry handles, or one such handle.
    Zelt::UI::BindingProperty rewardsProperty;
    Platform::Ui::Text* text = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(Zelt::UI::AViewModel* sender, const Zelt::UI::PropertyChangedEventArgs& e) override;

private:
    void UpdateText();
};
