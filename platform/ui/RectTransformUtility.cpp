/*
 * Answers questions about screen points and rectangles by handing them to RectTransform or the
 * camera, and takes world x and y as the screen point when no camera is given.
 */
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, float2 p, float2& local) {
    const float3 s = rect.lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    local = rect.WorldToLocal(p);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, float2 p) {
    return rect.ContainsWorldPoint(p);
}

float2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, float3 world) {
    if (!camera) return {world.x, world.y};
    const float3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect) {
    float3 c[4];
    rect.GetWorldCorners(c);
    // The box grows to hold all four corners, so a 100 by 100 square turned by 45 degrees gives
    // about 141 by 141, and a mirrored one still has a positive size.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const float3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Platform::Ui
