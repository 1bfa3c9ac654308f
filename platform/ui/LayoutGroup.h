// Automatic layout: a vertical or horizontal group places its active children one after another
// from its top-left corner (padding, spacing, alignment of the whole run and across it, and
// optionally sets their sizes); a content size fitter sizes its rectangle to what its content
// prefers. Layout runs before every draw and hit test, and on Canvas::ForceUpdateCanvases.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/render/TextLayout.h"

namespace Platform::Ui {

class RectTransform;

// Per-child settings: left out of the layout, or a preferred size (negative: none).
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0;
    Render::TextAnchor childAlignment = Render::TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Across the run only: a controlled child fills the group's width (vertical) or height.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    virtual bool IsVertical() const = 0;
    void OnEnable() override;
    void OnDisable() override;
    // Padding plus the children's preferred sizes and the spacing between them.
    float2 PreferredSize() const;
    // Places the children now.
    void Apply();

    // The preferred size of any rectangle: a layout element's, a group's, a text's, else its size.
    static float2 PreferredSizeOf(const RectTransform& rt);
    // Fits the root canvases, then sizes the fitters (deepest first) and places the groups'
    // children (outermost first).
    static void UpdateAll();
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    bool IsVertical() const override { return true; }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool IsVertical() const override { return false; }
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void OnEnable() override;
    void OnDisable() override;
    void Apply();
};

}  // namespace Platform::Ui
