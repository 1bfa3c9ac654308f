/*
 * Draws the world's sprites and texts as textured quads, one camera after another. Enabling a
 * renderer makes sure one layer callback is registered with Renderer and adds the renderer to a
 * shared live list. That callback orders the cameras and hands each to DrawAll, which sorts the
 * list and calls Draw on the active renderers. Draw takes local rectangles through the transform
 * and the camera to screen corners for Renderer::DrawQuad. Sort order, depths, text layouts and
 * corners are kept from call to call and reused while their keys match, so a new input to one of
 * them has to join its key.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/LiveObjects.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"

namespace Platform::Render {
namespace {

std::vector<WorldRenderer*>& LiveList() { return LiveObjects<WorldRenderer>(); }

// Only grows, so a renderer enabled again gets a later number and is drawn after those equal to it
// in layer, order and depth.
unsigned long long g_order = 0;

void DrawWorldLayer() {
    // The cameras as a search of all objects lists them (by object, then component), without
    // that search's walk over every object each frame.
    std::vector<Camera*> cams = Camera::all();
    // Has to come before the sort: `place` follows gameObject() without a check.
    std::erase_if(cams, [](Camera* c) { return c->IsDestroyed() || !c->gameObject() || !c->isActiveAndEnabled(); });
    // Instance ID, then index among the object's components: (7, 1) comes before (7, 3), and both
    // before (9, 0).
    auto place = [](const Camera* c) {
        const auto& comps = c->gameObject()->components();
        const auto at = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
        return std::make_pair(c->gameObject()->GetInstanceID(), at - comps.begin());
    };
    std::sort(cams.begin(), cams.end(), [&](Camera* a, Camera* b) { return place(a) < place(b); });
    // Stable, so cameras of equal depth keep the order just made: A, B, C with depths 0, -1, 0
    // draw as B, A, C, later ones on top.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    for (Camera* c : cams) {
        // A camera with a part of the screen draws only there.
        const Rect v = c->rect();
        // The rectangle is in fractions of the screen: {0.5, 0, 0.5, 1} on 1920 x 1080 clips to
        // {960, 0, 960, 1080}.
        const bool full = v.x <= 0 && v.y <= 0 && v.x + v.width >= 1 && v.y + v.height >= 1;
        if (!full) {
            const float w = float(Screen::width()), h = float(Screen::height());
            Renderer::SetClip(Rect{v.x * w, v.y * h, v.width * w, v.height * h});
        }
        WorldRenderer::DrawAll(*c);
        // Otherwise the next full-screen camera, which sets no clip, would be cut to this one's
        // part.
        if (!full) Renderer::SetClip(std::nullopt);
    }
}

void EnsureLayer() {
    // The static's initialiser runs on the first call only; adding the layer at each enabling
    // would draw the whole world several times a frame.
    static const bool added = [] {
        Renderer::AddLayer(int(LayerOrder::World), DrawWorldLayer, true);
        return true;
    }();
    (void)added;
}

// Local rectangle corners through the transform and the camera to screen points.
void ToScreen(const Camera& cam, const Transform& t, const float2 local[4], float2 out[4]) {
    for (int i = 0; i < 4; ++i) {
        const float3 w = t.TransformPoint(float3(local[i], 0.f));
        const float3 s = cam.WorldToScreenPoint(w);
        // The screen depth is dropped: what covers what is decided by DrawAll's order alone.
        out[i] = {s.x, s.y};
    }
}

}  // namespace

void WorldRenderer::OnEnable() {
    EnsureLayer();
    order_ = ++g_order;
    LiveList().push_back(this);
}

void WorldRenderer::OnDisable() { std::erase(LiveList(), this); }

const std::vector<WorldRenderer*>& WorldRenderer::Live() { return LiveList(); }

void WorldRenderer::DrawAll(const Camera& camera) {
    // Each renderer's keys once, not in every comparison (a layer name is a search, a depth a
    // matrix product).
    struct Key {
        int layer;
        int order;
        float z;
        unsigned long long enabled;
        WorldRenderer* renderer;
        bool operator==(const Key& o) const {
            // Bits, not values: 0 and -0 count as different, which costs another sort but never a
            // wrong reuse.
            return layer == o.layer && order == o.order && std::memcmp(&z, &o.z, sizeof z) == 0 &&
                   enabled == o.enabled && renderer == o.renderer;
        }
    };
    // The list of the last call, kept for its capacity (taken, so a nested call gets its own).
    static std::vector<Key> spare;
    // The keys the last sort was given, in the live list's order, and what it made of them: the
    // same keys sort the same (the order of enabling, part of each key, breaks every tie).
    static std::vector<Key> sortedFrom, sorted;
    std::vector<Key> keys;
    keys.swap(spare);
    keys.clear();
    keys.reserve(LiveList().size());
    // With one added, revision 0 becomes 1, so a layerOf_ of 0 does not pass for up to date.
    const std::uint64_t layers = SortingLayers::revision() + 1;
    for (WorldRenderer* r : LiveList()) {
        // The name is searched again only after the layers change, so code that changes
        // sortingLayer_ must also reset layerOf_, or the old index stays in use.
        if (r->layerOf_ != layers) {
            r->layerIndex_ = SortingLayers::IndexOf(r->sortingLayer_);
            r->layerOf_ = layers;
        }
        const Transform* t = r->transform();
        // The kept depth holds only while the transform, its chain stamp and the global hierarchy
        // count are all as they were when it was read.
        if (r->zOf_ != t || r->zAt_ != t->chainStamp() || r->zHierarchy_ != Transform::hierarchyChanges()) {
            r->z_ = t->position().z;
            r->zOf_ = t;
            r->zAt_ = t->chainStamp();
            r->zHierarchy_ = Transform::hierarchyChanges();
        }
        keys.push_back({r->layerIndex_, r->sortingOrder_, r->z_, r->order_, r});
    }
    // No key depends on the camera, so a second camera in the same frame normally reuses the first
    // one's sort. The unsorted keys must be saved before the sort moves them, as the next call
    // compares in live-list order.
    if (keys != sortedFrom) {
        sortedFrom = keys;
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            // Larger z goes first: at equal layer and order, z 5 is drawn before z 2, which then
            // covers it.
            if (a.z != b.z) return a.z > b.z;
            return a.enabled < b.enabled;
        });
        sorted = keys;
    } else {
        keys = sorted;
    }
    // The loop runs over the keys, not the live list, so a Draw that enables or disables a
    // renderer does not upset the iteration; the state is asked just before each draw.
    for (const Key& k : keys)
        if (k.renderer->isActiveAndEnabled()) k.renderer->Draw(camera);
    spare.swap(keys);
}

// Only sliced sprites are sized by size_; otherwise the sprite decides, 64 x 32 pixels at 32 per
// unit being 2 x 1 world units. Without a sprite it falls back to size_.
float2 SpriteRenderer::size() const {
    if (mode_ == DrawMode::Sliced || !sprite_) return size_;
    const Rect r = sprite_->rect();
    return {r.width / sprite_->pixelsPerUnit(), r.height / sprite_->pixelsPerUnit()};
}

// The upright world box around the four transformed corners, so a rotated sprite gets a larger box
// than its own area. On false, `bounds` is left as it was.
bool SpriteRenderer::GetBounds(Rect& bounds) const {
    if (!sprite_ || !sprite_->texture()) return false;
    const float2 sz = size();
    const float2 pv = sprite_->pivot();
    const float x0 = -pv.x * sz.x, y0 = -pv.y * sz.y;
    const float2 local[4] = {{x0, y0}, {x0 + sz.x, y0}, {x0 + sz.x, y0 + sz.y}, {x0, y0 + sz.y}};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const float3 w = transform()->TransformPoint(float3(local[i], 0.f));
        // The first corner sets all four limits; otherwise the initial zeros would pull the world
        // origin into the box.
        if (i == 0 || w.x < minX) minX = w.x;
        if (i == 0 || w.y < minY) minY = w.y;
        if (i == 0 || w.x > maxX) maxX = w.x;
        if (i == 0 || w.y > maxY) maxY = w.y;
    }
    bounds = Rect::MinMaxRect(minX, minY, maxX, maxY);
    return true;
}

void WorldRenderer::FillViewKey(ViewKey& key, const Camera& camera) const {
    std::memcpy(key.world, transform()->CachedWorld(), sizeof key.world);
    key.cameraPosition = camera.transform()->position();
    key.orthographicSize = camera.orthographicSize();
    key.viewport = camera.rect();
    key.screenWidth = Screen::width();
    key.screenHeight = Screen::height();
    key.camera = &camera;
}

void SpriteRenderer::Draw(const Camera& camera) {
    if (!sprite_ || !sprite_->texture()) return;
    Texture* tex = sprite_->texture().get();
    QuadKey key;
    std::memset(static_cast<void*>(&key), 0, sizeof key);  // padding too: keys compare as bytes
    // The view key records the screen's size, not a target's, so corners for a camera with a
    // target size are worked out at each draw and not kept.
    const bool keepable = !camera.hasTargetSize();
    if (keepable) {
        FillViewKey(key.view, camera);
        key.size = size_;
        key.sprite = sprite_.get();
        key.mode = int(mode_);
        key.flipX = flipX_;
        key.flipY = flipY_;
        // Colour is not in the key because it is read afresh for each quad, so a fading sprite
        // still reuses its corners. Only one key is kept: two cameras drawing the same sprite in
        // turn each replace the other's.
        if (quadsKept_ && std::memcmp(&key, &quadKey_, sizeof key) == 0) {
            for (int q = 0; q < quadCount_; ++q) Renderer::DrawQuad(tex, quadCorners_[q], quadUv_[q], color());
            return;
        }
    }
    // Needed even when this result will not be kept: the arrays are about to be overwritten, and
    // the old key would otherwise still vouch for them.
    quadsKept_ = false;
    quadCount_ = 0;
    const Rect r = sprite_->rect();
    const float tw = float(tex->width()), th = float(tex->height());
    const float2 sz = size();
    const float2 pv = sprite_->pivot();
    const float x0 = -pv.x * sz.x, y0 = -pv.y * sz.y;
    Rect uv{r.x / tw, r.y / th, r.width / tw, r.height / th};
    // A flip starts at the far edge and runs backwards: u 0.25 with width 0.5 becomes 0.75 with
    // width -0.5.
    if (flipX_) uv = Rect{uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flipY_) uv = Rect{uv.x, uv.y + uv.height, uv.width, -uv.height};
    const SpriteBorder b = sprite_->border();
    if (mode_ != DrawMode::Sliced || b.Empty()) {
        const float2 local[4] = {{x0, y0}, {x0 + sz.x, y0}, {x0 + sz.x, y0 + sz.y}, {x0, y0 + sz.y}};
        ToScreen(camera, *transform(), local, quadCorners_[0]);
        quadUv_[0] = uv;
        quadCount_ = 1;
    } else {
        // Nine cells: the borders keep their world size, the middle stretches.
        const float ppu = sprite_->pixelsPerUnit();
        // Borders are pixels, divided by pixels per unit here and by the texture's size below.
        // Width 3, pivot 0.5, borders 20 at 100 per unit give -1.5, -1.3, 1.3, 1.5; a sprite 100
        // wide at x 0 of a 200-wide texture gives 0, 0.1, 0.4, 0.5.
        const float xs[4] = {x0, x0 + b.left / ppu, x0 + sz.x - b.right / ppu, x0 + sz.x};
        const float ys[4] = {y0, y0 + b.bottom / ppu, y0 + sz.y - b.top / ppu, y0 + sz.y};
        const float us[4] = {r.x / tw, (r.x + b.left) / tw, (r.x + r.width - b.right) / tw, (r.x + r.width) / tw};
        const float vs[4] = {r.y / th, (r.y + b.bottom) / th, (r.y + r.height - b.top) / th, (r.y + r.height) / th};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const float2 local[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
                // quadCount_ is also the write index and ends at nine, so both arrays need room
                // for nine quads.
                ToScreen(camera, *transform(), local, quadCorners_[quadCount_]);
                quadUv_[quadCount_] = Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
                ++quadCount_;
            }
    }
    if (keepable) {
        // Copied as bytes to carry the zeroed padding along, which plain assignment need not
        // preserve.
        std::memcpy(&quadKey_, &key, sizeof key);
        quadsKept_ = true;
    }
    for (int q = 0; q < quadCount_; ++q) Renderer::DrawQuad(tex, quadCorners_[q], quadUv_[q], color());
}

TextSettings TextRenderer::DefaultSettings() {
    TextSettings s;
    s.fontSize = 0.5f;
    s.alignment = TextAnchor::MiddleCenter;
    s.wrap = false;
    return s;
}

void TextRenderer::Draw(const Camera& camera) {
    if (text_.empty()) return;
    // Rasterise at the pixels one world unit covers on screen, for crisp glyphs.
    const float unitPixels = camera.orthographicSize() > 0
                                 ? float(camera.pixelHeight()) / (2.f * camera.orthographicSize())
                                 : 100.f;
    const float3 scale = transform()->lossyScale();
    const Color textColor = color() * settings_.color;
    // The object's scale in quarter steps: sharp enough, and an animated scale does not make a
    // new glyph size every frame.
    const float quant = std::max(0.25f, std::round(std::max(std::fabs(scale.x), std::fabs(scale.y)) * 4.f) / 4.f);
    // For 1080 pixels and an orthographic size of 5, a unit is 108 pixels; a scale of 1.6 rounds
    // to 1.5, giving 162. The floor of 0.25 keeps this above zero for a tiny scale.
    const float pixelsPerUnit = unitPixels * quant;
    const Rect area{-size_.x / 2, -size_.y / 2, size_.x, size_.y};
    // The stored settings hold the derived colour and resolution, so those two are compared with
    // this draw's values and not with settings_. A new setting that affects the layout has to be
    // added here.
    auto same = [&](const Laid& l) {
        const TextSettings& o = l.settings;
        const TextSettings& s = settings_;
        // Bit for bit: the vector types compare with a tolerance.
        return l.text == text_ && FrameActivity::Same(l.size, size_) && o.font == s.font && o.fontSize == s.fontSize && o.bold == s.bold &&
               o.richText == s.richText && o.alignment == s.alignment && o.wrap == s.wrap &&
               o.lineSpacing == s.lineSpacing && o.pixelsPerUnit == pixelsPerUnit && FrameActivity::Same(o.color, textColor);
    };
    // A resolver of inline sprites may answer differently next time: such texts are laid out
    // every time.
    if (settings_.spriteResolver || !laid_ || !same(*laid_)) {
        TextSettings s = settings_;
        s.color = textColor;
        s.pixelsPerUnit = pixelsPerUnit;
        laid_.reset();
        TextLayoutResult layout = LayoutText(text_, s, area);
        laid_ = Laid{text_, s, size_, std::move(layout)};
        // The count stands for the layout in the glyph key: a new layout makes the old corners
        // unusable even if the view has not moved. With a sprite resolver it rises at every draw,
        // so corners are not reused then.
        ++laidCount_;
    }
    GlyphKey key;
    std::memset(static_cast<void*>(&key), 0, sizeof key);  // padding too: keys compare as bytes
    const bool keepable = !camera.hasTargetSize();
    if (keepable) {
        FillViewKey(key.view, camera);
        key.layout = laidCount_;
    }
    const bool kept = keepable && glyphsKept_ && std::memcmp(&key, &glyphKey_, sizeof key) == 0;
    if (!kept) {
        glyphsKept_ = false;
        glyphCorners_.clear();
        for (const LayoutGlyph& g : laid_->layout.glyphs) {
            if (!g.texture) continue;
            const float2 local[4] = {{g.rect.x, g.rect.y}, {g.rect.x + g.rect.width, g.rect.y},
                                     {g.rect.x + g.rect.width, g.rect.y + g.rect.height}, {g.rect.x, g.rect.y + g.rect.height}};
            ToScreen(camera, *transform(), local, glyphCorners_.emplace_back().data());
        }
        if (keepable) {
            std::memcpy(&glyphKey_, &key, sizeof key);
            glyphsKept_ = true;
        }
    }
    // Counts only glyphs with a texture, matching the loop that filled glyphCorners_: if the
    // second of three has none, the third uses corners 1. Both loops must skip the same glyphs.
    std::size_t i = 0;
    for (const LayoutGlyph& g : laid_->layout.glyphs) {
        if (!g.texture) continue;
        Renderer::DrawQuad(g.texture.get(), glyphCorners_[i++].data(), g.textureRect, g.color);
    }
}

}  // namespace Platform::Render
