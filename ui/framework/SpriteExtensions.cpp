/*
 * Changes a sprite renderer's opacity by rewriting its colour with a new alpha; null is ignored.
 */
#include "ui/framework/SpriteExtensions.h"

#include "platform/render/WorldRenderer.h"

namespace Zelt::UI {

void SpriteExtensions::SetAlpha(Platform::Render::SpriteRenderer* renderer, float alpha) {
    if (!renderer) return;
    auto c = renderer->color();
    c.a = alpha;
    renderer->color(c);
}

}  // namespace Zelt::UI
