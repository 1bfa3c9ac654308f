/*
 * Lays out text on demand and turns it into textured quads with the per-character changes applied.
 * Setters mark the layout dirty; measuring, changing a character or drawing then rebuilds it.
 * Rebuild also sizes chars_, which Populate indexes by each glyph's charIndex, so a build has to
 * come before the glyph loop.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/engine/FrameActivity.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

void Text::text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    MarkDirty();
    FrameActivity::Note();
}

void Text::spriteResolver(SpriteResolver resolver) { resolver_ = resolver; }

void Text::Rebuild(float ppu) {
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    Render::TextSettings s = settings_;
    s.pixelsPerUnit = ppu;
    s.color = Color{1, 1, 1, 1};  // the component colour is applied when drawing
    const std::string atlas = spriteAtlas_;
    // The atlas name is copied into the function, while the static resolver_ is read at each
    // look-up. With atlas "Icons", the name "coin" is resolved as "Icons#coin"; a name containing
    // # is passed on as it is, and a bare name without an atlas finds nothing.
    s.spriteResolver = [atlas](const std::string& name) -> std::shared_ptr<Render::Sprite> {
        const auto resolve = resolver_ ? resolver_ : &Render::Sprite::FromReference;
        if (name.find('#') != std::string::npos) return resolve(name);
        if (atlas.empty()) return nullptr;
        return resolve(atlas + "#" + name);
    };
    layout_ = Render::LayoutText(text_, s, r);
    // States belong to positions, not letters: going from "12" to "34" keeps them, while a
    // different count resets them all.
    if (int(chars_.size()) != layout_.characterCount) chars_.assign(size_t(layout_.characterCount), CharState{});
    dirty_ = false;
    Changed();
    builtPpu_ = ppu;
    builtRect_ = r;
}

// Glyphs are rasterised at the root canvas's scale: the screen's pixels per canvas unit. Scales
// of the element itself (animations) stretch the glyphs instead of making new sizes each frame.
float Text::RasterScale() const {
    const Canvas* root = rootCanvas();
    return root ? root->scaleFactor() : 1.f;
}

void Text::ForceMeshUpdate() { Rebuild(RasterScale()); }

const Render::TextLayoutResult& Text::layout() {
    if (dirty_) ForceMeshUpdate();
    return layout_;
}

int Text::characterCount() { return layout().characterCount; }
float Text::preferredWidth() { return layout().preferredSize.x; }
float Text::preferredHeight() { return layout().preferredSize.y; }

float3 Text::charOffset(int i) const { return i >= 0 && i < int(chars_.size()) ? chars_[size_t(i)].offset : float3{}; }
void Text::charOffset(int i, float3 o) {
    // The rebuild comes first, since one that finds a new character count would wipe a state
    // written before it.
    if (dirty_) ForceMeshUpdate();
    if (i >= 0 && i < int(chars_.size())) Change(chars_[size_t(i)].offset, o);
}
float3 Text::charScale(int i) const {
    return i >= 0 && i < int(chars_.size()) ? chars_[size_t(i)].scale : float3{1, 1, 1};
}
void Text::charScale(int i, float3 s) {
    if (dirty_) ForceMeshUpdate();
    if (i >= 0 && i < int(chars_.size())) Change(chars_[size_t(i)].scale, s);
}
Color Text::charColor(int i) const {
    if (i >= 0 && i < int(chars_.size()) && chars_[size_t(i)].color) return *chars_[size_t(i)].color;
    return i >= 0 && i < int(layout_.glyphs.size()) ? layout_.glyphs[size_t(i)].color * color() : color();
}
void Text::charColor(int i, const Color& c) {
    if (dirty_) ForceMeshUpdate();
    if (i >= 0 && i < int(chars_.size())) chars_[size_t(i)].color = c;
    Changed();
    FrameActivity::Note();
}
void Text::ResetCharacters() {
    chars_.assign(chars_.size(), CharState{});
    Changed();
    FrameActivity::Note();
}

void Text::Populate(std::vector<Mesh>& out) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float ppu = RasterScale();
    const Rect r = rt->rect();
    // The rectangle can change with the parent, and the scale with the root canvas, without a call
    // to a setter here, so both are compared with those of the last build.
    if (dirty_ || ppu != builtPpu_ || r.x != builtRect_.x || r.y != builtRect_.y || r.width != builtRect_.width ||
        r.height != builtRect_.height)
        Rebuild(ppu);
    const float groupAlpha = DrawColor(Color{1, 1, 1, 1}).a;
    for (const Render::LayoutGlyph& g : layout_.glyphs) {
        if (!g.texture) continue;
        const CharState& st = chars_[size_t(g.charIndex)];
        // Inline sprites keep their own colours (the layout leaves them untinted); only the
        // component's alpha reaches them.
        Color c = st.color ? *st.color : g.isSprite ? Color{g.color.r, g.color.g, g.color.b, g.color.a * color().a}
                                                     : g.color * color();
        // The group's alpha multiplies whichever colour was chosen, so a character with its own
        // colour fades too.
        c.a *= groupAlpha;
        // Scaling keeps the centre: a glyph at x 10 with width 20 has its centre at 20, so scale 2
        // gives width 40 and x 0, before the offset is added.
        const float cx = g.rect.x + g.rect.width / 2, cy = g.rect.y + g.rect.height / 2;
        const float w = g.rect.width * st.scale.x, h = g.rect.height * st.scale.y;
        if (w == 0 || h == 0) continue;
        const Rect q{cx - w / 2 + st.offset.x, cy - h / 2 + st.offset.y, w, h};
        Mesh m;
        // The mesh gets a plain pointer, which does not keep the texture alive; the glyph in
        // layout_ holds the owning one.
        m.texture = g.texture.get();
        float2 corners[4];
        LocalToWorld(q, corners);
        m.AddQuad(corners, g.textureRect, c);
        out.push_back(std::move(m));
    }
}

}  // namespace Platform::Ui
