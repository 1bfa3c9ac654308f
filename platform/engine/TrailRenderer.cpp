/*
 * Drops trail points that have grown too old and, while emitting, adds the object's position once
 * it is far enough from the newest point.
 */
#include "platform/engine/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Platform {

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    // Ageing comes first, so a trail that stopped emitting still runs out.
    if (!emitting) return;
    const float3 here = transform()->position();
    if (points_.empty() || float3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace Platform
