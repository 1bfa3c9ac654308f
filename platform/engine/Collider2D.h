// 2D shapes that the overlap queries of Physics2D find. A collider takes part while it is enabled
// and its object active; its shape follows the object's world position and scale (x, y).
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace Platform {

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;
    float2 offset{0.f, 0.f};
    bool isTrigger = false;

    bool OverlapPoint(float2 point) const;
    // Does the shape come within `radius` of `centre`?
    virtual bool OverlapsCircle(float2 centre, float radius) const = 0;
    float2 WorldCentre() const;

protected:
    float2 WorldScale() const;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapsCircle(float2 centre, float r) const override;
};

class BoxCollider2D : public Collider2D {
public:
    float2 size{1.f, 1.f};
    bool OverlapsCircle(float2 centre, float r) const override;
};

}  // namespace Platform
