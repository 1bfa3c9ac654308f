// Sets a slider to current / max (a max of 0 counts as 1).
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class Slider;
}

namespace Zelt::UI {

class UISliderBinder : public UIBinderBase {
public:
    BindingProperty currentBindingProperty;
    BindingProperty maxBindingProperty;
    Platform::Ui::Slider* slider = nullptr;  // taken from the own object at enable

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateValue();
};

// Sets a slider to a numeric value (0 for anything else).
class UINormalizedSliderBinder : public UIBinderBase {
public:
    BindingProperty bindingProperty;
    Platform::Ui::Slider* slider = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateValue();
};

}  // namespace Zelt::UI
