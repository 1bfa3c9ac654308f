// A rectangle of a texture with the slicing borders and pivot of the asset. Sprites come from
// "<path>.png" / "<path>.svg" under the resources; an optional "<path>.sprite.json" beside it
// gives {"border": [left, bottom, right, top], "pivot": {"x", "y"}, "pixelsPerUnit": n}.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace Platform::Render {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // texture pixels
    bool Empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, std::string name = {});

    // A sprite resource by path ("SpriteAtlases/Tiles/5"), cached by path; null when absent.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // "Atlas#Sprite" -> the sprite "Sprite" of the atlas "SpriteAtlases/Atlas"; null otherwise.
    static std::shared_ptr<Sprite> FromReference(const std::string& reference);

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }  // pixels of the texture, y from the bottom
    SpriteBorder border() const { return border_; }
    void border(SpriteBorder b) { border_ = b; }
    float2 pivot() const { return pivot_; }  // normalised, (0.5, 0.5) by default
    void pivot(float2 p) { pivot_ = p; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void pixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }

    // Drops the path cache (engine reset).
    static void ClearCache();

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    std::string name_;
    SpriteBorder border_;
    float2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.f;
};

}  // namespace Platform::Render
