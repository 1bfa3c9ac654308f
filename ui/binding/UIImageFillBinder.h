// Fills an image by current / max (a max of 0 counts as 1; the image clamps the amount).
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class Image;
}

namespace Zelt::UI {

class UIImageFillBinder : public UIBinderBase {
public:
    BindingProperty currentBindingProperty;
    BindingProperty maxBindingProperty;
    Platform::Ui::Image* image = nullptr;  // taken from the own object at enable

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateFill();
};

// The game's sliced image with a fill amount; the platform image carries both.
class UISlicedFilledImageFillBinder : public UIImageFillBinder {};

}  // namespace Zelt::UI
