/*
 * Adds a canvas, and on request a raycaster, to its own object and takes them off again. The two
 * pointers record what is present, so repeated calls add nothing twice.
 */
#include "ui/widgets/UIHighlighter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

void UIHighlighter::Highlight(bool raycast) {
    if (!canvas) {
        canvas = gameObject()->AddComponent<Platform::Ui::Canvas>();
        canvas->overrideSorting(true);
        canvas->sortingLayerName("UI");
        canvas->sortingOrder(SortingOrder);
        canvas->additionalShaderChannels(ShaderChannels);
    }
    // A repeated call can still switch clicking on or off while the canvas stays.
    if (raycast && !raycaster) {
        raycaster = gameObject()->AddComponent<Platform::Ui::GraphicRaycaster>();
    } else if (!raycast && raycaster) {
        Platform::Object::DestroyImmediate(raycaster);
        raycaster = nullptr;
    }
}

void UIHighlighter::RemoveHighlight() {
    if (raycaster) Platform::Object::DestroyImmediate(raycaster);
    // Nulled so that the next Highlight builds new components.
    raycaster = nullptr;
    if (canvas) Platform::Object::DestroyImmediate(canvas);
    canvas = nullptr;
}
