#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/LiveObjects.h"
#include "platform/engine/Transform.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {
namespace {

std::vector<Canvas*>& LiveList() { return LiveObjects<Canvas>(); }

unsigned long long g_order = 0;

void EnsureLayer() {
    static const bool added = [] {
        Render::Renderer::AddLayer(int(Render::LayerOrder::Overlay), [] { Canvas::DrawAll(); }, true);
        return true;
    }();
    (void)added;
}

// Depth first from a canvas object: graphics go to `batch`; a nested canvas that overrides
// sorting starts a batch of its own.
void Collect(GameObject* go, Canvas::Batch& batch, std::vector<Canvas::Batch>& nested, bool isBatchRoot) {
    if (!go->activeInHierarchy()) return;
    if (!isBatchRoot) {
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) {
            Canvas::Batch own{c, c->sortingOrder(), {}};
            Collect(go, own, nested, true);
            nested.push_back(std::move(own));
            return;
        }
    }
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled()) batch.graphics.push_back(g);
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), batch, nested, false);
}

}  // namespace

void Canvas::Awake() {
    // Every canvas object is a rectangle.
    if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    EnsureLayer();
    order_ = ++g_order;
    LiveList().push_back(this);
}

void Canvas::OnDisable() { std::erase(LiveList(), this); }

const std::vector<Canvas*>& Canvas::Live() { return LiveList(); }

bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float w = float(std::max(1, Screen::width())), h = float(std::max(1, Screen::height()));
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFor(w, h) : 1.f;
    if (scaleFactor_ <= 0) scaleFactor_ = 1;
    // World space of overlay canvases is screen pixels: the canvas spans the screen.
    const float2 size{w / scaleFactor_, h / scaleFactor_};
    if (rt->anchorMin() != float2{0, 0}) rt->anchorMin({0, 0});
    if (rt->anchorMax() != float2{0, 0}) rt->anchorMax({0, 0});
    if (rt->pivot() != float2{0.5f, 0.5f}) rt->pivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->sizeDelta(size);
    const float3 scale{scaleFactor_, scaleFactor_, 1};
    if (rt->localEulerAngles() != float3{0, 0, 0}) rt->localEulerAngles({0, 0, 0});
    if (rt->lossyScale() != scale) {
        const Transform* p = rt->parent();
        const float3 ps = p ? p->lossyScale() : float3{1, 1, 1};
        rt->localScale({ps.x ? scale.x / ps.x : scale.x, ps.y ? scale.y / ps.y : scale.y, 1});
    }
    const float3 centre{w / 2, h / 2, 0};
    if (rt->position() != centre) rt->position(centre);
}

void Canvas::UpdateRootCanvases() {
    for (Canvas* c : LiveList())
        if (c->isRootCanvas() && c->isActiveAndEnabled()) c->FitToScreen();
}

std::vector<Canvas::Batch> Canvas::CollectBatches() {
    UpdateRootCanvases();
    std::vector<Canvas*> roots;
    for (Canvas* c : LiveList())
        if (c->isRootCanvas() && c->isActiveAndEnabled()) roots.push_back(c);
    std::vector<Batch> batches;
    for (Canvas* c : roots) {
        Batch b{c, c->sortingOrder(), {}};
        std::vector<Batch> nested;
        Collect(c->gameObject(), b, nested, true);
        batches.push_back(std::move(b));
        for (auto& n : nested) batches.push_back(std::move(n));
    }
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        const int la = Render::SortingLayers::IndexOf(a.canvas->sortingLayerName());
        const int lb = Render::SortingLayers::IndexOf(b.canvas->sortingLayerName());
        if (la != lb) return la < lb;
        return a.sortingOrder < b.sortingOrder;
    });
    return batches;
}

void Canvas::DrawAll() {
    LayoutGroup::UpdateAll();
    std::vector<Mesh> meshes;
    for (const Batch& b : CollectBatches()) {
        for (Graphic* g : b.graphics) {
            const auto clip = RectMask2D::ClipFor(g->gameObject());
            if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
            meshes.clear();
            g->Populate(meshes);
            if (clip) Render::Renderer::SetClip(clip);
            for (const Mesh& m : meshes) Render::Renderer::DrawTriangles(m.texture, m.vertices, m.indices);
            if (clip) Render::Renderer::SetClip(std::nullopt);
        }
    }
}

void Canvas::ForceUpdateCanvases() {
    UpdateRootCanvases();
    LayoutGroup::UpdateAll();
}

float CanvasScaler::ScaleFor(float w, float h) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    if (reference_.x <= 0 || reference_.y <= 0) return 1;
    // Blend in log space, so matching halfway between a wide and a tall screen is fair to both.
    const float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
    const float m = std::clamp(match_, 0.f, 1.f);
    return std::pow(2.f, lw + (lh - lw) * m);
}

}  // namespace Platform::Ui
