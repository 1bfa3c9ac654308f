// Text in a rectangle, with the rich-text subset (bold, colour, size, inline sprites) and
// per-character offset, scale and colour on top of the layout, for character animations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameActivity.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace Platform::Ui {

class Text : public Graphic {
public:
    using Anchor = Render::TextAnchor;

    const std::string& text() const { return text_; }
    void text(std::string t);
    const std::string& font() const { return settings_.font; }
    void font(std::string name) { Change(settings_.font, std::move(name)); MarkDirty(); }
    float fontSize() const { return settings_.fontSize; }
    void fontSize(float s) { Change(settings_.fontSize, s); MarkDirty(); }
    bool bold() const { return settings_.bold; }
    void bold(bool b) { Change(settings_.bold, b); MarkDirty(); }
    Anchor alignment() const { return settings_.alignment; }
    void alignment(Anchor a) { Change(settings_.alignment, a); MarkDirty(); }
    bool richText() const { return settings_.richText; }
    void richText(bool r) { Change(settings_.richText, r); MarkDirty(); }
    bool wrap() const { return settings_.wrap; }
    void wrap(bool w) { Change(settings_.wrap, w); MarkDirty(); }
    float lineSpacing() const { return settings_.lineSpacing; }
    void lineSpacing(float s) { Change(settings_.lineSpacing, s); MarkDirty(); }
    // Atlas of the inline sprites named in <sprite name="X">; an "Atlas#Sprite" name works too.
    const std::string& spriteAtlas() const { return spriteAtlas_; }
    void spriteAtlas(std::string atlas) { Change(spriteAtlas_, std::move(atlas)); MarkDirty(); }
    // How inline sprites are found by their "Atlas#Sprite" reference: the game hands in its
    // caching loader; without one every look-up reads the atlas afresh.
    using SpriteResolver = std::shared_ptr<Render::Sprite> (*)(const std::string& reference);
    static void spriteResolver(SpriteResolver resolver);

    // Rebuilds the character layout now; per-character changes are kept while the count stays.
    void ForceMeshUpdate();
    int characterCount();
    float preferredWidth();
    float preferredHeight();
    // The layout of the last update (canvas units, relative to the pivot).
    const Render::TextLayoutResult& layout();

    // Per character, on top of the layout: an offset in canvas units, a scale about the
    // character's centre, and a colour that replaces the laid-out one. Out of range is ignored.
    float3 charOffset(int index) const;
    void charOffset(int index, float3 offset);
    float3 charScale(int index) const;
    void charScale(int index, float3 scale);
    Color charColor(int index) const;
    void charColor(int index, const Color& c);
    void ResetCharacters();

    void Populate(std::vector<Mesh>& out) override;

private:
    struct CharState {
        float3 offset{0, 0, 0};
        float3 scale{1, 1, 1};
        std::optional<Color> color;
    };
    void Rebuild(float pixelsPerUnit);
    // The layout is made again before it is next read or drawn.
    void MarkDirty() {
        dirty_ = true;
        Changed();
    }
    float RasterScale() const;

    std::string text_;
    std::string spriteAtlas_;
    static inline SpriteResolver resolver_ = nullptr;
    Render::TextSettings settings_;
    Render::TextLayoutResult layout_;
    std::vector<CharState> chars_;
    bool dirty_ = true;
    float builtPpu_ = 0;
    Rect builtRect_;
};

}  // namespace Platform::Ui
