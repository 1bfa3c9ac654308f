/*
 * Builds the triangles for sprites and plain textures in a rectangle. Image::Populate picks the
 * simple, sliced or filled builder by type; each works in local units, converts its points to
 * world space and appends to one mesh, which is handed on only when it has vertices.
 * SlicedFilledImage reuses the nine-slice builder with a rectangle to cut to, and RawImage emits a
 * single quad. The values read here are stored through Change, so that setting a different one
 * drops the meshes the canvas kept.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/FrameActivity.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {
namespace {

// Pixel rectangle to texture fractions: a sprite at x 64, 32 wide, in a 256 wide texture gives x
// 0.25 and width 0.125. The sprite must have a texture; a texture size of 0 is taken as 1 to avoid
// dividing by zero.
Rect SpriteUv(const Render::Sprite& s) {
    const Rect r = s.rect();
    const float tw = float(std::max(1, s.texture()->width())), th = float(std::max(1, s.texture()->height()));
    return Rect{r.x / tw, r.y / th, r.width / tw, r.height / th};
}

}  // namespace

// Clamped before the comparison in Change, so setting 1.5 on a full image counts as no change and
// the kept meshes stand.
void Image::fillAmount(float v) {
    Change(fillAmount_, std::clamp(v, 0.f, 1.f));
}

void Image::SetNativeSize() {
    if (!sprite_ || !rectTransform()) return;
    rectTransform()->sizeDelta({sprite_->rect().width, sprite_->rect().height});
}

void Image::Populate(std::vector<Mesh>& out) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Mesh m;
    // A sprite whose texture is null is drawn like no sprite at all: an untextured rectangle in
    // the graphic's colour.
    const bool textured = sprite_ && sprite_->texture();
    m.texture = textured ? sprite_->texture().get() : nullptr;
    const Rect uv = textured ? SpriteUv(*sprite_) : Rect{0, 0, 1, 1};
    const Color c = DrawColor(color());
    Rect r = rt->rect();
    switch (type_) {
        case Type::Sliced:
            // PopulateSliced dereferences the sprite and its texture unchecked, so only a textured
            // sprite may reach it. Without borders there is nothing to slice and one quad does.
            if (textured && !sprite_->border().Empty()) PopulateSliced(m, r, c);
            else PopulateSimple(m, r, uv, c);
            break;
        case Type::Filled: PopulateFilled(m, r, uv, c); break;
        default: PopulateSimple(m, r, uv, c); break;
    }
    if (!m.vertices.empty()) out.push_back(std::move(m));
}

void Image::PopulateSimple(Mesh& m, Rect r, const Rect& uv, const Color& c) {
    // Both heights are divisors below, hence the checks. A square sprite in a 200 by 100 rectangle
    // has aspect 1 against 2, so the width becomes 100 and x moves by 50 to centre it; a rectangle
    // too tall for the sprite is trimmed in height instead.
    if (preserveAspect_ && sprite_ && sprite_->rect().height > 0 && r.height > 0) {
        const float aspect = sprite_->rect().width / sprite_->rect().height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        }
    }
    float2 q[4];
    LocalToWorld(r, q);
    m.AddQuad(q, uv, c);
}

// Four x and four y lines make a grid of nine cells, each with matching uv lines. The uv lines use
// the sprite's own borders, not the shrunk ones, so a squeezed corner still shows its whole
// picture. Callers must have checked sprite and texture.
void Image::PopulateSliced(Mesh& m, const Rect& r, const Color& c, const Rect* keep) {
    const Render::SpriteBorder b = sprite_->border();
    const Rect sr = sprite_->rect();
    const float tw = float(sprite_->texture()->width()), th = float(sprite_->texture()->height());
    // Borders in canvas units; when the rectangle is smaller than both borders they shrink
    // together so the corners never overlap.
    float l = b.left / ppuMultiplier_, rt = b.right / ppuMultiplier_;
    float bo = b.bottom / ppuMultiplier_, to = b.top / ppuMultiplier_;
    // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5. The middle column is
    // then 0 wide and is skipped by the size test in the loop.
    if (l + rt > r.width && l + rt > 0) {
        const float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bo + to > r.height && bo + to > 0) {
        const float k = r.height / (bo + to);
        bo *= k;
        to *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    const float ys[4] = {r.y, r.y + bo, r.y + r.height - to, r.y + r.height};
    const float us[4] = {sr.x / tw, (sr.x + b.left) / tw, (sr.x + sr.width - b.right) / tw, (sr.x + sr.width) / tw};
    const float vs[4] = {sr.y / th, (sr.y + b.bottom) / th, (sr.y + sr.height - b.top) / th, (sr.y + sr.height) / th};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
            float u0 = us[i], u1 = us[i + 1], v0 = vs[j], v1 = vs[j + 1];
            if (keep) {
                // Cut the cell to the kept area, moving its uv in proportion.
                auto cut = [](float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
                    // Both new uv ends are computed before anything is overwritten, as each needs
                    // the old ends. A cell 0..10 with uv 0..1 cut at 4 ends at uv 0.4. A cell
                    // wholly outside comes out with its ends reversed.
                    const float w = a1 - a0;
                    if (w <= 0) return;
                    const float n0 = std::max(a0, lo), n1 = std::min(a1, hi);
                    const float nt0 = t0 + (t1 - t0) * (n0 - a0) / w, nt1 = t0 + (t1 - t0) * (n1 - a0) / w;
                    a0 = n0;
                    a1 = n1;
                    t0 = nt0;
                    t1 = nt1;
                };
                cut(x0, x1, u0, u1, keep->x, keep->x + keep->width);
                cut(y0, y1, v0, v1, keep->y, keep->y + keep->height);
            }
            // Drops collapsed cells as well as those the cut left empty or reversed.
            if (x1 <= x0 || y1 <= y0) continue;
            float2 q[4];
            LocalToWorld(Rect{x0, y0, x1 - x0, y1 - y0}, q);
            m.AddQuad(q, Rect{u0, v0, u1 - u0, v1 - v0}, c);
        }
}

// Without a textured sprite the base class draws, and the fill direction plays no part. Otherwise
// the image is sliced whatever its type says.
void SlicedFilledImage::Populate(std::vector<Mesh>& out) {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite() || !sprite()->texture()) {
        Image::Populate(out);
        return;
    }
    const Rect r = rt->rect();
    const float f = fillAmount();
    if (f <= 0) return;
    Rect keep = r;
    switch (direction_) {
        case FillDirection::Right: keep.width = r.width * f; break;
        // The far edge stays put: at x 0, width 100 and fill 0.25 the kept part is 25 wide from x
        // 75.
        case FillDirection::Left: keep.width = r.width * f; keep.x = r.x + r.width - keep.width; break;
        case FillDirection::Up: keep.height = r.height * f; break;
        case FillDirection::Down: keep.height = r.height * f; keep.y = r.y + r.height - keep.height; break;
    }
    Mesh m;
    m.texture = sprite()->texture().get();
    // The full rectangle is passed along with the kept one, so borders are sized for the whole bar
    // and do not change as it fills.
    PopulateSliced(m, r, DrawColor(color()), &keep);
    if (!m.vertices.empty()) out.push_back(std::move(m));
}

// Returning early leaves the mesh empty, so Populate adds nothing. The size checks also protect
// the divisions in toUv.
void Image::PopulateFilled(Mesh& m, const Rect& r, const Rect& uv, const Color& c) {
    const float f = fillAmount_;
    if (f <= 0 || r.width <= 0 || r.height <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect pr = r, pu = uv;
        // Rectangle and uv shrink by the same fraction, which uncovers the picture instead of
        // squashing it. Origin 1 shifts both to the right or top end.
        if (fillMethod_ == FillMethod::Horizontal) {
            pr.width *= f;
            pu.width *= f;
            if (fillOrigin_ == 1) {
                pr.x = r.x + r.width - pr.width;
                pu.x = uv.x + uv.width - pu.width;
            }
        } else {
            pr.height *= f;
            pu.height *= f;
            if (fillOrigin_ == 1) {
                pr.y = r.y + r.height - pr.height;
                pu.y = uv.y + uv.height - pu.height;
            }
        }
        float2 q[4];
        LocalToWorld(pr, q);
        m.AddQuad(q, pu, c);
        return;
    }
    // Radial: a fan from the centre along the rectangle's edge, sampled finely enough that the
    // edge between samples is straight (corners are added exactly).
    const float kPi = 3.14159265f;
    // Angles run counterclockwise from the right with y up; the clamp keeps any origin inside the
    // table. Origin 0 with fill 0.25 clockwise sweeps from -90 to -180 degrees, from the bottom to
    // the left.
    const float startAngle = std::array<float, 4>{-kPi / 2, 0, kPi / 2, kPi}[std::clamp(fillOrigin_, 0, 3)];
    const float sweep = 2 * kPi * f * (fillClockwise_ ? -1.f : 1.f);
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    auto edgePoint = [&](float a) {
        const float dx = std::cos(a), dy = std::sin(a);
        // Distance along the ray to the vertical and to the horizontal sides; the nearer one is
        // the edge. A ray almost parallel to a side gets a huge distance, so the other side
        // decides.
        const float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return float2{cx + dx * t, cy + dy * t};
    };
    auto toUv = [&](float2 p) {
        return float2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
    };
    // One step per 1/32 of a half turn, at least 4: a full circle takes 64 steps, a quarter 16.
    const int steps = std::max(4, int(std::ceil(std::fabs(sweep) / (kPi / 32))));
    const int base = int(m.vertices.size());
    auto world = [&](float2 p) {
        const float3 w = transform()->TransformPoint(float3{p.x, p.y, 0});
        return float2{w.x, w.y};
    };
    m.vertices.push_back({world({cx, cy}), c, toUv({cx, cy})});
    for (int i = 0; i <= steps; ++i) {
        const float2 p = edgePoint(startAngle + sweep * float(i) / float(steps));
        m.vertices.push_back({world(p), c, toUv(p)});
    }
    // The centre sits at base and the steps + 1 rim points follow it, so triangle i joins the
    // centre to rim points i and i + 1.
    for (int i = 0; i < steps; ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + 1 + i);
        m.indices.push_back(base + 2 + i);
    }
}

void RawImage::Populate(std::vector<Mesh>& out) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Mesh m;
    // The mesh holds a bare pointer; texture_ keeps the texture alive. A null texture gives a
    // plain coloured quad.
    m.texture = texture_.get();
    float2 q[4];
    LocalToWorld(rt->rect(), q);
    m.AddQuad(q, uv_, DrawColor(color()));
    out.push_back(std::move(m));
}

}  // namespace Platform::Ui
