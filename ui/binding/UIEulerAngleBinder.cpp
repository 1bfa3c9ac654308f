/*
 * Turns a target about z when a notice names the bound property. Neither binder overrides the
 * enable step, so the rotation stays as it was until the first such notice.
 */
#include "ui/binding/UIEulerAngleBinder.h"

#include "platform/ui/RectTransform.h"
#include "ui/binding/BinderValues.h"

namespace Zelt::UI {

namespace {
void SetZ(Platform::Ui::RectTransform* target, float z) {
    // The angles are set as a whole, so x and y are read back and passed on unchanged.
    const auto euler = target->eulerAngles();
    target->eulerAngles({euler.x, euler.y, z});
}
}  // namespace

void UIEulerAngleBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (zProperty.name.empty() || e.PropertyName != zProperty.name || !target) return;
    SetZ(target, static_cast<float>(BinderValues::NumericOrZero(zProperty.GetPropertyValue(viewModelBase))));
}

namespace Game {

void UIEulerAngleBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (zProperty.name.empty() || e.PropertyName != zProperty.name || !target) return;
    const auto value = zProperty.GetPropertyValue(viewModelBase);
    // A boxed double or integer leaves the rotation alone here, while the binder above converts
    // numbers and uses 0 for the rest.
    if (value.Is<float>()) SetZ(target, value.As<float>());
}

}  // namespace Game

}  // namespace Zelt::UI
