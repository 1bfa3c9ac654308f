// Conversions between screen points and rectangles. Overlay canvases live in screen pixels, so
// the camera arguments of these calls are only used for world-space points.
#pragma once

#include "platform/core/Math.h"

namespace Platform {
class Camera;
}

namespace Platform::Ui {

class RectTransform;

struct RectTransformUtility {
    // The screen point in the rectangle's local space (relative to its pivot); false when the
    // rectangle has no area to project onto (a collapsed scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, float2 screenPoint, float2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, float2 screenPoint);
    // A world point through a camera to a screen point (the camera's view of the world).
    static float2 WorldToScreenPoint(const Camera* camera, float3 world);
    // The screen rectangle (axis aligned) around a rectangle's corners.
    static Rect ScreenRect(const RectTransform& rect);
};

}  // namespace Platform::Ui
