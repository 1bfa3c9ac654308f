#pragma once

namespace Platform::Render {
class SpriteRenderer;
}

namespace Zelt::UI {

struct SpriteExtensions {
    // Keeps red, green and blue.
    static void SetAlpha(Platform::Render::SpriteRenderer* renderer, float alpha);
};

}  // namespace Zelt::UI
