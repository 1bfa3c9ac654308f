/*
 * Passes a bound fraction straight to the image's fill amount, at enable and on each notice for
 * its property.
 */
#include "ui/binding/UIImageNormalizedFillBinder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/binding/BinderValues.h"

namespace Zelt::UI {

void UIImageNormalizedFillBinder::OnEnable() {
    UIBinderBase::OnEnable();
    image = GetComponent<Platform::Ui::Image>();
    UpdateFill();
}

void UIImageNormalizedFillBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == normalizedBindingProperty.name) UpdateFill();
}

void UIImageNormalizedFillBinder::UpdateFill() {
    const auto fraction = BinderValues::Fraction(normalizedBindingProperty.GetPropertyValue(viewModelBase));
    // An empty result means the value was no fraction; the image then keeps its last fill instead
    // of dropping to 0.
    if (fraction && image) image->fillAmount(static_cast<float>(*fraction));
}

}  // namespace Zelt::UI
