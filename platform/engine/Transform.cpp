#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/engine/FrameActivity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/SceneManager.h"

namespace Platform {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.f;

struct Mat3 {
    float m[3][3];
    static Mat3 Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
    Mat3 operator*(const Mat3& o) const {
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    float3 operator*(const float3& v) const {
        return float3{m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                      m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 Transposed() const {
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
    bool Inverse(Mat3& out) const {
        const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                    h = m[2][1], i = m[2][2];
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float det = a * A + b * B + c * C;
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.f / det;
        out.m[0][0] = A * inv;
        out.m[0][1] = -(b * i - c * h) * inv;
        out.m[0][2] = (b * f - c * e) * inv;
        out.m[1][0] = B * inv;
        out.m[1][1] = (a * i - c * g) * inv;
        out.m[1][2] = -(a * f - c * d) * inv;
        out.m[2][0] = C * inv;
        out.m[2][1] = -(a * h - b * g) * inv;
        out.m[2][2] = (a * e - b * d) * inv;
        return true;
    }
};

// Rotation about z, then x, then y: R = Ry * Rx * Rz.
Mat3 Rotation(const float3& euler) {
    const float x = euler.x * kDeg, y = euler.y * kDeg, z = euler.z * kDeg;
    const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                sz = std::sin(z);
    const Mat3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
    const Mat3 rx{{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
    const Mat3 ry{{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
    return ry * rx * rz;
}

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}

float3 EulerOf(const Mat3& r) {
    const float sx = std::clamp(-r.m[1][2], -1.f, 1.f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        z = 0.f;
    }
    return float3{Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

Mat3 Scale(const float3& s) { return {{{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}}}; }

struct Affine {
    Mat3 linear = Mat3::Identity();
    float3 translation{0, 0, 0};
    float3 Apply(const float3& p) const {
        const float3 l = linear * p;
        return float3{l.x + translation.x, l.y + translation.y, l.z + translation.z};
    }
};

Affine LocalMatrix(const float3& pos, const float3& euler, const float3& scale) {
    return Affine{Rotation(euler) * Scale(scale), pos};
}

// LocalMatrix of the transform's values, its linear part from the transform's cache.
Affine CachedLocal(const Transform* t) {
    const float* l = t->CachedLocalLinear();
    Affine m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.linear.m[i][j] = l[i * 3 + j];
    m.translation = t->localPosition();
    return m;
}

Affine ComputeWorldMatrix(const Transform* t) {
    Affine m = CachedLocal(t);
    for (const Transform* p = t->parent(); p; p = p->parent()) {
        const Affine pm = CachedLocal(p);
        m = Affine{pm.linear * m.linear, pm.Apply(m.translation)};
    }
    return m;
}

// One counter for all transforms, bumped by every change: the newest change anywhere up a chain
// is the largest, and an unchanged counter means no world matrix changed.
std::uint64_t g_changes = 0;
// Bumped when the hierarchy changes behind the setters' back (a parent pointer rewritten without
// a Touch): every cached world matrix is recomputed then.
std::uint64_t g_hierarchy = 0;

Affine WorldMatrix(const Transform* t);

Mat3 WorldRotation(const Transform* t) {
    Mat3 r = Rotation(t->localEulerAngles());
    for (const Transform* p = t->parent(); p; p = p->parent()) r = Rotation(p->localEulerAngles()) * r;
    return r;
}

bool ZOnly(const float3& e) { return e.x == 0.f && e.y == 0.f; }
}  // namespace

// A new transform may take the place of another under its children (a plain transform replaced
// by a rectangular one): their cached matrices must not stand for the old chain.
Transform::Transform() { ++g_hierarchy; }
Transform::~Transform() = default;

void Transform::Touch(bool changed) {
    // Set to what it was: no matrix changes, so no cache along the chain needs to go.
    if (changed) {
        version_ = ++g_changes;
        StampChain(version_);
        StampBelow(version_);
        FrameActivity::Note();
    }
    OnTransformChanged();
}

void Transform::StampChain(std::uint64_t stamp) {
    for (Transform* t = this; t; t = t->parent_) t->subtree_ = stamp;
}

void Transform::StampBelow(std::uint64_t stamp) {
    moved_ = stamp;
    for (Transform* c : children_) c->StampBelow(stamp);
}

void Transform::ContentChanged() { StampChain(++g_changes); }

std::uint64_t Transform::hierarchyChanges() { return g_hierarchy; }

void Transform::HierarchyChanged() {
    ++g_changes;
    ++g_hierarchy;
    FrameActivity::Note();
}

// Idle frames ask for the same world matrices again and again; the cache keeps the result of the
// very same computation, so values are bit for bit what they were without it. It holds while no
// transform on the chain up to the root changed since it was computed (every change hands the
// newest count down to its whole subtree, so a `moved_` above `worldAt_` is a change) and the hierarchy
// did not change behind the setters' back: a block moving on the board leaves the matrices of
// everything else standing.
const float* Transform::CachedWorld() const {
    if (!worldCached_ || worldHierarchy_ != g_hierarchy || moved_ > worldAt_) {
        const Affine m = ComputeWorldMatrix(this);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) world_[i * 3 + j] = m.linear.m[i][j];
        world_[9] = m.translation.x;
        world_[10] = m.translation.y;
        world_[11] = m.translation.z;
        worldAt_ = g_changes;
        worldHierarchy_ = g_hierarchy;
        worldCached_ = true;
    }
    return world_;
}

// A moving transform makes every world matrix be recomputed: the rotations and scales along each
// chain stay as they were, and their sines and cosines are the costly part.
const float* Transform::CachedLocalLinear() const {
    if (!localCached_ || localAt_ != version_) {
        const Mat3 l = LocalMatrix(localPosition_, localEuler_, localScale_).linear;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) localLinear_[i * 3 + j] = l.m[i][j];
        localAt_ = version_;
        localCached_ = true;
    }
    return localLinear_;
}

namespace {
Affine WorldMatrix(const Transform* t) {
    const float* w = t->CachedWorld();
    Affine m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.linear.m[i][j] = w[i * 3 + j];
    m.translation = float3{w[9], w[10], w[11]};
    return m;
}
}  // namespace

std::uint64_t Transform::Stamp() const {
    std::uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

unsigned Transform::version() const { return unsigned(Stamp()); }

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && p->IsChildOf(this))
        throw InvalidOperationException("Cannot make '" + name() + "' a child of itself or of its own descendant.");
    GameObject* go = gameObject();
    const bool wasActive = go->activeInHierarchy();
    float3 worldPos{}, worldScale{};
    Mat3 worldRot{};
    // Plain z rotations stay plain sums (no wrap to 0..360), as 2D code expects.
    bool zChain = true;
    float worldZ = 0.f;
    if (worldPositionStays) {
        worldPos = position();
        worldRot = WorldRotation(this);
        worldScale = lossyScale();
        for (const Transform* q = this; q; q = q->parent_) {
            zChain = zChain && ZOnly(q->localEuler_);
            worldZ += q->localEuler_.z;
        }
    }
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->OnChildrenChanged();
    }
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        ObjectRegistry::Get().MoveToScene(go, p->gameObject()->scene().handle);
        p->OnChildrenChanged();
    }
    if (worldPositionStays) {
        const float3 parentScale = p ? p->lossyScale() : float3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
        localScale_ = float3{safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                             safeDiv(worldScale.z, parentScale.z)};
        float parentZ = 0.f;
        for (const Transform* q = p; q; q = q->parent_) {
            zChain = zChain && ZOnly(q->localEuler_);
            parentZ += q->localEuler_.z;
        }
        float3 euler;
        if (zChain) euler = float3{0, 0, worldZ - parentZ};
        else euler = EulerOf(p ? WorldRotation(p).Transposed() * worldRot : worldRot);
        localEuler_ = euler;
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
    }
    Touch();
    OnParentChanged();
    const bool nowActive = go->activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive) ObjectRegistry::Get().ActivateTree(go);
        else ObjectRegistry::Get().DeactivateTree(go);
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw IndexOutOfRangeException("Transform child out of bounds");
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent_->OnChildrenChanged();
    Touch();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current) {
        const auto slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    auto children = children_;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

void Transform::localPosition(const float3& p) {
    const bool changed = !FrameActivity::Same(localPosition_, p);
    localPosition_ = p;
    Touch(changed);
}
void Transform::localEulerAngles(const float3& degrees) {
    const bool changed = !FrameActivity::Same(localEuler_, degrees);
    localEuler_ = degrees;
    Touch(changed);
}
void Transform::localScale(const float3& s) {
    const bool changed = !FrameActivity::Same(localScale_, s);
    localScale_ = s;
    Touch(changed);
}

float3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::position(const float3& p) {
    const float3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    const bool changed = !FrameActivity::Same(localPosition_, local);
    localPosition_ = local;
    Touch(changed);
}

float3 Transform::eulerAngles() const {
    bool allZ = true;
    float z = 0.f;
    for (const Transform* t = this; t && allZ; t = t->parent_) {
        allZ = ZOnly(t->localEuler_);
        z += t->localEuler_.z;
    }
    if (!parent_) return localEuler_;
    if (allZ) return float3{0, 0, Wrap360(z)};
    return EulerOf(WorldRotation(this));
}

void Transform::eulerAngles(const float3& degrees) {
    if (!parent_) {
        localEulerAngles(degrees);
        return;
    }
    bool allZ = ZOnly(degrees);
    float parentZ = 0.f;
    for (const Transform* t = parent_; t && allZ; t = t->parent_) {
        allZ = ZOnly(t->localEuler_);
        parentZ += t->localEuler_.z;
    }
    if (allZ) localEulerAngles(float3{0, 0, degrees.z - parentZ});
    else localEulerAngles(EulerOf(WorldRotation(parent_).Transposed() * Rotation(degrees)));
}

// Kept like the world matrix: while nothing on the chain changed and the hierarchy stands.
float3 Transform::lossyScale() const {
    if (lossyCached_ && lossyHierarchy_ == g_hierarchy && moved_ <= lossyAt_) return lossy_;
    float3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    lossy_ = s;
    lossyAt_ = g_changes;
    lossyHierarchy_ = g_hierarchy;
    lossyCached_ = true;
    return s;
}

float3 Transform::TransformPoint(const float3& p) const { return WorldMatrix(this).Apply(p); }

float3 Transform::InverseTransformPoint(const float3& p) const {
    const Affine m = WorldMatrix(this);
    Mat3 inv;
    if (!m.linear.Inverse(inv)) return float3{0, 0, 0};
    return inv * float3{p.x - m.translation.x, p.y - m.translation.y, p.z - m.translation.z};
}

float3 Transform::TransformDirection(const float3& d) const { return WorldRotation(this) * d; }

void Transform::Translate(const float3& delta) {
    const float3 p = position();
    position(float3{p.x + delta.x, p.y + delta.y, p.z + delta.z});
}

}  // namespace Platform
