/*
 * Converts both ends of a flight from viewport points to canvas points measured from the canvas
 * centre.
 */
#include "ui/flying/FlyingObjectData.h"

#include "platform/ui/RectTransform.h"

Platform::float2 FlyingObjectData::ViewportToCanvasPoint(const Platform::Ui::RectTransform& canvas,
                                                         Platform::float3 viewport) {
    const Platform::Rect rect = canvas.rect();
    const float w = rect.width;
    const float h = rect.height;
    // On a 1000 by 600 canvas (0.75, 0.5) becomes (250, 0). Values outside 0 to 1 are not clamped
    // and land beyond the edge.
    return {viewport.x * w - w / 2, viewport.y * h - h / 2};
}

void FlyingObjectData::UpdateCanvasPositions(const Platform::Ui::RectTransform& canvas) {
    StartCanvasPosition = ViewportToCanvasPoint(canvas, startViewportPosition);
    EndCanvasPosition = ViewportToCanvasPoint(canvas, endViewportPosition);
}
