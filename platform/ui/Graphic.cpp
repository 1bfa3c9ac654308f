/*
 * Builds the meshes of a graphic and keeps them until something they depend on changes. MeshesFor
 * compares a key of placement values and the revision counter with those of the last build, and
 * calls Populate only on a difference. While Populate runs, drawing_ points at the caller's scope,
 * so the canvas, root and alpha lookups answer from it instead of walking up the tree.
 */
#include "platform/ui/Graphic.h"

#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

void Mesh::AddQuad(const float2 c[4], const Rect& uv, const Color& color) {
    // Most meshes are one quad (a glyph, a plain image), made anew every drawn frame: one
    // allocation each instead of growing one element at a time.
    if (vertices.empty()) vertices.reserve(4);
    if (indices.empty()) indices.reserve(6);
    // Indices are offset by the vertices already present: a second quad starts at 4 and adds 4, 5,
    // 6, 4, 6, 7. The corners must come in the order of the texture corners below, going around
    // the rectangle.
    const int base = int(vertices.size());
    vertices.push_back({c[0], color, {uv.x, uv.y}});
    vertices.push_back({c[1], color, {uv.x + uv.width, uv.y}});
    vertices.push_back({c[2], color, {uv.x + uv.width, uv.y + uv.height}});
    vertices.push_back({c[3], color, {uv.x, uv.y + uv.height}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Graphic::Awake() {
    if (!ComponentAs<RectTransform>(transform())) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnDisable() { if (Transform* t = transform()) t->ContentChanged(); }

// The canvas keeps its recorded drawing while nothing below it changed: this is a change.
void Graphic::Changed() {
    ++revision_;
    if (Transform* t = transform()) t->ContentChanged();
}

RectTransform* Graphic::rectTransform() const { return ComponentAs<RectTransform>(transform()); }

Canvas* Graphic::canvas() const { return drawing_ ? drawing_->canvas : gameObject()->GetComponentInParent<Canvas>(); }

Canvas* Graphic::rootCanvas() const {
    if (drawing_) return drawing_->root;
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

Color Graphic::DrawColor(const Color& base) const {
    Color c = base;
    c.a *= drawing_ ? drawing_->alpha : CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

// Gives the corners in the order AddQuad expects, and drops z.
void Graphic::LocalToWorld(const Rect& r, float2 out[4]) const {
    const float3 p[4] = {
        transform()->TransformPoint(float3{r.x, r.y, 0}),
        transform()->TransformPoint(float3{r.x + r.width, r.y, 0}),
        transform()->TransformPoint(float3{r.x + r.width, r.y + r.height, 0}),
        transform()->TransformPoint(float3{r.x, r.y + r.height, 0}),
    };
    for (int i = 0; i < 4; ++i) out[i] = {p[i].x, p[i].y};
}

const std::vector<Mesh>& Graphic::MeshesFor(const DrawScope& scope) {
    // Padding bytes could differ between equal keys, so the size must be exactly that of the
    // members: 18 floats and one pointer.
    static_assert(sizeof(MeshKey) == 18 * sizeof(float) + sizeof(const Canvas*), "keys compare as plain bytes");
    MeshKey key{};
    std::memcpy(key.world, transform()->CachedWorld(), sizeof key.world);
    if (const RectTransform* rt = rectTransform()) key.rect = rt->rect();
    key.alpha = scope.alpha;
    key.rootScale = scope.root ? scope.root->scaleFactor() : 1.f;
    key.root = scope.root;
    if (meshesKept_ && meshRevision_ == revision_ && FrameActivity::Same(meshKey_, key)) return meshes_;
    // Cleared before the rebuild, so if Populate throws, the next call builds again instead of
    // returning a partial result.
    meshesKept_ = false;
    meshes_.clear();
    drawing_ = &scope;
    try {
        Populate(meshes_);
    } catch (...) {
        // The scope belongs to the caller and may be gone after the throw, so the pointer to it
        // must not remain.
        drawing_ = nullptr;
        meshes_.clear();
        throw;
    }
    drawing_ = nullptr;
    // After Populate: a layout it rebuilt is part of what the meshes were made from.
    meshKey_ = key;
    meshRevision_ = revision_;
    meshesKept_ = true;
    return meshes_;
}

void Graphic::Populate(std::vector<Mesh>& out) {
    RectTransform* rt = rectTransform();
    // Without a rectangle there is nothing to draw, and the empty result is kept like any other.
    if (!rt) return;
    Mesh m;
    float2 c[4];
    LocalToWorld(rt->rect(), c);
    m.AddQuad(c, Rect{0, 0, 1, 1}, DrawColor(color_));
    out.push_back(std::move(m));
}

bool Graphic::Raycast(float2 worldPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

}  // namespace Platform::Ui
