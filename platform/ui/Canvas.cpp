#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LiveObjects.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform::Ui {
namespace {

std::vector<Canvas*>& LiveList() { return LiveObjects<Canvas>(); }

unsigned long long g_order = 0;
// Bumped when the list of live canvases changes.
std::uint64_t g_listChanges = 0;

void EnsureLayer() {
    static const bool added = [] {
        Render::Renderer::AddLayer(int(Render::LayerOrder::Overlay), [] { Canvas::DrawAll(); }, true);
        return true;
    }();
    (void)added;
}

// What lies on the path from the root canvas down to the object being visited: the canvas groups
// of each object (so a graphic's alpha multiplies in the same order as a walk up from it), the
// enabled masks' screen rectangles, and the nearest canvas.
struct Path {
    std::vector<const CanvasGroup*> groups;
    std::vector<std::size_t> groupsFrom;  // per object on the path: its first entry in `groups`
    std::vector<Rect> masks;              // nearest last
    Canvas* nearest = nullptr;
    GameObject* rootObject = nullptr;
    Canvas* rootFirst = nullptr;  // the first canvas on the root canvas's object
};

// As CanvasGroup::EffectiveAlpha computes it, from the object up.
float PathAlpha(const Path& p) {
    float a = 1;
    for (std::size_t level = p.groupsFrom.size(); level-- > 0;) {
        const std::size_t end = level + 1 < p.groupsFrom.size() ? p.groupsFrom[level + 1] : p.groups.size();
        for (std::size_t i = p.groupsFrom[level]; i < end; ++i) {
            const CanvasGroup& g = *p.groups[i];
            if (!g.enabled()) continue;
            a *= std::clamp(g.alpha(), 0.f, 1.f);
            if (g.ignoreParentGroups()) return a;
        }
    }
    return a;
}

// As RectMask2D::ClipFor computes it, from the nearest mask up.
std::optional<Rect> PathClip(const Path& p) {
    if (p.masks.empty()) return std::nullopt;
    Rect clip = p.masks.back();
    for (std::size_t i = p.masks.size() - 1; i-- > 0;) {
        const Rect& r = p.masks[i];
        const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
        const float x1 = std::min(clip.x + clip.width, r.x + r.width);
        const float y1 = std::min(clip.y + clip.height, r.y + r.height);
        clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    return clip;
}

// The lists of batches drawn before, kept for their capacity: drawing collects every frame, and
// a canvas's lists would otherwise grow from nothing each time.
struct SpareLists {
    std::vector<std::vector<Graphic*>> graphics;
    std::vector<std::vector<Canvas::Placement>> placements;
};

SpareLists& Spares() {
    static SpareLists spares;
    return spares;
}

Canvas::Batch NewBatch(Canvas* canvas) {
    Canvas::Batch b{canvas, canvas->sortingOrder(), {}, {}};
    SpareLists& spares = Spares();
    if (!spares.graphics.empty()) {
        b.graphics = std::move(spares.graphics.back());
        spares.graphics.pop_back();
        b.graphics.clear();
    }
    if (!spares.placements.empty()) {
        b.placements = std::move(spares.placements.back());
        spares.placements.pop_back();
        b.placements.clear();
    }
    return b;
}

void Recycle(std::vector<Canvas::Batch>& batches) {
    SpareLists& spares = Spares();
    for (Canvas::Batch& b : batches) {
        spares.graphics.push_back(std::move(b.graphics));
        spares.placements.push_back(std::move(b.placements));
    }
    batches.clear();
}

// Depth first from a canvas object active in the hierarchy: graphics go to `batch`; a nested
// canvas that overrides sorting starts a batch of its own.
void Collect(GameObject* go, Canvas::Batch& batch, std::vector<Canvas::Batch>& nested, bool isBatchRoot, Path& path) {
    Canvas* canvas = nullptr;
    const RectMask2D* mask = nullptr;
    const std::size_t groupsFrom = path.groups.size();
    for (const auto& owned : go->components()) {
        Component* c = owned.get();
        if (c->IsDestroyed()) continue;
        if (auto* g = ComponentAs<CanvasGroup>(c)) path.groups.push_back(g);
        else if (!canvas && (canvas = ComponentAs<Canvas>(c))) continue;
        else if (!mask) mask = ComponentAs<RectMask2D>(c);
    }
    if (!isBatchRoot && canvas && canvas->enabled() && canvas->overrideSorting()) {
        path.groups.resize(groupsFrom);
        Canvas::Batch own = NewBatch(canvas);
        Collect(go, own, nested, true, path);
        nested.push_back(std::move(own));
        return;
    }
    Canvas* const outer = path.nearest;
    if (canvas) path.nearest = canvas;
    path.groupsFrom.push_back(groupsFrom);
    Canvas* const root = path.nearest && path.nearest->gameObject() != path.rootObject ? path.rootFirst : path.nearest;
    bool placed = false;
    Canvas::Placement here;
    for (const auto& owned : go->components()) {
        auto* g = ComponentAs<Graphic>(owned.get());
        if (!g || g->IsDestroyed() || !g->enabled()) continue;
        if (!placed) {
            here = Canvas::Placement{PathClip(path), PathAlpha(path), path.nearest, root};
            placed = true;
        }
        batch.graphics.push_back(g);
        batch.placements.push_back(here);
    }
    // A mask clips the objects below it, not its own.
    const auto* rt = mask && mask->enabled() ? ComponentAs<const RectTransform>(go->transform()) : nullptr;
    if (rt) path.masks.push_back(RectTransformUtility::ScreenRect(*rt));
    for (Transform* child : go->transform()->children())
        if (child->gameObject()->activeSelf()) Collect(child->gameObject(), batch, nested, false, path);
    if (rt) path.masks.pop_back();
    path.groupsFrom.pop_back();
    path.groups.resize(groupsFrom);
    path.nearest = outer;
}

}  // namespace

void Canvas::Awake() {
    // Every canvas object is a rectangle.
    if (!ComponentAs<RectTransform>(transform())) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    EnsureLayer();
    order_ = ++g_order;
    LiveList().push_back(this);
    ++g_listChanges;
}

void Canvas::OnDisable() {
    std::erase(LiveList(), this);
    ++g_listChanges;
    transform()->ContentChanged();
}

// A disabled canvas still marks the graphics below it as its own.
void Canvas::OnDestroy() { transform()->ContentChanged(); }

void Canvas::SettingChanged() {
    FrameActivity::Note();
    if (Transform* t = transform()) t->ContentChanged();
}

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

RectTransform* Canvas::rectTransform() const { return ComponentAs<RectTransform>(transform()); }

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
    return CollectFitted();
}

std::vector<Canvas::Batch> Canvas::CollectFitted() {
    std::vector<Canvas*> roots;
    for (Canvas* c : LiveList())
        if (c->isRootCanvas() && c->isActiveAndEnabled()) roots.push_back(c);
    std::vector<Batch> batches;
    Path path;
    for (Canvas* c : roots) {
        Batch b = NewBatch(c);
        std::vector<Batch> nested;
        path.rootObject = c->gameObject();
        path.rootFirst = c->gameObject()->GetComponent<Canvas>();
        if (c->gameObject()->activeInHierarchy()) Collect(c->gameObject(), b, nested, true, path);
        batches.push_back(std::move(b));
        for (auto& n : nested) batches.push_back(std::move(n));
    }
    // The layer of each batch once, not in every comparison.
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(batches.size());
    for (std::size_t i = 0; i < batches.size(); ++i)
        keys.emplace_back(Render::SortingLayers::IndexOf(batches[i].canvas->sortingLayerName()), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return batches[a.second].sortingOrder < batches[b.second].sortingOrder;
    });
    std::vector<Batch> sorted;
    sorted.reserve(batches.size());
    for (const auto& [layer, i] : keys) sorted.push_back(std::move(batches[i]));
    return sorted;
}

// The change probe takes the canvases' draws from its last walk while this key stands: every
// live canvas (so every root and the tree below it) with its stamps and the settings that order
// them. A subtree's stamp moves with any change below it: transforms, rectangles, objects
// switched, components added, enabled or disabled, graphics' inputs, groups' alphas, canvases'
// and masks' settings; the chain stamp with a change above it. The screen size and sorting
// layers come from outside the trees.
void Canvas::DrawKey(std::vector<std::uint64_t>& key) {
    key.clear();
    key.push_back(g_listChanges);
    key.push_back(Render::SortingLayers::revision());
    std::uint64_t newest = 0;
    for (const Canvas* c : LiveList()) {
        const Transform* t = c->transform();
        newest = std::max({newest, t->subtreeStamp(), t->chainStamp()});
    }
    key.push_back(newest);
}

void Canvas::DrawAll() {
    LayoutGroup::UpdateAll();
    UpdateRootCanvases();
    static std::vector<std::uint64_t> key;
    DrawKey(key);
    if (Render::Renderer::RepeatsLastProbe(key)) return;
    std::vector<Batch> batches = CollectFitted();
    for (const Batch& b : batches) {
        for (std::size_t i = 0; i < b.graphics.size(); ++i) {
            Graphic* g = b.graphics[i];
            const Placement& at = b.placements[i];
            if (at.clip && (at.clip->width <= 0 || at.clip->height <= 0)) continue;
            const Graphic::DrawScope scope{at.alpha, at.canvas, at.root};
            const std::vector<Mesh>& meshes = g->MeshesFor(scope);
            if (at.clip) Render::Renderer::SetClip(at.clip);
            for (const Mesh& m : meshes) Render::Renderer::DrawTriangles(m.texture, m.vertices, m.indices);
            if (at.clip) Render::Renderer::SetClip(std::nullopt);
        }
    }
    Recycle(batches);
}

void Canvas::ForceUpdateCanvases() {
    UpdateRootCanvases();
    LayoutGroup::UpdateAll();
}

float CanvasScaler::ScaleFor(float w, float h) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    if (reference_.x <= 0 || reference_.y <= 0) return 1;
    const Scaled key{w, h, reference_.x, reference_.y, match_, constantScale_, int(mode_), 0.f};
    // Bit for bit the same inputs: the same answer.
    if (hasScaled_ && std::memcmp(&key, &scaled_, offsetof(Scaled, scale)) == 0) return scaled_.scale;
    // Blend in log space, so matching halfway between a wide and a tall screen is fair to both.
    const float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
    const float m = std::clamp(match_, 0.f, 1.f);
    scaled_ = key;
    scaled_.scale = std::pow(2.f, lw + (lh - lw) * m);
    hasScaled_ = true;
    return scaled_.scale;
}

}  // namespace Platform::Ui
