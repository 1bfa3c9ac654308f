// A sprite in a rectangle: stretched (simple), nine-sliced by the sprite's borders, or filled
// part way (horizontal, vertical or radial). Without a sprite it is a plain colour rectangle.
#pragma once

#include <memory>

#include "platform/engine/FrameActivity.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Platform::Ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial: Bottom 0, Right 1, Top 2, Left 3.
    enum class Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const std::shared_ptr<Render::Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<Render::Sprite> s) { Change(sprite_, std::move(s)); }
    Type type() const { return type_; }
    void type(Type t) { Change(type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m) { Change(fillMethod_, m); }
    int fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int o) { Change(fillOrigin_, o); }
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool v) { Change(fillClockwise_, v); }
    // Clamped to [0, 1].
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float v);
    bool fillCenter() const { return fillCenter_; }
    void fillCenter(bool v) { Change(fillCenter_, v); }
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool v) { Change(preserveAspect_, v); }
    // Sprite pixels per canvas unit divisor for slicing borders (1: a border pixel is a unit).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void pixelsPerUnitMultiplier(float v) { Change(ppuMultiplier_, v > 0 ? v : 1); }

    // Makes the rectangle the sprite's size in pixels.
    void SetNativeSize();

    void Populate(std::vector<Mesh>& out) override;

protected:
    // Nine-sliced into `r`; only the part inside `keep` (local units) is drawn.
    void PopulateSliced(Mesh& m, const Rect& r, const Color& c, const Rect* keep = nullptr);

private:
    void PopulateSimple(Mesh& m, Rect r, const Rect& uv, const Color& c);
    void PopulateFilled(Mesh& m, const Rect& r, const Rect& uv, const Color& c);

    std::shared_ptr<Render::Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1;
};

// A nine-sliced image shown part way: the slices keep their borders and the whole is cut at the
// fill fraction from one side, so a bar fills without squashing its rounded ends.
class SlicedFilledImage : public Image {
public:
    enum class FillDirection { Right, Left, Up, Down };  // the way the fill grows

    FillDirection fillDirection() const { return direction_; }
    void fillDirection(FillDirection d) { Change(direction_, d); }

    void Populate(std::vector<Mesh>& out) override;

private:
    FillDirection direction_ = FillDirection::Right;
};

// A texture in a rectangle, with a uv rectangle (for render textures and pictures).
class RawImage : public Graphic {
public:
    const std::shared_ptr<Render::Texture>& texture() const { return texture_; }
    void texture(std::shared_ptr<Render::Texture> t) { Change(texture_, std::move(t)); }
    Rect uvRect() const { return uv_; }
    void uvRect(const Rect& r) { Change(uv_, r); }

    void Populate(std::vector<Mesh>& out) override;

private:
    std::shared_ptr<Render::Texture> texture_;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace Platform::Ui
