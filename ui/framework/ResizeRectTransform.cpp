/*
 * Writes one component of sizeDelta and passes the other back unchanged, on a transform that is
 * cached after the first successful cast.
 */
#include "ui/framework/ResizeRectTransform.h"

#include "platform/ui/RectTransform.h"

namespace Zelt::UI {

Platform::Ui::RectTransform* ResizeRectTransform::Own() {
    // A transform of another kind casts to null, and the resize is then skipped.
    if (!t) t = dynamic_cast<Platform::Ui::RectTransform*>(transform());
    return t;
}

void ResizeRectTransform::ResizeX(float newSize) {
    if (auto* r = Own()) r->sizeDelta({newSize, r->sizeDelta().y});
}

void ResizeRectTransform::ResizeY(float newSize) {
    if (auto* r = Own()) r->sizeDelta({r->sizeDelta().x, newSize});
}

}  // namespace Zelt::UI
