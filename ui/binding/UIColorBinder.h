// The game's colour binders: a bound colour on an image or a text; any other value gives
// opaque white.
#pragma once

#include "platform/core/Math.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class Image;
class Text;
}  // namespace Platform::Ui

namespace Zelt::UI {

// The colour a bound value stands for.
Platform::Color BoundColor(const Platform::Value& value);

class UIImageColorBinder : public UIBinderBase {
public:
    BindingProperty spriteBindingProperty;  // names the colour property
    Platform::Ui::Image* image = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateColor();
};

class UITextColorBinder : public UIBinderBase {
public:
    BindingProperty spriteBindingProperty;  // names the colour property
    Platform::Ui::Text* text = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateColor();
};

}  // namespace Zelt::UI
