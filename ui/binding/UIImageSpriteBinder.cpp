/*
 * Hands a bound sprite to the image on the binder's own object, at enable and when its property
 * changes.
 */
#include "ui/binding/UIImageSpriteBinder.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace Zelt::UI {

void UIImageSpriteBinder::OnEnable() {
    UIBinderBase::OnEnable();
    image = GetComponent<Platform::Ui::Image>();
    UpdateSprite();
}

void UIImageSpriteBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == spriteBindingProperty.name) UpdateSprite();
}

void UIImageSpriteBinder::UpdateSprite() {
    const auto value = spriteBindingProperty.GetPropertyValue(viewModelBase);
    if (!image) return;
    using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;
    // The sprite is boxed as a shared handle; a value of any other type passes null, so no
    // outdated picture remains.
    image->sprite(value.Is<SpritePtr>() ? value.As<SpritePtr>() : nullptr);
}

}  // namespace Zelt::UI
