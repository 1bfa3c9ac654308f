/*
 * Scales screen distances to the 1080 x 1920 reference and collects the board views under a world
 * point. Queries share one static collider buffer, so each one overwrites the hits of the last.
 */
#include "board/controllers/InputUtils.h"

#include "platform/engine/Collider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Screen.h"

Platform::float3 InputUtils::AdjustDiff(Platform::float3 diff) {
    // Each axis scales on its own: on a 540-pixel-wide screen an x distance of 100 becomes 200.
    return {diff.x * ReferenceWidth / static_cast<float>(Platform::Screen::width()),
            diff.y * ReferenceHeight / static_cast<float>(Platform::Screen::height()), 0};
}

std::vector<Platform::Collider2D*>& InputUtils::Buffer() {
    static std::vector<Platform::Collider2D*> buffer(BufferSize);
    return buffer;
}

std::vector<ViewControllerBasic*> InputUtils::ViewsAt(Platform::float3 worldPosition, float radius) {
    auto& buffer = Buffer();
    const int hits = Platform::Physics2D::OverlapCircleNonAlloc({worldPosition.x, worldPosition.y}, radius, buffer);
    // Copied out of the shared buffer, so a condition in GetObject may start another query.
    std::vector<ViewControllerBasic*> views;
    for (int i = 0; i < hits; ++i)
        if (auto* view = buffer[static_cast<std::size_t>(i)]->gameObject()->GetComponentInParent<ViewControllerBasic>())
            views.push_back(view);
    return views;
}
