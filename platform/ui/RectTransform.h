// The transform of UI elements: a rectangle placed by anchors (fractions of the parent's
// rectangle), a pivot, an anchored position and a size delta. The local position follows from
// those and is kept in step both ways: moving the transform (a position tween) moves the anchored
// position, and changing the anchoring moves the transform.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiKinds.h"

namespace Platform::Ui {

class RectTransform : public Transform {
public:
    RectTransform() { AddKind(ComponentKind<RectTransform>::bit); }
    enum class Axis { Horizontal, Vertical };

    float2 anchorMin() const { return anchorMin_; }
    void anchorMin(float2 v);
    float2 anchorMax() const { return anchorMax_; }
    void anchorMax(float2 v);
    float2 pivot() const { return pivot_; }
    void pivot(float2 v);
    float2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(float2 v);
    float2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(float2 v);
    // Corner offsets from the anchors (lower left, upper right).
    float2 offsetMin() const;
    void offsetMin(float2 v);
    float2 offsetMax() const;
    void offsetMax(float2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretch to the parent's rectangle with zero offsets.
    void Stretch();

    // The rectangle in local space: x, y its lower left corner relative to the pivot.
    Rect rect() const;
    // The parent's rectangle (zero for a parent that is not a rectangular transform).
    Rect parentRect() const;
    // Lower left, upper left, upper right, lower right, in world space.
    void GetWorldCorners(float3 corners[4]) const;
    // Whether the world point (screen pixels for overlay canvases) falls into the rectangle.
    bool ContainsWorldPoint(float2 point) const;
    // A world point in this rectangle's local space (relative to the pivot).
    float2 WorldToLocal(float2 point) const;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    float2 AnchorReference() const;  // the local position of a zero anchored position
    void RectChanged();
    void SetRectValue(float2& field, float2 v);
    void Relayout();                 // local position from the anchoring, then the children
    void RelayoutChildren();

    float2 anchorMin_{0.5f, 0.5f};
    float2 anchorMax_{0.5f, 0.5f};
    float2 pivot_{0.5f, 0.5f};
    float2 anchoredPosition_{0, 0};
    float2 sizeDelta_{100, 100};
    bool applying_ = false;
};

}  // namespace Platform::Ui
