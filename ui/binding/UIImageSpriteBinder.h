// Shows a bound sprite on an image; any other value clears the sprite.
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class Image;
}

namespace Zelt::UI {

class UIImageSpriteBinder : public UIBinderBase {
public:
    BindingProperty spriteBindingProperty;
    Platform::Ui::Image* image = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateSprite();
};

}  // namespace Zelt::UI
