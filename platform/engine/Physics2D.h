// Overlap queries over the live 2D colliders, in the order the colliders were created.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace Platform {

class Collider2D;

class Physics2D {
public:
    static Collider2D* OverlapPoint(float2 point);
    static std::vector<Collider2D*> OverlapCircleAll(float2 point, float radius);
    // Fills `results` up to its size and returns how many were written; further hits are dropped.
    static int OverlapCircleNonAlloc(float2 point, float radius, std::vector<Collider2D*>& results);
    static Collider2D* OverlapCircle(float2 point, float radius);
};

}  // namespace Platform
