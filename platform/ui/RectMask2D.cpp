/*
 * Finds the screen rectangle that clips an object by walking up its ancestors and intersecting the
 * rectangles of the enabled masks found there. The result is worked out afresh on each call.
 * Disabling or destroying a mask reports a content change on its transform.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform::Ui {

void RectMask2D::OnDisable() { if (Transform* t = transform()) t->ContentChanged(); }
void RectMask2D::OnDestroy() { if (Transform* t = transform()) t->ContentChanged(); }

std::optional<Rect> RectMask2D::ClipFor(const GameObject* object) {
    std::optional<Rect> clip;
    for (const Transform* t = object ? object->transform()->parent() : nullptr; t; t = t->parent()) {
        const RectMask2D* m = t->gameObject()->GetComponent<RectMask2D>();
        const auto* rt = ComponentAs<const RectTransform>(t);
        if (!m || !m->enabled() || !rt) continue;
        const Rect r = RectTransformUtility::ScreenRect(*rt);
        if (!clip) {
            clip = r;
            continue;
        }
        const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        const float x1 = std::min(clip->x + clip->width, r.x + r.width);
        const float y1 = std::min(clip->y + clip->height, r.y + r.height);
        // Masks that do not overlap give size zero, not a negative one: spans 0..10 and 20..30
        // give x0 = 20, x1 = 10, width 0.
        clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    return clip;
}

}  // namespace Platform::Ui
