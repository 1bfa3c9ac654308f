/*
 * Filters notices by the bound name, then reads the value itself and fires the event unless it is
 * null.
 */
#include "ui/binding/UIValueChangedBinder.h"

namespace Zelt::UI {

void UIValueChangedBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName != valueBindingProperty.name) return;
    if (!valueBindingProperty.GetPropertyValue(viewModelBase).IsNull()) onChanged.Invoke();
}

}  // namespace Zelt::UI
