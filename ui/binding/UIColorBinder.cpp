/*
 * Copies a bound colour to the image or text on the binder's own object, once at enable and again
 * at each notice that names the bound property. Both binders turn the value into a colour through
 * BoundColor.
 */
#include "ui/binding/UIColorBinder.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zelt::UI {

Platform::Color BoundColor(const Platform::Value& value) {
    using ColorPtr = std::shared_ptr<Platform::Color>;
    // Colours are boxed as shared handles; a null handle falls through to white like a value of
    // another type.
    if (value.Is<ColorPtr>())
        if (auto c = value.As<ColorPtr>()) return *c;
    return Platform::Color{1, 1, 1, 1};
}

void UIImageColorBinder::OnEnable() {
    // Runs first because it fills in viewModelBase, which UpdateColor reads.
    UIBinderBase::OnEnable();
    image = GetComponent<Platform::Ui::Image>();
    UpdateColor();
}

void UIImageColorBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == spriteBindingProperty.name) UpdateColor();
}

void UIImageColorBinder::UpdateColor() {
    const auto color = BoundColor(spriteBindingProperty.GetPropertyValue(viewModelBase));
    if (image) image->color(color);
}

void UITextColorBinder::OnEnable() {
    UIBinderBase::OnEnable();
    text = GetComponent<Platform::Ui::Text>();
    // Notices only tell of later changes, so the present value is drawn here.
    UpdateColor();
}

void UITextColorBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == spriteBindingProperty.name) UpdateColor();
}

void UITextColorBinder::UpdateColor() {
    const auto color = BoundColor(spriteBindingProperty.GetPropertyValue(viewModelBase));
    if (text) text->color(color);
}

}  // namespace Zelt::UI
