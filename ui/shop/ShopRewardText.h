// Shows reward (id, amount) pairs bound from a view model as one line of "<icon> amount" texts;
// a pair's icon is the inline sprite named by its id.
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class Text;
}

class ShopRewardText : public Zelt::UI::UIBinderBase {
public:
    // A list of pair handles, or one pair handle.
    Zelt::UI::BindingProperty rewardsProperty;
    Platform::Ui::Text* text = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(Zelt::UI::AViewModel* sender, const Zelt::UI::PropertyChangedEventArgs& e) override;

private:
    void UpdateText();
};
