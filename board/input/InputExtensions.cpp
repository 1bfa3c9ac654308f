/*
 * Converts points between screen and world through the camera held by the camera entity's
 * controller, and finds the entities under a world point. Screen-to-world calls that find a camera
 * end in the float2 GetWorldPosition, so the depth rule lives there alone. ForEachHit fills one
 * shared buffer with colliders and walks from each to its linked entity.
 */
#include "board/input/InputExtensions.h"

#include "board/entityview/ICameraController.h"
#include "board/entityview/ViewController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Screen.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameEntity.h"

namespace {
Platform::Camera* CameraOf(const GameEntity& cameraEntity) {
    ICameraController* controller = cameraEntity.hasCamera() ? cameraEntity.camera()->cameraController : nullptr;
    return controller ? controller->Camera() : nullptr;
}
}  // namespace

// One buffer serves every caller, so its contents hold only until the next query; a visit callback
// must not start another query through it.
std::vector<Platform::Collider2D*>& InputExtensions::Buffer() {
    static std::vector<Platform::Collider2D*> buffer(BufferSize);
    return buffer;
}

Platform::float3 InputExtensions::GetWorldPosition(const GameEntity& cameraEntity, Platform::float2 screenPosition) {
    Platform::Camera* camera = CameraOf(cameraEntity);
    if (!camera) return {screenPosition.x, screenPosition.y, 0.f};
    // The depth is the camera's distance to the z = 0 plane: a camera at z -10 gives depth 10.
    const float depth = cameraEntity.hasPosition() ? -cameraEntity.position()->value.z : 0.f;
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}

Platform::float3 InputExtensions::GetWorldPosition(const GameEntity& cameraEntity, Platform::float3 screenPosition) {
    Platform::Camera* camera = CameraOf(cameraEntity);
    // Without a camera the point keeps its own z, which the float2 overload would replace with 0.
    if (!camera) return screenPosition;
    return GetWorldPosition(cameraEntity, Platform::float2{screenPosition.x, screenPosition.y});
}

Platform::float3 InputExtensions::GetWorldPositionWithOffset(const GameEntity& cameraEntity,
                                                             Platform::float2 screenPosition) {
    ConfigContext& config = *Contexts::sharedInstance().config;
    const float offset = config.hasInputConfig() ? static_cast<float>(config.inputConfig()->touchOffset) : 0.f;
    const float ratio = static_cast<float>(Platform::Screen::height()) / static_cast<float>(Platform::Screen::width());
    // The offset is scaled by how tall the screen is against 16:9. At 1080 x 1920 the factor is 1;
    // at 1080 x 2160 it is 2 / 1.7777778 = 1.125, so an offset of 40 becomes 45 pixels.
    screenPosition.y += ratio / 1.7777778f * offset;
    return GetWorldPosition(cameraEntity, screenPosition);
}

Platform::float2 InputExtensions::GetScreenPosition(const GameEntity& cameraEntity, Platform::float3 worldPosition) {
    Platform::Camera* camera = CameraOf(cameraEntity);
    if (!camera) return {worldPosition.x, worldPosition.y};
    const Platform::float3 screen = camera->WorldToScreenPoint(worldPosition);
    return {screen.x, screen.y};
}

void InputExtensions::ForEachHit(Platform::float3 worldPosition, float radius, bool warnWhenFull,
                                 const std::function<bool(GameEntity&)>& visit) {
    auto& buffer = Buffer();
    const int hits = Platform::Physics2D::OverlapCircleNonAlloc({worldPosition.x, worldPosition.y}, radius, buffer);
    // A count equal to the buffer size is already suspect, since further colliders would have had
    // no room.
    if (warnWhenFull && hits >= static_cast<int>(buffer.size())) Platform::Log::Warning("OverlapCircle exceeded buffer size.");
    for (int i = 0; i < hits; ++i) {
        auto* link = buffer[static_cast<std::size_t>(i)]->gameObject()->GetComponentInParent<ViewController>();
        if (!link || !link->entity) continue;
        // The visitor returns false to stop the walk. An entity with several colliders in the
        // circle can be visited more than once.
        if (!visit(*link->entity)) return;
    }
}
