// Base of everything a canvas draws: a colour, whether it takes raycasts, and the triangles it
// produces in world space (screen pixels for overlay canvases).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameActivity.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiKinds.h"

namespace Platform::Ui {

class Canvas;
class RectTransform;

// Triangles of one texture.
struct Mesh {
    Render::Texture* texture = nullptr;  // null: untextured
    std::vector<Render::Vertex> vertices;
    std::vector<int> indices;

    void AddQuad(const float2 corners[4], const Rect& uv, const Color& color);
    void Clear() { vertices.clear(); indices.clear(); }
};

class Graphic : public Behaviour {
public:
    Graphic() { AddKind(ComponentKind<Graphic>::bit); }
    // A graphic's object is always a rectangle: a plain transform is replaced.
    void Awake() override;
    // What the canvas draws changes when a graphic leaves it (destroyed ones are disabled first).
    void OnDisable() override;
    Color color() const { return color_; }
    void color(const Color& c) { Change(color_, c); }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool v) { raycastTarget_ = v; }
    // The material's name; empty is the default material. Only kept, not interpreted.
    const std::string& material() const { return material_; }
    void material(std::string m) { material_ = std::move(m); }

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above.
    Canvas* canvas() const;

    // Appends this graphic's meshes (alpha of the canvas groups applied). What it reads beyond
    // the world matrix, the rectangle and the canvas groups' alpha goes through Change (or is
    // followed by Changed): the canvas keeps the meshes while none of them changes.
    virtual void Populate(std::vector<Mesh>& out);
    // Whether a world point hits this graphic (its rectangle by default).
    virtual bool Raycast(float2 worldPoint) const;

protected:
    // Stores a value Populate reads, noting a change (FrameActivity) and dropping the kept meshes
    // when it differs.
    template <typename T, typename U>
    void Change(T& field, U&& value) {
        T next(std::forward<U>(value));
        if (!FrameActivity::Same(field, next)) {
            FrameActivity::Note();
            Changed();
        }
        field = std::move(next);
    }
    // Something Populate reads changed otherwise (a rebuilt layout, per-character state).
    void Changed();
    // The colour to draw with: the graphic's colour with the canvas groups' alpha.
    Color DrawColor(const Color& base) const;
    // The root canvas above the nearest one (glyphs are rasterised at its scale).
    Canvas* rootCanvas() const;
    // World corners of a local rectangle, in the order Mesh::AddQuad takes them.
    void LocalToWorld(const Rect& local, float2 out[4]) const;

private:
    friend class Canvas;
    // While a canvas draws the graphic: what DrawColor, canvas() and rootCanvas() would otherwise
    // find by walking up the tree, found by the canvas on its way down.
    struct DrawScope {
        float alpha;
        Canvas* canvas;
        Canvas* root;
    };
    const DrawScope* drawing_ = nullptr;

    // The meshes Populate made the last time the canvas drew the graphic, and what they were
    // made from. They stand for a new Populate while the graphic's revision, its world matrix,
    // its rectangle (which follows the parents' sizes without a transform change), the canvas
    // groups' alpha and the root canvas with its scale (glyph rasterising) are bit for bit what
    // they were: the whole input of Populate, as the note on Populate asks of subclasses.
    // Sprites are taken as unchanging once loaded. The textures the meshes name are held by the
    // graphic's own fields (sprite, texture, text layout), so they live while the revision stands.
    struct MeshKey {
        float world[12];
        Rect rect;
        float alpha;
        float rootScale;
        const Canvas* root;
    };
    // The meshes for drawing under `scope`: the kept ones, or made anew.
    const std::vector<Mesh>& MeshesFor(const DrawScope& scope);
    std::vector<Mesh> meshes_;
    MeshKey meshKey_{};
    std::uint64_t meshRevision_ = 0;
    bool meshesKept_ = false;
    std::uint64_t revision_ = 0;

    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    std::string material_;
};

}  // namespace Platform::Ui
