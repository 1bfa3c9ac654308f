/*
 * Keeps a list of all cameras and converts points between screen pixels, viewport fractions and
 * world units. The viewport is the middle step: screen to world and back are each two conversions
 * chained through it. Pixel sizes come from the camera's own target size if set, else from the
 * screen. Of the transform only the position is used, so rotation and scale do not affect the
 * result.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/FrameActivity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
std::vector<Camera*>& All() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { All().push_back(this); }
Camera::~Camera() { std::erase(All(), this); }

const std::vector<Camera*>& Camera::all() { return All(); }

Camera* Camera::main() {
    // Construction order decides, so depth() plays no part in the choice.
    for (Camera* c : All())
        if (!c->IsDestroyed() && c->gameObject() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::SetTargetSize(int width, int height) {
    targetWidth_ = std::max(1, width);
    targetHeight_ = std::max(1, height);
    FrameActivity::Note();
}
void Camera::ClearTargetSize() {
    // Zero marks "no own size", which sends TargetWidth and TargetHeight back to the screen.
    targetWidth_ = targetHeight_ = 0;
    FrameActivity::Note();
}
int Camera::TargetWidth() const { return targetWidth_ > 0 ? targetWidth_ : Screen::width(); }
int Camera::TargetHeight() const { return targetHeight_ > 0 ? targetHeight_ : Screen::height(); }

// Adding 0.5 rounds to the nearest pixel: half of 801 is 400.5 and becomes 401. The minimum of 1
// keeps aspect() from dividing by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(rect_.width * TargetWidth() + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(rect_.height * TargetHeight() + 0.5f)); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float3 Camera::ViewportToWorldPoint(const float3& v) const {
    const float3 c = transform()->position();
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * aspect();
    // Maps 0..1 to -1..1 around the centre. With size 5, aspect 2 and the camera at the origin,
    // viewport (1, 0.5) becomes world (10, 0).
    return {c.x + (v.x * 2.f - 1.f) * halfW, c.y + (v.y * 2.f - 1.f) * halfH, c.z + v.z};
}

float3 Camera::WorldToViewportPoint(const float3& w) const {
    const float3 c = transform()->position();
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * aspect();
    return {((w.x - c.x) / halfW + 1.f) * 0.5f, ((w.y - c.y) / halfH + 1.f) * 0.5f, w.z - c.z};
}

float3 Camera::ScreenToViewportPoint(const float3& s) const {
    // The viewport's corner in pixels is taken off first, so its lower left is (0, 0) wherever it
    // lies on the screen.
    const float px = rect_.x * TargetWidth();
    const float py = rect_.y * TargetHeight();
    return {(s.x - px) / pixelWidth(), (s.y - py) / pixelHeight(), s.z};
}

float3 Camera::ViewportToScreenPoint(const float3& v) const {
    const float px = rect_.x * TargetWidth();
    const float py = rect_.y * TargetHeight();
    return {px + v.x * pixelWidth(), py + v.y * pixelHeight(), v.z};
}

float3 Camera::ScreenToWorldPoint(const float3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
float3 Camera::WorldToScreenPoint(const float3& w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace Platform
