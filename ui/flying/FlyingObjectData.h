// One flight: which template flies, from where to where (viewport points, turned into canvas
// points of the flight canvas by the module), on which layer, and what to call on arrival. The
// caller and the module share the record while the flight lives.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Platform::Ui {
class RectTransform;
}

class FlyingObjectData {
public:
    virtual ~FlyingObjectData() = default;

    // Also the key under which the module lists the flight.
    std::string assetPath;
    Platform::float2 StartCanvasPosition;
    Platform::float2 EndCanvasPosition;
    // z is carried but plays no part in the canvas position.
    Platform::float3 startViewportPosition;
    Platform::float3 endViewportPosition;
    // Registered targets the start and the end are taken from; empty for none.
    std::string startId;
    std::string targetId;
    bool isReached = false;
    bool isDestroyed = false;
    // The pooled instance while the flight is started; empty before.
    Platform::Ref<Platform::GameObject> gameObject;
    std::function<void()> onReached;
    std::string layer = "Default";
    // Fraction of the flight after which onXPercentReached is called.
    float xPercent = 0.f;
    bool isXPercentReached = false;
    std::function<void()> onXPercentReached;

    // (vx * w - w / 2, vy * h - h / 2) over the rectangle's size: (0.5, 0.5) is its centre.
    static Platform::float2 ViewportToCanvasPoint(const Platform::Ui::RectTransform& canvas, Platform::float3 viewport);
    void UpdateCanvasPositions(const Platform::Ui::RectTransform& canvas);
};

// A short text floated up from its start.
class TextFlyingObjectData : public FlyingObjectData {
public:
    static constexpr const char* DefaultAsset = "Prefabs/UI/FlyingObjects/DefaultFlyingText";
    TextFlyingObjectData() { assetPath = DefaultAsset; }
    std::string text;
};
