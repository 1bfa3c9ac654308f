/*
 * Derives an element's rectangle and local position from its anchors, pivot, anchored position and
 * size delta. The setters report a change, store the value and call Relayout, which writes the
 * local position and goes on down through the rectangular children. A move made from outside
 * arrives in OnTransformChanged and is turned back into an anchored position; applying_ tells the
 * two directions apart.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/FrameActivity.h"

namespace Platform::Ui {

Rect RectTransform::parentRect() const {
    if (auto* p = ComponentAs<const RectTransform>(parent())) return p->rect();
    return Rect{0, 0, 0, 0};
}

Rect RectTransform::rect() const {
    const Rect pr = parentRect();
    // Parent width 200, anchors 0.25 to 0.75 and size delta 10 give 200 * 0.5 + 10 = 110, and a
    // pivot of 0.5 puts x at -55. With equal anchors the parent's size drops out and the size
    // delta is the size itself.
    const float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return Rect{-pivot_.x * w, -pivot_.y * h, w, h};
}

float2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    // The reference lies between the anchors at the pivot's share: anchors 0 and 1 with pivot 0.5
    // give 0.5, so a parent with x -100 and width 200 yields -100 + 100 = 0.
    const float2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                   anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// The rectangle is drawn from (and sizes the children's) without a transform change: canvases
// that keep what they drew are told here.
void RectTransform::RectChanged() {
    FrameActivity::Note();
    ContentChanged();
}

void RectTransform::SetRectValue(float2& field, float2 v) {
    if (!FrameActivity::Same(field, v)) RectChanged();
    field = v;
}

void RectTransform::Relayout() {
    const float2 ref = AnchorReference();
    const float3 lp = localPosition();
    const float3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    if (lp.x != want.x || lp.y != want.y) {
        // Without the flag, a callback to OnTransformChanged during this write would recompute the
        // anchored position that is just being applied.
        applying_ = true;
        localPosition(want);
        applying_ = false;
    }
    // Runs even when this position stayed put, because a change of size alone moves the children's
    // anchors.
    RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    for (Transform* c : children())
        if (auto* r = ComponentAs<RectTransform>(c)) r->Relayout();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    // Someone moved the transform itself: the anchored position follows.
    const float2 ref = AnchorReference();
    const float3 lp = localPosition();
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::OnParentChanged() { RelayoutChildren(); }

void RectTransform::anchorMin(float2 v) {
    SetRectValue(anchorMin_, v);
    Relayout();
}
void RectTransform::anchorMax(float2 v) {
    SetRectValue(anchorMax_, v);
    Relayout();
}
void RectTransform::pivot(float2 v) {
    SetRectValue(pivot_, v);
    Relayout();
}
void RectTransform::anchoredPosition(float2 v) {
    SetRectValue(anchoredPosition_, v);
    Relayout();
}
void RectTransform::sizeDelta(float2 v) {
    SetRectValue(sizeDelta_, v);
    Relayout();
}

float2 RectTransform::offsetMin() const { return anchoredPosition_ - float2::Scale(sizeDelta_, pivot_); }
float2 RectTransform::offsetMax() const {
    return anchoredPosition_ + float2::Scale(sizeDelta_, float2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::offsetMin(float2 v) {
    // Moves the lower left corner and leaves the upper right one: with pivot 0.5, raising x by 10
    // takes 10 off the size and adds 5 to the anchored position, so offsetMax keeps its value.
    const float2 d = v - offsetMin();
    if (!FrameActivity::Same(d, float2{0, 0})) RectChanged();
    sizeDelta_ -= d;
    anchoredPosition_ += float2::Scale(d, float2{1 - pivot_.x, 1 - pivot_.y});
    Relayout();
}

void RectTransform::offsetMax(float2 v) {
    const float2 d = v - offsetMax();
    if (!FrameActivity::Same(d, float2{0, 0})) RectChanged();
    sizeDelta_ += d;
    anchoredPosition_ += float2::Scale(d, pivot_);
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = parentRect();
    float2 sd = sizeDelta_;
    // Solves rect() for the size delta: a width of 150 under a parent 200 wide with anchors 0 and
    // 1 needs -50.
    if (axis == Axis::Horizontal) sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    sizeDelta(sd);
}

void RectTransform::Stretch() {
    RectChanged();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Relayout();
}

void RectTransform::GetWorldCorners(float3 corners[4]) const {
    const Rect r = rect();
    corners[0] = TransformPoint(float3{r.x, r.y, 0});
    corners[1] = TransformPoint(float3{r.x, r.y + r.height, 0});
    corners[2] = TransformPoint(float3{r.x + r.width, r.y + r.height, 0});
    corners[3] = TransformPoint(float3{r.x + r.width, r.y, 0});
}

float2 RectTransform::WorldToLocal(float2 point) const {
    const float3 l = InverseTransformPoint(float3{point.x, point.y, 0});
    return {l.x, l.y};
}

bool RectTransform::ContainsWorldPoint(float2 point) const {
    // A collapsed scale has no inverse: nothing is inside.
    const float3 s = lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    const float2 l = WorldToLocal(point);
    const Rect r = rect();
    return l.x >= r.x && l.x <= r.x + r.width && l.y >= r.y && l.y <= r.y + r.height;
}

}  // namespace Platform::Ui
