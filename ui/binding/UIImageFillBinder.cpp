/*
 * Computes an image's fill from two bound numbers, at enable and whenever either of them changes.
 */
#include "ui/binding/UIImageFillBinder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/binding/BinderValues.h"

namespace Zelt::UI {

void UIImageFillBinder::OnEnable() {
    UIBinderBase::OnEnable();
    image = GetComponent<Platform::Ui::Image>();
    UpdateFill();
}

void UIImageFillBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == currentBindingProperty.name || e.PropertyName == maxBindingProperty.name) UpdateFill();
}

void UIImageFillBinder::UpdateFill() {
    const double current = BinderValues::NumericOrZero(currentBindingProperty.GetPropertyValue(viewModelBase));
    double max = BinderValues::NumericOrZero(maxBindingProperty.GetPropertyValue(viewModelBase));
    // Avoids a division by zero: 30 of 120 fills 0.25, while 3 of 0 becomes 3 / 1, which the image
    // clamps to full.
    if (max == 0) max = 1;
    if (image) image->fillAmount(static_cast<float>(current / max));
}

}  // namespace Zelt::UI
