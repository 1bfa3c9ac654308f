/*
 * Answers point and circle queries by testing the live colliders one after another. Colliders join
 * a shared list when constructed and leave it when destructed, so hits come in construction order.
 * A point counts as a circle of radius 0, so a shape needs only its own OverlapsCircle. The
 * queries share ForEachLive, whose callback returns false to end the walk early.
 */
#include "platform/engine/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {
std::vector<Collider2D*>& All() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}
}  // namespace

Collider2D::Collider2D() { All().push_back(this); }
Collider2D::~Collider2D() { std::erase(All(), this); }

float2 Collider2D::WorldScale() const {
    const float3 s = transform()->lossyScale();
    // Mirroring by a negative scale must not give negative extents: the box clamps between -half
    // and half, and std::clamp needs the low bound not above the high one.
    return {std::fabs(s.x), std::fabs(s.y)};
}

float2 Collider2D::WorldCentre() const {
    return transform()->TransformPoint(float3(offset.x, offset.y, 0.f)).xy();
}

bool Collider2D::OverlapPoint(float2 point) const { return OverlapsCircle(point, 0.f); }

bool CircleCollider2D::OverlapsCircle(float2 centre, float r) const {
    const float2 s = WorldScale();
    // An unevenly scaled circle stays a circle and takes the larger axis: radius 0.5 at scale (2,
    // 3) becomes 1.5.
    const float worldRadius = radius * std::max(s.x, s.y);
    const float reach = worldRadius + r;
    // Comparing squares avoids a square root. Shapes that just touch count as overlapping.
    return (centre - WorldCentre()).sqrMagnitude() <= reach * reach;
}

bool BoxCollider2D::OverlapsCircle(float2 centre, float r) const {
    const float2 s = WorldScale();
    const float2 half{size.x * s.x * 0.5f, size.y * s.y * 0.5f};
    // Box axes follow the object's z rotation.
    const float angle = transform()->eulerAngles().z * 3.14159265f / 180.f;
    const float2 d = centre - WorldCentre();
    // Turning by the negative angle brings the point into the box's own axes. For a box at 90
    // degrees, d = (0, 2) becomes local (2, 0).
    const float c = std::cos(-angle), sn = std::sin(-angle);
    const float2 local{d.x * c - d.y * sn, d.x * sn + d.y * c};
    // This is the box's closest point to the centre; a centre inside gives itself, at distance 0.
    // With half (0.5, 0.5) and local (2, 0) it is (0.5, 0), so r must reach 1.5.
    const float2 nearest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y)};
    return (local - nearest).sqrMagnitude() <= r * r;
}

namespace {
template <typename F>
void ForEachLive(F f) {
    // Walking a copy keeps the loop valid if f causes a collider to be constructed.
    auto snapshot = All();
    for (Collider2D* c : snapshot)
        if (!c->IsDestroyed() && !c->IsDestroyRequested() && c->gameObject() && c->isActiveAndEnabled())
            if (!f(c)) return;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(float2 point) {
    Collider2D* hit = nullptr;
    ForEachLive([&](Collider2D* c) {
        if (c->OverlapPoint(point)) hit = c;
        return hit == nullptr;
    });
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(float2 point, float radius) {
    std::vector<Collider2D*> out;
    ForEachLive([&](Collider2D* c) {
        if (c->OverlapsCircle(point, radius)) out.push_back(c);
        return true;
    });
    return out;
}

int Physics2D::OverlapCircleNonAlloc(float2 point, float radius, std::vector<Collider2D*>& results) {
    int n = 0;
    // The vector's size, not its reserved capacity, limits the hits, so an empty vector yields 0.
    // Entries from the returned count on keep their old contents.
    const int capacity = static_cast<int>(results.size());
    ForEachLive([&](Collider2D* c) {
        if (n >= capacity) return false;
        if (c->OverlapsCircle(point, radius)) results[static_cast<std::size_t>(n++)] = c;
        return true;
    });
    return n;
}

Collider2D* Physics2D::OverlapCircle(float2 point, float radius) {
    Collider2D* hit = nullptr;
    ForEachLive([&](Collider2D* c) {
        if (c->OverlapsCircle(point, radius)) hit = c;
        return hit == nullptr;
    });
    return hit;
}

}  // namespace Platform
