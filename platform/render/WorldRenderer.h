// Things drawn in the world through the cameras: sprites and text. Each enabled renderer on an
// active object draws once per enabled camera (cameras by depth), sorted by sorting layer, then
// sorting order, then farther z first, then the order they were enabled.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameActivity.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"

namespace Platform {
class Camera;
}

namespace Platform::Render {

class WorldRenderer : public Behaviour {
public:
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int order) { FrameActivity::Assign(sortingOrder_, order); }
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void sortingLayerName(std::string name) {
        FrameActivity::Assign(sortingLayer_, std::move(name));
        layerOf_ = 0;
    }
    Color color() const { return color_; }
    void color(const Color& c) { FrameActivity::Assign(color_, c); }

    void OnEnable() override;
    void OnDisable() override;

    // The world rectangle (x, y) the renderer covers; false when it draws nothing.
    virtual bool GetBounds(Rect& bounds) const { (void)bounds; return false; }

    // Draws every live renderer through `camera` into the current target.
    static void DrawAll(const Camera& camera);
    static const std::vector<WorldRenderer*>& Live();

protected:
    virtual void Draw(const Camera& camera) = 0;

    // What a renderer's screen corners follow from besides its own settings: its world matrix,
    // the camera (its object's position, size, viewport) and the screen it measures against.
    // Compared as bytes, so whatever holds one is zeroed first, padding included.
    struct ViewKey {
        float world[12];
        float3 cameraPosition;
        float orthographicSize;
        Rect viewport;
        int screenWidth, screenHeight;
        const Camera* camera;
    };
    void FillViewKey(ViewKey& key, const Camera& camera) const;

private:
    int sortingOrder_ = 0;
    std::string sortingLayer_ = "Default";
    // The index of the sorting layer, worked out under the sorting layers' revision `layerOf_`
    // - 1 (0: not yet, or the name changed since).
    int layerIndex_ = 0;
    std::uint64_t layerOf_ = 0;
    // The world depth it sorts by, kept while its transform (`zOf_`) and that one's chain stamp
    // and the hierarchy's count stand: nothing on the chain moved or was rewired.
    float z_ = 0;
    const Transform* zOf_ = nullptr;
    std::uint64_t zAt_ = 0, zHierarchy_ = 0;
    Color color_{1, 1, 1, 1};
    unsigned long long order_ = 0;
};

class SpriteRenderer : public WorldRenderer {
public:
    enum class DrawMode { Simple, Sliced };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<Sprite> s) { FrameActivity::Assign(sprite_, std::move(s)); quadsKept_ = false; }
    bool flipX() const { return flipX_; }
    void flipX(bool f) { FrameActivity::Assign(flipX_, f); quadsKept_ = false; }
    bool flipY() const { return flipY_; }
    void flipY(bool f) { FrameActivity::Assign(flipY_, f); quadsKept_ = false; }
    DrawMode drawMode() const { return mode_; }
    void drawMode(DrawMode m) { FrameActivity::Assign(mode_, m); quadsKept_ = false; }
    // World size when sliced; the sprite's own size otherwise.
    float2 size() const;
    bool GetBounds(Rect& bounds) const override;
    void size(float2 s) { FrameActivity::Assign(size_, s); quadsKept_ = false; }

protected:
    void Draw(const Camera& camera) override;

private:
    std::shared_ptr<Sprite> sprite_;
    bool flipX_ = false, flipY_ = false;
    DrawMode mode_ = DrawMode::Simple;
    float2 size_{1, 1};
    // The screen quads of the last draw and what they were made from: they stand while the
    // renderer's world matrix, the camera (its object's position, size, viewport, the screen it
    // measures against) and the sprite with its flips, mode and size are bit for bit what they
    // were (the setters of the latter drop them). Sprites are taken as unchanging once loaded; the colour is applied at each draw.
    // A camera with a target size of its own is not kept (its size is not to be seen here).
    struct QuadKey {
        ViewKey view;
        float2 size;
        const Sprite* sprite;
        int mode;
        bool flipX, flipY;
    };
    QuadKey quadKey_{};
    bool quadsKept_ = false;
    int quadCount_ = 0;
    float2 quadCorners_[9][4];
    Rect quadUv_[9];
};

// Text placed in the world: a box of `size` world units centred on the object.
class TextRenderer : public WorldRenderer {
public:
    const std::string& text() const { return text_; }
    void text(std::string t) { FrameActivity::Assign(text_, std::move(t)); }
    TextSettings& settings() { return settings_; }
    float2 size() const { return size_; }
    void size(float2 s) { FrameActivity::Assign(size_, s); }

protected:
    void Draw(const Camera& camera) override;

private:
    std::string text_;
    TextSettings settings_ = DefaultSettings();
    static TextSettings DefaultSettings();
    float2 size_{1, 1};
    // The last layout and what it was made from: a text that stays as it is is not laid out
    // again every frame.
    struct Laid {
        std::string text;
        TextSettings settings;
        float2 size;
        TextLayoutResult layout;
    };
    std::optional<Laid> laid_;
    // Bumped whenever `laid_` is made anew.
    std::uint64_t laidCount_ = 0;
    // The screen corners of the laid-out glyphs (those with a texture, in order) at the last
    // draw, kept while the layout, the renderer's world matrix and the camera (its object's
    // position, size, viewport, the screen it measures against) are bit for bit what they were.
    // A camera with a target size of its own is not kept (its size is not to be seen here).
    struct GlyphKey {
        ViewKey view;
        std::uint64_t layout;
    };
    GlyphKey glyphKey_{};
    bool glyphsKept_ = false;
    std::vector<std::array<float2, 4>> glyphCorners_;
};

}  // namespace Platform::Render
