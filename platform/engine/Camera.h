// An orthographic camera: it sees orthographicSize world units from its centre to the top edge,
// centred on its transform's position, over its viewport rectangle of the screen.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameActivity.h"

namespace Platform {

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The enabled camera added first among the live ones; null when there is none.
    static Camera* main();
    // Every camera not yet freed, in the order they were made.
    static const std::vector<Camera*>& all();

    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float size) { FrameActivity::Assign(orthographicSize_, size); }
    bool orthographic() const { return true; }
    Color backgroundColor() const { return background_; }
    void backgroundColor(const Color& c) { FrameActivity::Assign(background_, c); }
    // Normalised viewport (0..1), the whole screen by default.
    Rect rect() const { return rect_; }
    void rect(const Rect& r) { FrameActivity::Assign(rect_, r); }
    int depth() const { return depth_; }
    void depth(int d) { FrameActivity::Assign(depth_, d); }

    float aspect() const;  // viewport width / height in pixels
    int pixelWidth() const;
    int pixelHeight() const;

    // A camera that renders into a target of its own size (an off-screen capture) measures its
    // viewport against that size instead of the screen's; sizes below 1 count as 1.
    void SetTargetSize(int width, int height);
    void ClearTargetSize();
    bool hasTargetSize() const { return targetWidth_ > 0; }

    // Screen points are pixels with y up (0 at the bottom); z is kept as the distance.
    float3 ScreenToWorldPoint(const float3& screen) const;
    float3 WorldToScreenPoint(const float3& world) const;
    float3 ViewportToWorldPoint(const float3& viewport) const;
    float3 WorldToViewportPoint(const float3& world) const;
    float3 ScreenToViewportPoint(const float3& screen) const;
    float3 ViewportToScreenPoint(const float3& viewport) const;

private:
    float orthographicSize_ = 5.f;
    Color background_{0.f, 0.f, 0.f, 1.f};
    Rect rect_{0.f, 0.f, 1.f, 1.f};
    int depth_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    int TargetWidth() const;
    int TargetHeight() const;
};

}  // namespace Platform
