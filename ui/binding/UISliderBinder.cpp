/*
 * Feeds bound numbers into a slider, either as the ratio of two properties or as a single number
 * without scaling. Enabling looks up the slider and writes it once. After that, a change notice
 * that carries a bound name triggers a fresh read of the view model, so no number is kept between
 * updates.
 */
#include "ui/binding/UISliderBinder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "ui/binding/BinderValues.h"

namespace Zelt::UI {

void UISliderBinder::OnEnable() {
    UIBinderBase::OnEnable();
    slider = GetComponent<Platform::Ui::Slider>();
    UpdateValue();
}

void UISliderBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == currentBindingProperty.name || e.PropertyName == maxBindingProperty.name) UpdateValue();
}

void UISliderBinder::UpdateValue() {
    const double current = BinderValues::NumericOrZero(currentBindingProperty.GetPropertyValue(viewModelBase));
    double max = BinderValues::NumericOrZero(maxBindingProperty.GetPropertyValue(viewModelBase));
    // Keeps the division defined while the maximum is missing or not numeric: current 5 with max 0
    // gives 5 / 1 = 5.
    if (max == 0) max = 1;
    if (slider) slider->value(static_cast<float>(current / max));
}

void UINormalizedSliderBinder::OnEnable() {
    UIBinderBase::OnEnable();
    slider = GetComponent<Platform::Ui::Slider>();
    UpdateValue();
}

void UINormalizedSliderBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == bindingProperty.name) UpdateValue();
}

void UINormalizedSliderBinder::UpdateValue() {
    const double value = BinderValues::NumericOrZero(bindingProperty.GetPropertyValue(viewModelBase));
    if (slider) slider->value(static_cast<float>(value));
}

}  // namespace Zelt::UI
