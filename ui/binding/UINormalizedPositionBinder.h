// Places a target at a fraction (boxed float) of its parent's width and height.
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class RectTransform;
}

namespace Zelt::UI {

class UINormalizedPositionBinder : public UIBinderBase {
public:
    Platform::Ui::RectTransform* target = nullptr;
    BindingProperty xProperty;
    BindingProperty yProperty;

    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;
};

}  // namespace Zelt::UI
