// A canvas draws the UI elements below it over the screen. A root canvas fills the screen (its
// scale from a CanvasScaler, else 1); a nested canvas draws inline with its parent unless it
// overrides the sorting, in which case it is sorted among the root canvases by its order.
// Draw order: canvases by sorting layer, then sorting order (ties in the order they were
// enabled), inside a canvas the tree order. Hit tests use the reverse: topmost first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameActivity.h"
#include "platform/ui/UiKinds.h"

namespace Platform::Ui {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    Canvas() { AddKind(ComponentKind<Canvas>::bit); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RenderMode renderMode() const { return renderMode_; }
    void renderMode(RenderMode m) { Set(renderMode_, m); }
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    bool overrideSorting() const { return overrideSorting_; }
    void overrideSorting(bool v) { Set(overrideSorting_, v); }
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int v) { Set(sortingOrder_, v); }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void sortingLayerName(std::string v) { Set(sortingLayerName_, std::move(v)); }
    int additionalShaderChannels() const { return shaderChannels_; }
    void additionalShaderChannels(int flags) { shaderChannels_ = flags; }
    // Canvas units to screen pixels.
    float scaleFactor() const { return scaleFactor_; }

    RectTransform* rectTransform() const;

    // One sorted batch of graphics: a root canvas or a nested canvas that overrides sorting.
    // Where a graphic of a batch stands: its masks' clip, its groups' alpha, its nearest canvas
    // and that one's root (what the graphic would find by walking up the tree).
    struct Placement {
        std::optional<Rect> clip;
        float alpha = 1;
        Canvas* canvas = nullptr;
        Canvas* root = nullptr;
    };
    struct Batch {
        Canvas* canvas;
        int sortingOrder;
        std::vector<Graphic*> graphics;  // draw order
        std::vector<Placement> placements;  // one per graphic
    };
    // Every batch in draw order, after fitting the root canvases to the screen.
    static std::vector<Batch> CollectBatches();
    // Fits every root canvas to the screen (size and scale); draw and hit tests do it first.
    static void UpdateRootCanvases();
    // Fits the root canvases and runs the layout groups now (code that reads sizes right after
    // changing a layout calls it; drawing and hit tests do it themselves).
    static void ForceUpdateCanvases();
    static void DrawAll();
    static const std::vector<Canvas*>& Live();

private:
    void FitToScreen();
    // Every batch in draw order, the root canvases already fitted.
    static std::vector<Batch> CollectFitted();
    // What the draws of every canvas follow from, besides the change stamps below the canvases.
    static void DrawKey(std::vector<std::uint64_t>& key);
    template <typename T, typename U>
    void Set(T& field, U&& value) {
        T next(std::forward<U>(value));
        if (!FrameActivity::Same(field, next)) SettingChanged();
        field = std::move(next);
    }
    void SettingChanged();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    int shaderChannels_ = 0;
    float scaleFactor_ = 1;
    unsigned long long order_ = 0;
};

// Scales a root canvas with the screen: the reference resolution matched by width (0), by
// height (1) or a blend of both.
class CanvasScaler : public Behaviour {
public:
    CanvasScaler() { AddKind(ComponentKind<CanvasScaler>::bit); }
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return mode_; }
    void uiScaleMode(ScaleMode m) { FrameActivity::Assign(mode_, m); }
    float2 referenceResolution() const { return reference_; }
    void referenceResolution(float2 r) { FrameActivity::Assign(reference_, r); }
    float matchWidthOrHeight() const { return match_; }
    void matchWidthOrHeight(float m) { FrameActivity::Assign(match_, m); }
    float scaleFactor() const { return constantScale_; }
    void scaleFactor(float s) { FrameActivity::Assign(constantScale_, s); }

    float ScaleFor(float screenWidth, float screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    float2 reference_{1080, 1920};
    float match_ = 0;
    float constantScale_ = 1;
    // The last answer of ScaleFor and everything it was worked out from (fitting the canvases
    // asks before every draw; the logarithms are the costly part).
    struct Scaled {
        float width, height, referenceX, referenceY, match, constant;
        int mode;
        float scale;
    };
    mutable Scaled scaled_{};
    mutable bool hasScaled_ = false;
};

// Makes the graphics of its canvas (not of nested canvases) hittable by the event system.
class GraphicRaycaster : public Behaviour {
public:
    GraphicRaycaster() { AddKind(ComponentKind<GraphicRaycaster>::bit); }
    bool ignoreReversedGraphics = true;
};

}  // namespace Platform::Ui
