/*
 * Converts bound fractions into an anchored position by scaling them with the parent's size. It
 * acts only on notices, so a later resize of the parent does not move the target by itself.
 */
#include "ui/binding/UINormalizedPositionBinder.h"

#include "platform/ui/RectTransform.h"

namespace Zelt::UI {

namespace {
Platform::float2 ParentSize(Platform::Ui::RectTransform* target) {
    // A missing parent, or one that is no RectTransform, counts as size 0, which puts the
    // coordinate at 0.
    auto* parent = dynamic_cast<Platform::Ui::RectTransform*>(target->parent());
    return parent ? parent->sizeDelta() : Platform::float2{0, 0};
}
}  // namespace

void UINormalizedPositionBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (!target) return;
    if (!xProperty.name.empty() && xProperty.name == e.PropertyName) {
        const auto v = xProperty.GetPropertyValue(viewModelBase);
        if (v.Is<float>()) {
            auto p = target->anchoredPosition();
            // A fraction of 0.25 under a parent 400 wide gives x = 100; y is kept.
            p.x = v.As<float>() * ParentSize(target).x;
            target->anchoredPosition(p);
        }
    }
    // Not an else branch: both axes may name the same property, and one notice then sets both.
    if (!yProperty.name.empty() && yProperty.name == e.PropertyName) {
        const auto v = yProperty.GetPropertyValue(viewModelBase);
        if (v.Is<float>()) {
            auto p = target->anchoredPosition();
            p.y = v.As<float>() * ParentSize(target).y;
            target->anchoredPosition(p);
        }
    }
}

}  // namespace Zelt::UI
