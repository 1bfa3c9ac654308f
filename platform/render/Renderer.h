// The one drawing interface over SDL's renderer. With a window it draws into the window; without
// one (headless, tests) into an off-screen surface of the screen's size, with the software
// renderer, so both paths produce real pixels through the same code.
//
// Coordinates are target pixels with y up (0 at the bottom), like screen points.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;

namespace Platform {
class Camera;
}

namespace Platform::Render {

class RenderTexture;

struct Vertex {
    float2 position;  // target pixels, y up
    Color color;      // multiplied with the texture
    float2 uv;        // 0..1, v up
};

// What the frame draws, in order. Layers with a lower order draw first; equal orders keep
// registration order. The world (sprite renderers through the cameras) is order 0 and the UI
// canvases order 1000.
enum class LayerOrder : int { World = 0, Overlay = 1000 };

// Which SDL renderer a window gets. Auto keeps the accelerated one only on a real GPU: where it
// would be a software rasteriser (or is missing), the window shows the software renderer's
// pixels on its surface, the same pixels as headless.
enum class RendererKind { Auto, Software, Accelerated };

class Renderer {
public:
    // "software", "accelerated" or "auto"; nullopt for anything else.
    static std::optional<RendererKind> ParseKind(std::string_view text);
    // Takes effect at the next Initialize.
    static void SetPreferred(RendererKind kind);
    static RendererKind preferred();
    // What the window got: true for the software renderer on the window surface (also true
    // headless).
    static bool softwareWindow();

    // Creates the SDL renderer for the open window, else a software renderer over an off-screen
    // surface of Screen::width() x Screen::height(). Also hooks the frame's render phase. Safe
    // to call again (re-creates).
    static bool Initialize();
    static void Shutdown();
    static bool IsInitialized();
    static SDL_Renderer* sdl();
    // Bumped each time the SDL renderer is (re)created: uploaded textures check it.
    static std::uint64_t generation();

    // Size of the current target (the off-screen surface, the window, or a pushed texture).
    static int targetWidth();
    static int targetHeight();

    static void Clear(const Color& color);
    // Triangles; a null texture draws untextured (white) triangles.
    static void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // A quad given by its four corners (bottom-left, bottom-right, top-right, top-left).
    static void DrawQuad(Texture* texture, const float2 corners[4], const Rect& uv, const Color& color);
    static void FillRect(const Rect& rect, const Color& color);
    // Limits drawing to a rectangle of screen pixels (y up); nullopt draws everywhere.
    static void SetClip(const std::optional<Rect>& clip);

    // Draws into `target` until the matching PopTarget.
    static void PushTarget(RenderTexture* target);
    static void PopTarget();

    // The current target's pixels.
    static PixelImage ReadPixels();

    // Layers of the frame; the callback draws with the calls above. An engine reset drops the
    // layers that are not persistent (those of the renderer's own modules are).
    using LayerFn = std::function<void()>;
    static std::uint64_t AddLayer(int order, LayerFn draw, bool persistent = false);
    static void RemoveLayer(std::uint64_t id);
    // Draws every layer into the current target (cleared to the main camera's background, or
    // black), then presents the window. The render phase calls it.
    static void RenderFrame();
    // The layers only, without clearing or presenting (off-screen captures).
    static void DrawLayers();
    // Frames drawn (and presented) so far.
    static int framesRendered();

    // When on, the render phase first walks the layers without drawing, recording what they
    // would draw (textures, vertices, clips, clear colour, target size), and compares it with
    // the last frame drawn: an equal frame is neither drawn nor presented; on the software path
    // a changed one redraws (from the record) and presents only the rectangles around what
    // changed. On with a window, off headless, so headless frames and screenshots stay one
    // whole frame each.
    static void DrawOnlyChanges(bool on);
    static bool drawsOnlyChanges();
    // The next frame is drawn even if it equals the last one (the window was exposed or its
    // surface replaced).
    static void RequestRedraw();
    // Frames whose drawing was skipped as unchanged.
    static int framesSkipped();
    // Frames of which only the changed rectangles were drawn.
    static int framesDrawnInPart();
    // Of those, the frames that copied their unchanged beginning (the background and the first
    // items, kept as pixels while they stay the same) rather than drawing it again.
    static int framesFromKeptBeginning();
    // For a layer's callback while the change probe walks the layers: true when the probe takes
    // the layer's draws from the last probe instead, and the callback returns without drawing.
    // `key` must say everything those draws follow from: they are taken when the last probe
    // walked this layer with an equal key, from a target and screen of the same size, and no
    // texture went since. False while drawing, and once the layer drew or asked.
    static bool RepeatsLastProbe(std::span<const std::uint64_t> key);
    // Layers whose draws the change probe took from the last probe.
    static int layersRepeated();
    // Frames whose layers the change probe walked. It stops walking them half a second after
    // the last FrameActivity (a layer whose drawing can change otherwise notes it there).
    static int framesProbed();
};

// An off-screen target of a fixed size.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws every frame layer into this target, then reads it back.
    PixelImage Capture(const Color& clear = Color{0.f, 0.f, 0.f, 1.f});
    PixelImage ReadPixels();
    // What one camera sees of the world (sprite and text renderers), cleared to its background.
    PixelImage CaptureCamera(const Camera& camera);
    // The pixels as a texture for raw images (a copy made at the call).
    std::shared_ptr<Texture> ToTexture();

private:
    friend class Renderer;
    struct SDL_Texture* Bind();
    struct SDL_Texture* texture_ = nullptr;
    std::uint64_t generation_ = 0;
    int width_, height_;
};

}  // namespace Platform::Render
