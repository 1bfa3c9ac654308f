// Fills an image by a fraction (a boxed double or float); other values change nothing.
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class Image;
}

namespace Zelt::UI {

class UIImageNormalizedFillBinder : public UIBinderBase {
public:
    BindingProperty normalizedBindingProperty;
    Platform::Ui::Image* image = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateFill();
};

class UISlicedFilledImageNormalizedFillBinder : public UIImageNormalizedFillBinder {};

}  // namespace Zelt::UI
