/*
 * Scrolls a content rectangle by changing its anchored position and holds it inside the viewport.
 * Dragging, the wheel and the normalized setter all go through MoveBy, which drops locked axes,
 * moves, clamps and then reports a change. Range and Offset measure in the viewport's local space,
 * while the anchored position counts in units of the content's parent, so values are converted
 * between the two by their scales.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {
namespace {

// Corners of `r` in the local space of `space`.
Rect RectIn(const RectTransform& r, const RectTransform& space) {
    float3 c[4];
    r.GetWorldCorners(c);
    // The first corner seeds both bounds and the others widen them, so content turned against the
    // viewport is measured by its bounding box.
    float2 lo = space.WorldToLocal({c[0].x, c[0].y}), hi = lo;
    for (const float3& p : c) {
        const float2 l = space.WorldToLocal({p.x, p.y});
        lo = float2::Min(lo, l);
        hi = float2::Max(hi, l);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

RectTransform* ScrollRect::View() { return viewport ? viewport : ComponentAs<RectTransform>(transform()); }

float2 ScrollRect::Range() {
    RectTransform* v = View();
    if (!content || !v) return {0, 0};
    const Rect cr = RectIn(*content, *v), vr = v->rect();
    // Content 500 high in a viewport 200 high can move by 300; content that fits has range 0.
    return {std::max(0.f, cr.width - vr.width), std::max(0.f, cr.height - vr.height)};
}

float2 ScrollRect::Offset() {
    RectTransform* v = View();
    if (!content || !v) return {0, 0};
    const Rect cr = RectIn(*content, *v), vr = v->rect();
    return {cr.x - vr.x, (cr.y + cr.height) - (vr.y + vr.height)};
}

void ScrollRect::Clamp() {
    RectTransform* v = View();
    if (!content || !v) return;
    const float2 range = Range(), off = Offset();
    // Wanted: -range.x <= off.x <= 0 and 0 <= off.y <= range.y.
    float2 fix{0, 0};
    // With range.y 300 and off.y 340, fix.y is -40. With range 0, whatever offset there is gets
    // taken back to the top or left edge.
    fix.x = std::clamp(off.x, -range.x, 0.f) - off.x;
    fix.y = std::clamp(off.y, 0.f, range.y) - off.y;
    if (fix.x == 0 && fix.y == 0) return;
    // Viewport units to the content's anchored units (they differ when a parent is scaled).
    const float3 vs = v->lossyScale(), cs = content->parent() ? content->parent()->lossyScale() : float3{1, 1, 1};
    // A fix of 10 at viewport scale 2 is 20 in world units, which is 5 under a parent of scale 4.
    // A parent scale of zero is replaced by 1 to avoid the division.
    content->anchoredPosition(content->anchoredPosition() +
                              float2{fix.x * vs.x / (cs.x ? cs.x : 1), fix.y * vs.y / (cs.y ? cs.y : 1)});
}

void ScrollRect::MoveBy(float2 d) {
    if (!content) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    const float2 before = content->anchoredPosition();
    content->anchoredPosition(before + d);
    Clamp();
    // Compared after the clamp, so pushing against a limit raises no event.
    if (content->anchoredPosition() != before) onValueChanged_.Invoke(normalizedPosition());
}

float2 ScrollRect::normalizedPosition() {
    LayoutGroup::UpdateAll();
    const float2 range = Range(), off = Offset();
    // With range.y 300 and off.y 75 the result is 1 - 0.25 = 0.75. An axis with no room to move
    // reads as its start: 0 for x, 1 for y.
    return {range.x > 0 ? -off.x / range.x : 0.f, range.y > 0 ? 1.f - off.y / range.y : 1.f};
}

void ScrollRect::normalizedPosition(float2 p) {
    LayoutGroup::UpdateAll();
    const float2 range = Range(), off = Offset();
    const float2 want{-std::clamp(p.x, 0.f, 1.f) * range.x, (1.f - std::clamp(p.y, 0.f, 1.f)) * range.y};
    RectTransform* v = View();
    const float3 vs = v ? v->lossyScale() : float3{1, 1, 1};
    const float3 cs = content && content->parent() ? content->parent()->lossyScale() : float3{1, 1, 1};
    MoveBy({(want.x - off.x) * vs.x / (cs.x ? cs.x : 1), (want.y - off.y) * vs.y / (cs.y ? cs.y : 1)});
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
    if (!content) return;
    dragStartAnchored_ = content->anchoredPosition();
    // From the press, so the content stays under the finger once the drag threshold is passed.
    dragStartPointer_ = d.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& d) {
    if (!content) return;
    // Screen pixels to the content's anchored units.
    const float3 cs = content->parent() ? content->parent()->lossyScale() : float3{1, 1, 1};
    const float2 moved = d.position - dragStartPointer_;
    const float2 target = dragStartAnchored_ + float2{moved.x / (cs.x ? cs.x : 1), moved.y / (cs.y ? cs.y : 1)};
    // The target counts from the start of the drag, not from the last event: after a pull of 50
    // past a limit, the content moves back only once the pointer has returned those 50.
    MoveBy(target - content->anchoredPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnScroll(PointerEventData& d) { MoveBy(float2{-d.delta.x, -d.delta.y} * scrollSensitivity); }

}  // namespace Platform::Ui
