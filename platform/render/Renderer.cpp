#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameActivity.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SdlEvents.h"
#include "platform/engine/Window.h"
#include "platform/render/Font.h"
#include "platform/render/WindowPresenter.h"
#include "platform/render/WorldRenderer.h"

namespace Platform::Render {
namespace {

struct Layer {
    std::uint64_t id;
    int order;
    Renderer::LayerFn draw;
    bool persistent;
};

// One draw call of a frame as the change probe records it: what it draws, under which clip, and
// the target pixels it can touch.
struct DrawItem {
    Texture* texture;      // null: untextured; only valid during the frame that recorded it
    std::uint64_t serial;  // the texture's, 0 untextured
    std::uint32_t vertex, vertexCount, index, indexCount;
    int clip;         // into FrameRecord::clips, -1 unclipped
    SDL_Rect bounds;  // target pixels (y down), within the target and the clip; may be empty
};

// Where one layer's draws lie in a record, and the key it gave (RepeatsLastProbe).
struct LayerSpan {
    std::uint64_t layer;
    std::uint32_t item, items, vertex, vertices, index, indices, clip, clips;
    std::uint32_t keyAt = 0, keySize = 0;
    bool keyed = false;
    bool unclipped = false;  // no clip in force at its start or its end
};

// What the layers of one frame draw, in order.
struct FrameRecord {
    int width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;
    std::uint64_t destroyed = 0;  // Texture::destroyedCount() when it was made
    Color background{};
    std::vector<DrawItem> items;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Rect> clips;
    std::vector<LayerSpan> spans;
    std::vector<std::uint64_t> keys;
    int clip = -1;  // in force while recording
    // The target pixels of clip `clipPixelsOf` (-1: none worked out yet), within the target.
    int clipPixelsOf = -1;
    SDL_Rect clipPixels{0, 0, 0, 0};

    void Clear() {
        items.clear();
        vertices.clear();
        indices.clear();
        clips.clear();
        spans.clear();
        keys.clear();
        clip = -1;
        clipPixelsOf = -1;
    }
};

struct State {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // headless target, and the software window's
    pixman_image_t* offscreenImage = nullptr;  // `offscreen` for the compositor
    SDL_Surface* offscreenImageOf = nullptr;
    bool window = false;               // the renderer is the window's own (accelerated)
    bool surfaceWindow = false;        // software renderer on `offscreen`, copied to the window surface
    SDL_Window* windowHandle = nullptr;  // the window the renderer draws into
    RendererKind preferred = RendererKind::Auto;
    int autoAccelerated = -1;  // what Auto decided for this machine: -1 not yet, 0 software, 1 accelerated
    // Drawing only what changed: what the last drawn frame's layers drew, and this one's.
    bool onlyChanges = false;
    bool probing = false;
    bool probeForced = false;
    bool redraw = true;
    bool haveLast = false;
    FrameRecord record, last;
    std::vector<SDL_Rect> damage;  // of the last drawn frame; empty when it was drawn whole
    // The unchanged beginning of the frame as pixels: the background and the first `underItems`
    // items of the last drawn frame (0: none kept). A partly drawn frame copies it into each
    // changed rectangle and draws only the items after it there. Kept once the beginning has
    // stood still for `underWait` partly drawn frames; one dropped soon after it was made makes
    // the next wait longer.
    SDL_Surface* under = nullptr;
    std::size_t underItems = 0;
    int underUses = 0;
    int underWait = 2;
    std::size_t stableHead = 0;  // the fewest leading items unchanged over the last `stableFrames`
    int stableFrames = 0;
    int skipped = 0;
    int partial = 0;
    int fromKept = 0;
    int probed = 0;
    int repeated = 0;
    // The activity count when the last probe ran, and the frames since it last moved.
    std::uint64_t probedAt = 0;
    int quietFrames = 0;
    std::uint64_t generation = 0;
    bool software = false;  // SDL's software renderer: rectangles get its exact pixel rectangles
    std::vector<RenderTexture*> targets;
    std::vector<Layer> layers;
    std::uint64_t nextLayer = 1;
    std::uint64_t hook = 0;
    int frames = 0;
    // Set while a camera of its own target size draws: its points are already target pixels.
    bool targetPixels = false;
};

// Never destroyed: textures held by other statics ask for it while the process exits.
State& S() {
    static State* s = new State;
    return *s;
}

SDL_Color ToSdl(const Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void DropKeptBeginning() {
    S().underItems = 0;
    S().stableFrames = 0;
}

void Destroy() {
    State& s = S();
    WindowPresenter::Shutdown();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.offscreen && !WindowPresenter::FreeSurface(s.offscreen)) SDL_FreeSurface(s.offscreen);
    if (s.offscreenImage) pixman_image_unref(s.offscreenImage);
    if (s.under) SDL_FreeSurface(s.under);
    s.under = nullptr;
    DropKeptBeginning();
    // A new target starts without the last one's history of short-lived beginnings.
    s.underWait = State{}.underWait;
    s.offscreenImage = nullptr;
    s.offscreenImageOf = nullptr;
    s.renderer = nullptr;
    s.offscreen = nullptr;
    s.targets.clear();
    s.window = false;
    s.surfaceWindow = false;
    s.windowHandle = nullptr;
    s.haveLast = false;
}

bool EnvironmentSaysSoftware() {
    const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return v && *v && std::strcmp(v, "0") != 0;
}

// Without a render node there is no GPU to drive: the GL library would rasterise on the CPU.
bool HasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The renderer SDL made draws on the CPU: its own software renderer, or GL over a software
// rasteriser (which costs a thread per core and tens of MB for what the plain one does).
bool IsSoftwareRasteriser(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string lower(reinterpret_cast<const char*>(name));
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
}

SDL_Renderer* CreateAccelerated(SDL_Window* w) {
    State& s = S();
    if (s.preferred == RendererKind::Software) return nullptr;
    if (s.preferred == RendererKind::Auto) {
        if (s.autoAccelerated < 0 && (EnvironmentSaysSoftware() || !HasRenderNode())) s.autoAccelerated = 0;
        if (s.autoAccelerated == 0) return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r && s.preferred == RendererKind::Auto && s.autoAccelerated < 0) {
        s.autoAccelerated = IsSoftwareRasteriser(r) ? 0 : 1;
        if (s.autoAccelerated == 0) {
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    return r;
}

bool Create() {
    State& s = S();
    Destroy();
    ++s.generation;
    static bool imageReady = false;
    if (!imageReady) {
        IMG_Init(IMG_INIT_PNG);
        imageReady = true;
    }
    if (SDL_Window* w = Window::sdl()) {
        s.renderer = CreateAccelerated(w);
        s.window = s.renderer != nullptr;
        s.surfaceWindow = !s.window;
        s.windowHandle = w;
        // The window surface as plain shared memory: SDL would otherwise back it with an
        // accelerated renderer, the very GL rasteriser avoided here.
        if (s.surfaceWindow) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!s.renderer) {
        const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
        // A software window's frame in memory the X server reads itself, where it can.
        if (s.surfaceWindow) s.offscreen = WindowPresenter::CreateSurface(s.windowHandle, w, h);
        if (!s.offscreen) s.offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s.offscreen) s.renderer = SDL_CreateSoftwareRenderer(s.offscreen);
        // Copied as it is to the window: its alpha is not blended over what the window held.
        if (s.offscreen && s.surfaceWindow) SDL_SetSurfaceBlendMode(s.offscreen, SDL_BLENDMODE_NONE);
    }
    s.redraw = true;
    if (!s.renderer) {
        Log::Error(std::string("Could not create the renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    s.software = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return true;
}

// The layers draw in screen pixels; a target of another size (a capture, a resized surface)
// scales them.
float2 ViewScale() {
    if (S().targetPixels) return {1.f, 1.f};
    const float sw = float(std::max(1, Screen::width())), sh = float(std::max(1, Screen::height()));
    return {float(Renderer::targetWidth()) / sw, float(Renderer::targetHeight()) / sh};
}

// Frames probed after the last activity before probing stops.
constexpr int kProbesAfterActivity = 30;

bool IsEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
    return out;
}

// A clip of screen points as the target pixels it keeps (y down), rounded outwards.
SDL_Rect ClipPixels(const Rect& clip) {
    const float2 scale = ViewScale();
    const float h = float(Renderer::targetHeight()), w = float(Renderer::targetWidth());
    auto px = [](float v, float limit) { return std::isfinite(v) ? int(std::clamp(v, -1.f, limit + 1.f)) : 0; };
    const int x0 = px(std::floor(clip.x * scale.x), w), x1 = px(std::ceil((clip.x + clip.width) * scale.x), w);
    const int y0 = px(std::floor(h - (clip.y + clip.height) * scale.y), h), y1 = px(std::ceil(h - clip.y * scale.y), h);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Intersection without the library call, for the probe's every draw: the same rectangle,
// {0, 0, 0, 0} when the two do not overlap.
SDL_Rect Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    if (IsEmpty(a) || IsEmpty(b)) return SDL_Rect{0, 0, 0, 0};
    const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
    const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The target pixels that triangles over `vertices` can touch under the record's clip: their
// bounding box, a pixel wider on each side for the rasteriser's and the filter's rounding. While
// the probe runs the target stays the record's (a layer that pushes one forces the frame), so its
// size is the record's and each clip's pixels are worked out once.
SDL_Rect BoundsOf(FrameRecord& f, std::span<const Vertex> vertices) {
    const int tw = f.width, th = f.height;
    const SDL_Rect target{0, 0, tw, th};
    if (f.clip >= 0 && f.clipPixelsOf != f.clip) {
        f.clipPixels = Intersection(target, ClipPixels(f.clips[size_t(f.clip)]));
        f.clipPixelsOf = f.clip;
    }
    const float2 scale = S().targetPixels ? float2{1.f, 1.f}
                                          : float2{float(tw) / float(std::max(1, Screen::width())),
                                                   float(th) / float(std::max(1, Screen::height()))};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vertex& v : vertices) {
        const float x = v.position.x * scale.x, y = float(th) - v.position.y * scale.y;
        // A point that is not a number bounds nothing: take the whole target.
        if (!std::isfinite(x) || !std::isfinite(y)) return f.clip >= 0 ? f.clipPixels : target;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    auto px = [](float v, int limit) { return int(std::clamp(v, -2.f, float(limit) + 2.f)); };
    const int l = px(std::floor(x0) - 1, tw), r = px(std::ceil(x1) + 1, tw);
    const int t = px(std::floor(y0) - 1, th), b = px(std::ceil(y1) + 1, th);
    SDL_Rect out = Overlap(target, SDL_Rect{l, t, r - l, b - t});
    if (f.clip >= 0) out = Overlap(out, f.clipPixels);
    return out;
}

void Record(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    FrameRecord& f = S().record;
    DrawItem item{texture,
                  texture ? texture->serial() : std::uint64_t(0),
                  std::uint32_t(f.vertices.size()),
                  std::uint32_t(vertices.size()),
                  std::uint32_t(f.indices.size()),
                  std::uint32_t(indices.size()),
                  f.clip,
                  BoundsOf(f, vertices)};
    f.vertices.insert(f.vertices.end(), vertices.begin(), vertices.end());
    f.indices.insert(f.indices.end(), indices.begin(), indices.end());
    f.items.push_back(item);
}

void DrawNow(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
bool FillIntoOffscreen(SDL_Renderer* r, const SDL_Rect* rect, SDL_Color c);

}  // namespace

std::optional<RendererKind> Renderer::ParseKind(std::string_view text) {
    if (text == "software") return RendererKind::Software;
    if (text == "accelerated") return RendererKind::Accelerated;
    if (text == "auto") return RendererKind::Auto;
    return std::nullopt;
}

void Renderer::SetPreferred(RendererKind kind) { S().preferred = kind; }
RendererKind Renderer::preferred() { return S().preferred; }
bool Renderer::softwareWindow() { return S().renderer && !S().window; }

bool Renderer::Initialize() {
    State& s = S();
    static const bool hooked = [] {
        // What the window shows was lost or replaced: the next frame draws whether or not it changed.
        SdlEvents::AddHandler([](const SDL_Event& e) {
            if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) S().redraw = true;
            if (e.type != SDL_WINDOWEVENT) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: S().redraw = true; break;
                default: break;
            }
        });
        Engine::resetting().Add([] { DrawOnlyChanges(S().window || S().surfaceWindow); });
        return true;
    }();
    (void)hooked;
    if (!Create()) return false;
    DrawOnlyChanges(s.window || s.surfaceWindow);
    if (s.hook) Engine::RemovePhaseHook(s.hook);
    s.hook = Engine::AddPhaseHook(FramePhase::Render, [] { RenderFrame(); });
    return true;
}

void Renderer::DrawOnlyChanges(bool on) {
    S().onlyChanges = on;
    S().haveLast = false;
}
bool Renderer::drawsOnlyChanges() { return S().onlyChanges; }
void Renderer::RequestRedraw() { S().redraw = true; }
int Renderer::framesSkipped() { return S().skipped; }

void Renderer::Shutdown() {
    State& s = S();
    Destroy();
    ++s.generation;
    if (s.hook) Engine::RemovePhaseHook(s.hook);
    s.hook = 0;
}

bool Renderer::IsInitialized() { return sdl() != nullptr; }

SDL_Renderer* Renderer::sdl() {
    State& s = S();
    if (s.surfaceWindow && Window::sdl() != s.windowHandle) {
        // The window went, and its renderer with it, as with an accelerated one.
        Destroy();
        ++s.generation;
    }
    if (s.window && Window::sdl() != s.windowHandle) {
        // The window was closed under the renderer, which went with it: forget it, never free it.
        s.renderer = nullptr;
        s.window = false;
        s.windowHandle = nullptr;
        s.targets.clear();
        ++s.generation;
    }
    return s.renderer;
}
std::uint64_t Renderer::generation() { return S().generation; }
int Renderer::framesRendered() { return S().frames; }

int Renderer::targetWidth() {
    State& s = S();
    if (!s.targets.empty()) return s.targets.back()->width();
    int w = 0, h = 0;
    if (s.renderer) SDL_GetRendererOutputSize(s.renderer, &w, &h);
    return w;
}

int Renderer::targetHeight() {
    State& s = S();
    if (!s.targets.empty()) return s.targets.back()->height();
    int w = 0, h = 0;
    if (s.renderer) SDL_GetRendererOutputSize(s.renderer, &w, &h);
    return h;
}

void Renderer::Clear(const Color& color) {
    if (S().probing) {
        // A layer clearing the target: nothing it drew before survives, draw the frame whole.
        S().probeForced = true;
        return;
    }
    if (!sdl()) return;
    const SDL_Color c = ToSdl(color);
    if (FillIntoOffscreen(sdl(), nullptr, c)) return;
    SDL_SetRenderDrawColor(sdl(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl());
}

namespace {

// The pixels the software renderer's triangles cover: each edge truncated. (Its own rectangles
// truncate the corner and the size instead, which can lose a column; pass it exact ones.)
SDL_Rect Truncated(const SDL_FRect& r) {
    const int x0 = int(r.x), y0 = int(r.y);
    return SDL_Rect{x0, y0, int(r.x + r.w) - x0, int(r.y + r.h) - y0};
}

bool Near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

// A rectangle of the target in one colour, with its texture coordinates (v down), as two
// triangles of a mesh give it.
struct UprightQuad {
    SDL_FRect dst;
    float u0, v0, u1, v1;
    SDL_Color color;
};

// Triangles (a0 a1 a2) (a0 a2 a3) over the vertices `a`: an upright, unmirrored rectangle in one
// colour whose texture coordinates follow its axes.
bool AsUprightQuad(const SDL_Vertex* v, const int k[4], UprightQuad& out) {
    constexpr float kPos = 1e-3f, kUv = 1e-6f;
    const SDL_Vertex &p0 = v[k[0]], &p1 = v[k[1]], &p2 = v[k[2]], &p3 = v[k[3]];
    for (const SDL_Vertex* p : {&p1, &p2, &p3})
        if (std::memcmp(&p->color, &p0.color, sizeof(SDL_Color)) != 0) return false;
    // Either p0-p1 runs along x (p1-p2 then along y), or along y.
    const bool alongX = Near(p0.position.y, p1.position.y, kPos) && Near(p1.position.x, p2.position.x, kPos) &&
                        Near(p2.position.y, p3.position.y, kPos) && Near(p3.position.x, p0.position.x, kPos);
    const bool alongY = Near(p0.position.x, p1.position.x, kPos) && Near(p1.position.y, p2.position.y, kPos) &&
                        Near(p2.position.x, p3.position.x, kPos) && Near(p3.position.y, p0.position.y, kPos);
    if (!alongX && !alongY) return false;
    // Texture coordinates must change with the same axis as the positions.
    const SDL_Vertex& nx = alongX ? p1 : p3;  // p0's neighbour along x
    const SDL_Vertex& ny = alongX ? p3 : p1;  // along y
    if (!Near(nx.tex_coord.y, p0.tex_coord.y, kUv) || !Near(ny.tex_coord.x, p0.tex_coord.x, kUv) ||
        !Near(p2.tex_coord.x, nx.tex_coord.x, kUv) || !Near(p2.tex_coord.y, ny.tex_coord.y, kUv))
        return false;
    const float x0 = std::min(p0.position.x, p2.position.x), x1 = std::max(p0.position.x, p2.position.x);
    const float y0 = std::min(p0.position.y, p2.position.y), y1 = std::max(p0.position.y, p2.position.y);
    const bool p0Left = p0.position.x <= p2.position.x, p0Top = p0.position.y <= p2.position.y;
    out.u0 = p0Left ? p0.tex_coord.x : p2.tex_coord.x;
    out.u1 = p0Left ? p2.tex_coord.x : p0.tex_coord.x;
    out.v0 = p0Top ? p0.tex_coord.y : p2.tex_coord.y;
    out.v1 = p0Top ? p2.tex_coord.y : p0.tex_coord.y;
    if (out.u1 < out.u0 || out.v1 < out.v0) return false;  // mirrored: the triangles handle it
    if (out.u0 < 0 || out.u1 > 1 || out.v0 < 0 || out.v1 > 1) return false;
    out.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    out.color = p0.color;
    return true;
}


// Where a rectangle lands on the headless surface when nothing else is the target: the surface
// and the part of `rect` inside it and the clip (possibly empty). Null when drawing goes
// elsewhere (a window, a pushed target).
SDL_Surface* OffscreenArea(SDL_Renderer* r, const SDL_Rect& rect, SDL_Rect& out) {
    State& s = S();
    if (!s.offscreen || !s.targets.empty() || s.offscreen->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    SDL_Rect area{0, 0, s.offscreen->w, s.offscreen->h};
    out = SDL_Rect{0, 0, 0, 0};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return s.offscreen;
    }
    SDL_IntersectRect(&area, &rect, &out);
    return s.offscreen;
}

// The headless surface as the compositor's destination image (made again with the surface).
pixman_image_t* OffscreenImage(SDL_Surface* target) {
    State& s = S();
    if (s.offscreenImage && s.offscreenImageOf == target) return s.offscreenImage;
    if (s.offscreenImage) pixman_image_unref(s.offscreenImage);
    s.offscreenImage = pixman_image_create_bits(PIXMAN_a8b8g8r8, target->w, target->h,
                                                static_cast<uint32_t*>(target->pixels), target->pitch);
    s.offscreenImageOf = s.offscreenImage ? target : nullptr;
    return s.offscreenImage;
}

// The colour stored as it is (no blending) into `rect` of the headless surface within the clip,
// or into all of it when `rect` is null (a clear, which ignores the clip as SDL's does). SDL's
// fill for this format writes a pixel at a time.
bool FillIntoOffscreen(SDL_Renderer* r, const SDL_Rect* rect, SDL_Color c) {
    State& s = S();
    SDL_Rect d;
    SDL_Surface* target = nullptr;
    if (rect) {
        target = OffscreenArea(r, *rect, d);
    } else if (s.offscreen && s.targets.empty() && s.offscreen->format->format == SDL_PIXELFORMAT_RGBA32) {
        target = s.offscreen;
        d = SDL_Rect{0, 0, target->w, target->h};
    }
    if (!target) return false;
    if (d.w <= 0 || d.h <= 0) return true;
    SDL_RenderFlush(r);
    pixman_fill(static_cast<uint32_t*>(target->pixels), target->pitch / 4, 32, d.x, d.y, d.w, d.h,
                SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a));
    return true;
}

pixman_color_t Premultiplied16(SDL_Color c) {
    // Rounded down like SDL's blend; 8-bit values widen exactly to 16 bits (times 257).
    auto ch = [&](Uint8 v) { return uint16_t((v * c.a / 255) * 257); };
    return pixman_color_t{ch(c.r), ch(c.g), ch(c.b), uint16_t(c.a * 257)};
}

// A translucent fill straight into the headless surface through the compositor: the colour
// times its alpha over the target. (SDL's generic fill for this pixel format spends several
// milliseconds on a full screen.)
bool BlendIntoOffscreen(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c) {
    SDL_Rect d;
    SDL_Surface* target = OffscreenArea(r, rect, d);
    if (!target) return false;
    if (d.w <= 0 || d.h <= 0) return true;
    pixman_image_t* dst = OffscreenImage(target);
    if (!dst) return false;
    SDL_RenderFlush(r);
    const pixman_color_t colour = Premultiplied16(c);
    const pixman_box32_t box{d.x, d.y, d.x + d.w, d.y + d.h};
    pixman_image_fill_boxes(PIXMAN_OP_OVER, dst, &colour, 1, &box);
    return true;
}

// Whether a blit of `texture` in colour `c` composites through the texels' alpha alone: a tint
// over white texels.
bool ThroughAlpha(Texture& texture, SDL_Color c) {
    return (c.r != 255 || c.g != 255 || c.b != 255) && texture.whiteTexels();
}

// A texture's pixels (`from`, the size of `dst`) composited over the headless surface, modulated
// by the colour: `src` holds them premultiplied, or, where `ThroughAlpha`, their alpha alone.
// A plain alpha becomes a solid mask, a tint over white texels a solid source through the
// texels' alpha (the compositor's fast path), any other tint a component mask into a scratch
// image first (one pass cannot scale the colour channels and keep the coverage).
bool BlitIntoOffscreen(SDL_Renderer* r, Texture& texture, pixman_image_t* src, const SDL_Rect& from,
                       const SDL_Rect& dst, SDL_Color c) {
    SDL_Rect d;
    SDL_Surface* target = OffscreenArea(r, dst, d);
    if (!target || !src) return false;
    if (d.w <= 0 || d.h <= 0) return true;
    pixman_image_t* out = OffscreenImage(target);
    if (!out) return false;
    SDL_RenderFlush(r);
    const int sx = from.x + (d.x - dst.x), sy = from.y + (d.y - dst.y);
    const bool tint = c.r != 255 || c.g != 255 || c.b != 255;
    if (!tint) {
        pixman_image_t* mask = nullptr;
        if (c.a != 255) {
            const pixman_color_t alpha{0, 0, 0, uint16_t(c.a * 257)};
            mask = pixman_image_create_solid_fill(&alpha);
        }
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, out, sx, sy, 0, 0, d.x, d.y, d.w, d.h);
        if (mask) pixman_image_unref(mask);
        return true;
    }
    if (ThroughAlpha(texture, c)) {
        const pixman_color_t colour = Premultiplied16(c);
        pixman_image_t* fill = pixman_image_create_solid_fill(&colour);
        pixman_image_composite32(PIXMAN_OP_OVER, fill, src, out, 0, 0, sx, sy, d.x, d.y, d.w, d.h);
        pixman_image_unref(fill);
        return true;
    }
    const pixman_color_t channels = Premultiplied16(c);
    pixman_image_t* mask = pixman_image_create_solid_fill(&channels);
    pixman_image_set_component_alpha(mask, 1);
    pixman_image_t* scratch = pixman_image_create_bits(PIXMAN_a8b8g8r8, d.w, d.h, nullptr, d.w * 4);
    if (scratch) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, mask, scratch, sx, sy, 0, 0, 0, 0, d.w, d.h);
        pixman_image_composite32(PIXMAN_OP_OVER, scratch, nullptr, out, 0, 0, 0, 0, d.x, d.y, d.w, d.h);
        pixman_image_unref(scratch);
    }
    pixman_image_unref(mask);
    return scratch != nullptr;
}

// One rectangle through the renderer's rectangle fill or blit. On the software renderer the
// destination is the pixel rectangle it would rasterise anyway, and a scaled blit uses a copy
// stretched once to that size: its generic scaled, blended and modulated blit re-stretches
// through temporary surfaces on every call.
void DrawUpright(SDL_Renderer* r, bool software, Texture* texture, const UprightQuad& q) {
    const SDL_Color c = q.color;
    if (!texture) {
        if (software && c.a < 255) {
            const SDL_Rect d = Truncated(q.dst);
            if (d.w <= 0 || d.h <= 0 || BlendIntoOffscreen(r, d, c)) return;
        }
        // Opaque fills need no blending: a plain fill writes the same pixels several times faster.
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        if (software) {
            const SDL_Rect d = Truncated(q.dst);
            if (d.w > 0 && d.h > 0 && !(c.a == 255 && FillIntoOffscreen(r, &d, c))) SDL_RenderFillRect(r, &d);
        } else {
            SDL_RenderFillRectF(r, &q.dst);
        }
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!texture->surface()) return;
    // Texel edges from the coordinates; the small bias keeps 31.99999 from losing a texel.
    const float tw = float(texture->width()), th = float(texture->height());
    SDL_Rect src{int(q.u0 * tw + 1e-3f), int(q.v0 * th + 1e-3f), 0, 0};
    src.w = int(q.u1 * tw + 1e-3f) - src.x;
    src.h = int(q.v1 * th + 1e-3f) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
    SDL_Rect from = src;
    SDL_Rect dst{};
    SDL_Texture* use = nullptr;
    if (software) {
        dst = Truncated(q.dst);
        if (dst.w <= 0 || dst.h <= 0) return;
        const bool scaled = dst.w != src.w || dst.h != src.h;
        // Through the alpha alone no premultiplied copy is needed (as a mask it counts only its
        // alpha, so it stands in where the alpha image cannot be made).
        pixman_image_t* pixels = nullptr;
        if (ThroughAlpha(*texture, c)) pixels = scaled ? texture->StretchedAlpha(src, dst.w, dst.h) : texture->Alpha();
        if (!pixels) pixels = scaled ? texture->StretchedPremultiplied(src, dst.w, dst.h) : texture->Premultiplied();
        if (pixels && BlitIntoOffscreen(r, *texture, pixels, scaled ? SDL_Rect{0, 0, dst.w, dst.h} : src, dst, c))
            return;
        if (scaled) {
            if (SDL_Texture* stretched = texture->Stretched(src, dst.w, dst.h)) {
                use = stretched;
                from = SDL_Rect{0, 0, dst.w, dst.h};
            }
        }
    }
    // Uploaded only when drawn through the renderer: the direct blits above read the pixels.
    if (!use) use = texture->Bind();
    if (!use) return;
    SDL_SetTextureColorMod(use, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(use, c.a);
    if (software) SDL_RenderCopy(r, use, &from, &dst);
    else SDL_RenderCopyF(r, use, &from, &q.dst);
    SDL_SetTextureColorMod(use, 255, 255, 255);
    SDL_SetTextureAlphaMod(use, 255);
}

}  // namespace

void Renderer::DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    if (texture == Texture::White().get()) texture = nullptr;
    if (S().probing) {
        Record(texture, vertices, indices);
        return;
    }
    DrawNow(texture, vertices, indices);
}

namespace {

void DrawNow(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!Renderer::sdl()) return;
    const float2 scale = ViewScale();
    const float h = float(Renderer::targetHeight());
    thread_local std::vector<SDL_Vertex> out;
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = SDL_FPoint{v.position.x * scale.x, h - v.position.y * scale.y};
        out[i].color = ToSdl(v.color);
        out[i].tex_coord = SDL_FPoint{v.uv.x, 1.f - v.uv.y};
    }
    SDL_Renderer* r = Renderer::sdl();
    auto triangles = [&](const int* idx, int count) {
        if (count <= 0) return;
        SDL_Texture* t = (texture ? texture : Texture::White().get())->Bind();
        SDL_RenderGeometry(r, t, out.data(), int(out.size()), idx, count);
    };
    if (indices.empty()) {
        SDL_RenderGeometry(r, (texture ? texture : Texture::White().get())->Bind(), out.data(), int(out.size()),
                           nullptr, 0);
        return;
    }
    // Meshes are mostly quads (two triangles over a shared diagonal). Upright ones become
    // rectangles, which every renderer draws far faster than triangles; the rest stay
    // triangles, drawn in the same order.
    const bool software = S().software;
    const int n = int(out.size()), count = int(indices.size()) - int(indices.size()) % 3;
    int pending = 0;  // first index not drawn yet
    int i = 0;
    for (; i + 6 <= count; i += 3) {
        const int* k = indices.data() + i;
        const bool shape = k[3] == k[0] && k[4] == k[2];
        const int corners[4] = {k[0], k[1], k[2], k[5]};
        bool inRange = shape;
        for (int c : corners) inRange = inRange && c >= 0 && c < n;
        UprightQuad q;
        if (!inRange || !AsUprightQuad(out.data(), corners, q)) continue;
        triangles(indices.data() + pending, i - pending);
        DrawUpright(r, software, texture, q);
        i += 3;  // the quad's second triangle
        pending = i + 3;
    }
    triangles(indices.data() + pending, count - pending);
}

}  // namespace

void Renderer::DrawQuad(Texture* texture, const float2 corners[4], const Rect& uv, const Color& color) {
    const Vertex v[4] = {
        {corners[0], color, {uv.x, uv.y}},
        {corners[1], color, {uv.x + uv.width, uv.y}},
        {corners[2], color, {uv.x + uv.width, uv.y + uv.height}},
        {corners[3], color, {uv.x, uv.y + uv.height}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, idx);
}

void Renderer::FillRect(const Rect& r, const Color& color) {
    const float2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    DrawQuad(nullptr, c, Rect{0, 0, 1, 1}, color);
}

void Renderer::SetClip(const std::optional<Rect>& clip) {
    State& s = S();
    if (s.probing) {
        if (!clip) {
            s.record.clip = -1;
            return;
        }
        s.record.clips.push_back(*clip);
        s.record.clip = int(s.record.clips.size()) - 1;
        return;
    }
    if (!sdl()) return;
    if (!clip) {
        SDL_RenderSetClipRect(sdl(), nullptr);
        return;
    }
    const SDL_Rect r = ClipPixels(*clip);
    SDL_RenderSetClipRect(sdl(), &r);
}

void Renderer::PushTarget(RenderTexture* target) {
    State& s = S();
    if (s.probing) {
        // A layer drawing off-screen: not worth comparing, draw the frame.
        s.probeForced = true;
        return;
    }
    if (!s.renderer || !target) return;
    s.targets.push_back(target);
    SDL_SetRenderTarget(s.renderer, target->Bind());
}

void Renderer::PopTarget() {
    State& s = S();
    if (s.probing || s.targets.empty()) return;
    s.targets.pop_back();
    SDL_SetRenderTarget(s.renderer, s.targets.empty() ? nullptr : s.targets.back()->Bind());
}

PixelImage Renderer::ReadPixels() {
    PixelImage image;
    if (S().probing) S().probeForced = true;
    if (S().probing || !sdl()) return image;
    image.width = targetWidth();
    image.height = targetHeight();
    image.rgba.resize(size_t(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        Log::Error(std::string("Reading the render target failed: ") + SDL_GetError());
        image = {};
    }
    return image;
}

std::uint64_t Renderer::AddLayer(int order, LayerFn draw, bool persistent) {
    State& s = S();
    static const bool hooked = [] {
        Engine::resetting().Add([] { std::erase_if(S().layers, [](const Layer& l) { return !l.persistent; }); });
        return true;
    }();
    (void)hooked;
    const std::uint64_t id = s.nextLayer++;
    auto at = std::upper_bound(s.layers.begin(), s.layers.end(), order,
                               [](int o, const Layer& l) { return o < l.order; });
    s.layers.insert(at, Layer{id, order, std::move(draw), persistent});
    return id;
}

void Renderer::RemoveLayer(std::uint64_t id) {
    auto& layers = S().layers;
    std::erase_if(layers, [id](const Layer& l) { return l.id == id; });
}

void Renderer::DrawLayers() {
    const auto layers = S().layers;  // a layer may add or remove layers
    for (const Layer& l : layers) Engine::Guard("Renderer layer", [&] { l.draw(); });
}

namespace {

// Runs the layers without drawing, into `S().record`. False when the frame cannot be told from
// its record (a layer pushed a target, read pixels, cleared, failed or dropped a texture it drew).
bool RecordFrame(const Color& background) {
    State& s = S();
    FrameRecord& f = s.record;
    ++s.probed;
    f.Clear();
    f.width = Renderer::targetWidth();
    f.height = Renderer::targetHeight();
    f.screenWidth = Screen::width();
    f.screenHeight = Screen::height();
    f.background = background;
    s.probing = true;
    s.probeForced = false;
    const std::uint64_t destroyed = Texture::destroyedCount();
    const auto layers = s.layers;
    for (const Layer& l : layers) {
        // Once forced the frame is drawn through the layers whatever the others would give:
        // recording them too is wasted work.
        if (s.probeForced) break;
        f.spans.push_back(LayerSpan{l.id, std::uint32_t(f.items.size()), 0, std::uint32_t(f.vertices.size()), 0,
                                    std::uint32_t(f.indices.size()), 0, std::uint32_t(f.clips.size()), 0});
        const bool unclippedAtStart = f.clip < 0;
        // A failing layer is logged by the drawing pass that follows.
        try {
            l.draw();
        } catch (...) {
            s.probeForced = true;
        }
        LayerSpan& span = f.spans.back();
        span.items = std::uint32_t(f.items.size()) - span.item;
        span.vertices = std::uint32_t(f.vertices.size()) - span.vertex;
        span.indices = std::uint32_t(f.indices.size()) - span.index;
        span.clips = std::uint32_t(f.clips.size()) - span.clip;
        span.unclipped = unclippedAtStart && f.clip < 0;
    }
    s.probing = false;
    f.destroyed = Texture::destroyedCount();
    if (f.destroyed != destroyed) s.probeForced = true;
    return !s.probeForced;
}

// The span of `layer` in the last probe's record that `key` repeats, or null.
const LayerSpan* RepeatedSpan(const FrameRecord& last, std::uint64_t layer, std::span<const std::uint64_t> key) {
    for (const LayerSpan& span : last.spans) {
        if (span.layer != layer) continue;
        if (!span.keyed || !span.unclipped || span.keySize != key.size()) return nullptr;
        if (!std::equal(key.begin(), key.end(), last.keys.begin() + span.keyAt)) return nullptr;
        return &span;
    }
    return nullptr;
}

}  // namespace

bool Renderer::RepeatsLastProbe(std::span<const std::uint64_t> key) {
    State& s = S();
    if (!s.probing || s.record.spans.empty()) return false;
    FrameRecord& f = s.record;
    LayerSpan& now = f.spans.back();
    if (now.keyed || f.items.size() != now.item || f.clips.size() != now.clip || f.clip >= 0) return false;
    now.keyed = true;
    now.keyAt = std::uint32_t(f.keys.size());
    now.keySize = std::uint32_t(key.size());
    f.keys.insert(f.keys.end(), key.begin(), key.end());
    // The last record is the last probe's whenever there is one (a probe that could not tell its
    // frame leaves none). Its texture pointers still stand while no texture went since.
    if (!s.haveLast) return false;
    const FrameRecord& last = s.last;
    if (last.width != f.width || last.height != f.height || last.screenWidth != f.screenWidth ||
        last.screenHeight != f.screenHeight || last.destroyed != Texture::destroyedCount())
        return false;
    const LayerSpan* from = RepeatedSpan(last, now.layer, key);
    if (!from) return false;
    f.clips.insert(f.clips.end(), last.clips.begin() + from->clip, last.clips.begin() + from->clip + from->clips);
    f.vertices.insert(f.vertices.end(), last.vertices.begin() + from->vertex,
                      last.vertices.begin() + from->vertex + from->vertices);
    f.indices.insert(f.indices.end(), last.indices.begin() + from->index, last.indices.begin() + from->index + from->indices);
    for (std::uint32_t i = from->item; i < from->item + from->items; ++i) {
        DrawItem item = last.items[i];
        item.vertex = item.vertex - from->vertex + now.vertex;
        item.index = item.index - from->index + now.index;
        if (item.clip >= 0) item.clip = item.clip - int(from->clip) + int(now.clip);
        f.items.push_back(item);
    }
    ++s.repeated;
    return true;
}

int Renderer::layersRepeated() { return S().repeated; }

namespace {

bool SameItem(const FrameRecord& a, const DrawItem& x, const FrameRecord& b, const DrawItem& y) {
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as plain floats");
    if (x.serial != y.serial || x.vertexCount != y.vertexCount || x.indexCount != y.indexCount) return false;
    if ((x.clip < 0) != (y.clip < 0)) return false;
    if (x.clip >= 0 && std::memcmp(&a.clips[size_t(x.clip)], &b.clips[size_t(y.clip)], sizeof(Rect)) != 0) return false;
    return std::memcmp(a.vertices.data() + x.vertex, b.vertices.data() + y.vertex, x.vertexCount * sizeof(Vertex)) == 0 &&
           std::memcmp(a.indices.data() + x.index, b.indices.data() + y.index, x.indexCount * sizeof(int)) == 0;
}

long long Area(const SDL_Rect& r) { return (long long)r.w * r.h; }

// Overlapping rectangles, and those whose union wastes little, become one; past a handful the
// bookkeeping costs more than the pixels, and all become their union.
std::vector<SDL_Rect> Merged(std::vector<SDL_Rect> rects) {
    constexpr size_t kMost = 8;
    std::vector<SDL_Rect> out;
    for (SDL_Rect r : rects) {
        for (size_t i = 0; i < out.size();) {
            SDL_Rect u;
            SDL_UnionRect(&out[i], &r, &u);
            if (SDL_HasIntersection(&out[i], &r) || Area(u) * 4 <= (Area(out[i]) + Area(r)) * 5) {
                r = u;
                out.erase(out.begin() + long(i));
                i = 0;
            } else {
                ++i;
            }
        }
        out.push_back(r);
    }
    if (out.size() > kMost) {
        SDL_Rect u = out[0];
        for (const SDL_Rect& r : out) SDL_UnionRect(&u, &r, &u);
        out.assign(1, u);
    }
    return out;
}

// The pixels in which `now` differs from `before`: the old and the new bounds of every item that
// changed. Items alike at the start and the end of both frames pair up; between them, frames of
// the same length pair item by item, others count every item as changed. A pixel outside the
// result is touched by the same items in the same order in both frames.
// `head` is set to the number of leading items alike in both.
std::vector<SDL_Rect> Damage(const FrameRecord& before, const FrameRecord& now, size_t& head) {
    const auto &a = before.items, &b = now.items;
    head = 0;
    while (head < a.size() && head < b.size() && SameItem(before, a[head], now, b[head])) ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           SameItem(before, a[a.size() - 1 - tail], now, b[b.size() - 1 - tail]))
        ++tail;
    std::vector<SDL_Rect> rects;
    auto add = [&](const SDL_Rect& r) {
        if (!IsEmpty(r)) rects.push_back(r);
    };
    if (a.size() == b.size()) {
        for (size_t i = head; i < a.size() - tail; ++i)
            if (!SameItem(before, a[i], now, b[i])) add(a[i].bounds), add(b[i].bounds);
    } else {
        for (size_t i = head; i < a.size() - tail; ++i) add(a[i].bounds);
        for (size_t i = head; i < b.size() - tail; ++i) add(b[i].bounds);
    }
    return Merged(std::move(rects));
}

// `area` of one RGBA32 surface into another of the same size.
void CopyArea(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + size_t(y) * to->pitch + size_t(area.x) * 4,
                    static_cast<const Uint8*>(from->pixels) + size_t(y) * from->pitch + size_t(area.x) * 4, size_t(area.w) * 4);
}

// The pixels that `parts` cover and `holes` do not, as disjoint rectangles (bands of
// rows, each split into runs), into `out`.
void CoveredOutside(const std::vector<SDL_Rect>& parts, const std::vector<SDL_Rect>& holes, std::vector<SDL_Rect>& out) {
    thread_local std::vector<int> edges;
    thread_local std::vector<std::pair<int, int>> runs, cut;
    edges.clear();
    out.clear();
    for (const std::vector<SDL_Rect>* list : {&parts, &holes})
        for (const SDL_Rect& p : *list) edges.push_back(p.y), edges.push_back(p.y + p.h);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // The runs of `list` that span the band, sorted and joined.
    auto spanning = [](const std::vector<SDL_Rect>& list, int y0, int y1, std::vector<std::pair<int, int>>& into) {
        into.clear();
        for (const SDL_Rect& p : list)
            if (p.y <= y0 && p.y + p.h >= y1) into.emplace_back(p.x, p.x + p.w);
        std::sort(into.begin(), into.end());
        size_t n = 0;
        for (const auto& run : into) {
            if (n > 0 && run.first <= into[n - 1].second) into[n - 1].second = std::max(into[n - 1].second, run.second);
            else into[n++] = run;
        }
        into.resize(n);
    };
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        const int y0 = edges[k], y1 = edges[k + 1];
        spanning(parts, y0, y1, runs);
        if (runs.empty()) continue;
        spanning(holes, y0, y1, cut);
        size_t h = 0;
        for (auto [x0, x1] : runs) {
            while (h < cut.size() && cut[h].second <= x0) ++h;
            for (size_t j = h; j < cut.size() && cut[j].first < x1; ++j) {
                if (cut[j].first > x0) out.push_back(SDL_Rect{x0, y0, cut[j].first - x0, y1 - y0});
                x0 = std::max(x0, cut[j].second);
            }
            if (x1 > x0) out.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
        }
    }
}

// The target pixels (y down) whose colour the upright quad `q` of `texture` sets whatever was
// under it: an opaque fill, or a blit whose texels and colour are fully opaque there. Empty when
// it has none. The blit's edges give up a pixel, and a stretched one two texels more, to the
// filter's reach.
SDL_Rect OpaqueUnder(Texture* texture, const UprightQuad& q) {
    const SDL_Rect none{0, 0, 0, 0};
    if (q.color.a != 255) return none;
    const SDL_Rect dst = Truncated(q.dst);
    if (!texture) return dst;
    if (!texture->surface()) return none;
    // The source texels as `DrawUpright` takes them.
    const float tw = float(texture->width()), th = float(texture->height());
    SDL_Rect src{int(q.u0 * tw + 1e-3f), int(q.v0 * th + 1e-3f), 0, 0};
    src.w = int(q.u1 * tw + 1e-3f) - src.x;
    src.h = int(q.v1 * th + 1e-3f) - src.y;
    if (IsEmpty(src) || IsEmpty(dst)) return none;
    const SDL_Rect opaque = Overlap(texture->opaqueInterior(), src);
    if (IsEmpty(opaque)) return none;
    if (dst.w == src.w && dst.h == src.h)
        return SDL_Rect{dst.x + opaque.x - src.x, dst.y + opaque.y - src.y, opaque.w, opaque.h};
    auto span = [](int from, int to, int srcAt, int srcLen, int dstAt, int dstLen, int& outAt, int& outLen) {
        // Texels [from, to) of [srcAt, srcAt + srcLen) less two at each side, to the pixels that
        // sample only them, less one more.
        const double k = double(dstLen) / double(srcLen);
        const int a = dstAt + int(std::ceil((from + 2 - srcAt) * k)) + 1;
        const int b = dstAt + int(std::floor((to - 2 - srcAt) * k)) - 1;
        outAt = a, outLen = std::max(0, b - a);
    };
    SDL_Rect out{};
    span(opaque.x, opaque.x + opaque.w, src.x, src.w, dst.x, dst.w, out.x, out.w);
    span(opaque.y, opaque.y + opaque.h, src.y, src.h, dst.y, dst.h, out.y, out.h);
    return IsEmpty(out) ? none : out;
}

// The pixels of `area` whose colour the items of `f` from `first` on set whatever was under them,
// into `out` (not every such pixel; the upright quads `DrawNow` draws as rectangles).
void OpaqueCover(const FrameRecord& f, size_t first, const SDL_Rect& area, std::vector<SDL_Rect>& out) {
    out.clear();
    const float2 scale = ViewScale();
    const float h = float(f.height);
    SDL_Rect clip{0, 0, 0, 0};
    int clipOf = -1;
    for (size_t i = first; i < f.items.size(); ++i) {
        const DrawItem& item = f.items[i];
        if (item.indexCount < 6 || IsEmpty(Overlap(item.bounds, area))) continue;
        if (item.clip >= 0 && item.clip != clipOf) clip = ClipPixels(f.clips[size_t(item.clip)]), clipOf = item.clip;
        const Vertex* v = f.vertices.data() + item.vertex;
        const int* k = f.indices.data() + item.index;
        const int n = int(item.vertexCount), count = int(item.indexCount) - int(item.indexCount) % 3;
        // The quads `DrawNow` takes for rectangles, found the way it finds them.
        for (int j = 0; j + 6 <= count; j += 3) {
            const int* t = k + j;
            if (t[3] != t[0] || t[4] != t[2]) continue;
            const int corners[4] = {t[0], t[1], t[2], t[5]};
            SDL_Vertex quad[4];
            bool inRange = true;
            for (int c = 0; c < 4; ++c) {
                inRange = inRange && corners[c] >= 0 && corners[c] < n;
                if (!inRange) break;
                const Vertex& p = v[corners[c]];
                quad[c].position = SDL_FPoint{p.position.x * scale.x, h - p.position.y * scale.y};
                quad[c].color = ToSdl(p.color);
                quad[c].tex_coord = SDL_FPoint{p.uv.x, 1.f - p.uv.y};
            }
            static constexpr int kInOrder[4] = {0, 1, 2, 3};
            UprightQuad q;
            if (!inRange || !AsUprightQuad(quad, kInOrder, q)) continue;
            j += 3;
            SDL_Rect o = Overlap(OpaqueUnder(item.texture, q), area);
            if (item.clip >= 0) o = Overlap(o, clip);
            if (!IsEmpty(o)) out.push_back(o);
        }
    }
}

// The pixels of `area` that the items of `f` from `first` on can touch, into `out`.
void TouchedBy(const FrameRecord& f, size_t first, const SDL_Rect& area, std::vector<SDL_Rect>& out) {
    out.clear();
    for (size_t i = first; i < f.items.size(); ++i) {
        const SDL_Rect o = Overlap(f.items[i].bounds, area);
        if (!IsEmpty(o)) out.push_back(o);
    }
}

// Draws the recorded frame: whole, or only inside `area` (the rest of the target keeps the last
// frame's pixels, which equal this one's there). Items before `first` are already there: the
// kept beginning of the frame is copied in where the last frame drew over it.
void Replay(const FrameRecord& f, const SDL_Rect* area, size_t first = 0, size_t keepAfter = 0) {
    SDL_Renderer* r = Renderer::sdl();
    const SDL_Color bg = ToSdl(f.background);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderSetClipRect(r, nullptr);
    if (first > 0) {
        if (area) {
            SDL_RenderFlush(r);
            // The target holds the last frame drawn, whose first `first` items are the kept
            // ones too: where none of its later items reached, it shows the kept pixels
            // already. (The damage rectangles never overlap, so no earlier one of this frame
            // drew there.) Nor are they needed where this frame's later items cover them.
            thread_local std::vector<SDL_Rect> drawnOver, covered, stale;
            TouchedBy(S().last, first, *area, drawnOver);
            OpaqueCover(f, first, *area, covered);
            CoveredOutside(drawnOver, covered, stale);
            for (const SDL_Rect& part : stale) CopyArea(S().under, S().offscreen, part);
        }
    } else if (area) {
        if (!FillIntoOffscreen(r, area, bg)) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(r, area);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        }
    } else if (!FillIntoOffscreen(r, nullptr, bg)) {
        SDL_RenderClear(r);
    }
    const SDL_Rect target{0, 0, f.width, f.height};
    const SDL_Rect whole = area ? *area : target;
    for (size_t i = first; i <= f.items.size(); ++i) {
        if (keepAfter > 0 && i == keepAfter) {
            SDL_RenderFlush(r);
            CopyArea(S().offscreen, S().under, SDL_Rect{0, 0, f.width, f.height});
        }
        if (i == f.items.size()) break;
        const DrawItem& item = f.items[i];
        if (IsEmpty(Intersection(item.bounds, whole))) continue;
        const SDL_Rect clip = item.clip >= 0 ? Intersection(whole, ClipPixels(f.clips[size_t(item.clip)])) : whole;
        if (IsEmpty(clip)) continue;
        if (area || item.clip >= 0) SDL_RenderSetClipRect(r, &clip);
        else SDL_RenderSetClipRect(r, nullptr);
        DrawNow(item.texture, std::span(f.vertices).subspan(item.vertex, item.vertexCount),
                std::span(f.indices).subspan(item.index, item.indexCount));
    }
    SDL_RenderSetClipRect(r, nullptr);
}

// A rectangle of the RGBA32 frame into a window surface of the same size whose pixels hold red
// and blue the other way round.
bool CopyIntoWindowSurface(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
    const Uint32 f = to->format->format;
    if (from->format->format != SDL_PIXELFORMAT_RGBA32 || (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888))
        return false;
    if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return false;
    CopySwappingRedBlue(from, to->pixels, to->pitch, r);
    if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
    return true;
}

// Partly drawn frames that keep their beginning before a change in it counts as a settled one,
// and the longest wait for a beginning that keeps changing.
constexpr int kKeptServes = 30, kKeptWaitLeast = 2, kKeptWaitMost = 64;

// How a partly drawn frame with `head` leading items unchanged uses the kept beginning: the
// number of items it holds (0: none), or, in `make`, how many to keep from this frame, which is
// then drawn whole.
size_t KeptBeginning(const FrameRecord& f, size_t head, size_t& make) {
    State& s = S();
    make = 0;
    if (!s.offscreen || s.offscreen->format->format != SDL_PIXELFORMAT_RGBA32 || !s.targets.empty()) return 0;
    if (s.underItems > head) {
        // One of its items changed: a beginning that did not last makes the next wait longer.
        s.underWait = s.underUses < kKeptServes ? std::min(kKeptWaitMost, s.underWait * 2) : kKeptWaitLeast;
        DropKeptBeginning();
    }
    if (s.underItems > 0) {
        ++s.underUses;
        ++s.fromKept;
        return s.underItems;
    }
    s.stableHead = s.stableFrames == 0 ? head : std::min(s.stableHead, head);
    s.stableFrames = s.stableHead > 0 ? s.stableFrames + 1 : 0;
    if (s.stableFrames < s.underWait) return 0;
    if (!s.under || s.under->w != f.width || s.under->h != f.height) {
        if (s.under) SDL_FreeSurface(s.under);
        s.under = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s.under) return 0;
    }
    make = s.stableHead;
    return 0;
}

// Copies the software frame to the window: only `rects` when given (and the sizes match).
void PresentSurface(const std::vector<SDL_Rect>& rects) {
    State& s = S();
    if (s.offscreen && WindowPresenter::Present(s.windowHandle, s.offscreen, rects)) return;
    SDL_Surface* target = s.windowHandle ? SDL_GetWindowSurface(s.windowHandle) : nullptr;
    if (!target || !s.offscreen) return;
    if (target->w == s.offscreen->w && target->h == s.offscreen->h) {
        auto copy = [&](const SDL_Rect& r) {
            SDL_Rect to = r;
            if (!CopyIntoWindowSurface(s.offscreen, target, r)) SDL_BlitSurface(s.offscreen, &to, target, &to);
        };
        if (rects.empty()) {
            copy(SDL_Rect{0, 0, target->w, target->h});
            SDL_UpdateWindowSurface(s.windowHandle);
        } else {
            for (const SDL_Rect& r : rects) copy(r);
            SDL_UpdateWindowSurfaceRects(s.windowHandle, rects.data(), int(rects.size()));
        }
    } else {
        SDL_BlitScaled(s.offscreen, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(s.windowHandle);
    }
    // The picture goes out with the display connection's next flush, which reading events does:
    // without it the window would show the frame only at the next frame's event phase.
    SDL_PumpEvents();
}

}  // namespace

void Renderer::RenderFrame() {
    State& s = S();
    if (!sdl()) return;
    // The off-screen surface follows the screen size.
    if (!s.window && s.offscreen && (s.offscreen->w != Screen::width() || s.offscreen->h != Screen::height())) {
        if (!Create()) return;
    }
    if (s.onlyChanges && s.haveLast && !s.redraw) {
        s.quietFrames = FrameActivity::count() == s.probedAt ? s.quietFrames + 1 : 0;
        // Nothing moved, ran or was set since the last probe: not even the probe is needed.
        // It still runs for a few frames after the last activity, for whatever follows from it
        // a pass or more later.
        if (s.quietFrames > kProbesAfterActivity) {
            ++s.skipped;
            return;
        }
    }
    // Font sizes no text used lately go (between frames: no layout holds a glyph then).
    Font::Trim(16);
    Camera* cam = Camera::main();
    const Color background = cam ? cam->backgroundColor() : Color{0.f, 0.f, 0.f, 1.f};
    const std::uint64_t mark = Texture::UseMark();
    s.damage.clear();
    // The server may still be reading the last frame out of the window's surface.
    if (s.surfaceWindow) WindowPresenter::BeforeDrawing(s.offscreen);
    if (!s.onlyChanges) {
        DropKeptBeginning();
        Clear(background);
        DrawLayers();
    } else if (!RecordFrame(background)) {
        DropKeptBeginning();
        s.haveLast = false;
        Clear(background);
        DrawLayers();
    } else {
        const FrameRecord& f = s.record;
        // The accelerated window's back buffer is undefined after a present: it is drawn whole.
        const bool whole = s.redraw || !s.haveLast || s.window || f.width != s.last.width ||
                           f.height != s.last.height || std::memcmp(&f.background, &s.last.background, sizeof(Color)) != 0;
        size_t head = 0;
        if (!whole) s.damage = Damage(s.last, f, head);
        if (!whole && s.damage.empty()) {
            s.probedAt = FrameActivity::count();
            ++s.skipped;
            std::swap(s.record, s.last);  // equal: either serves, and the new one's textures are live
            return;
        }
        if (whole) {
            DropKeptBeginning();
            Replay(f, nullptr);
        } else {
            size_t make = 0;
            const size_t kept = KeptBeginning(f, head, make);
            if (make > 0) {
                // Drawn whole, keeping its beginning on the way: the pixels outside the damage
                // come out as they were, so only the damage is presented still.
                Replay(f, nullptr, 0, make);
                s.underItems = make;
                s.underUses = 0;
            } else {
                for (const SDL_Rect& area : s.damage) Replay(f, &area, kept);
            }
            ++s.partial;
        }
        std::swap(s.record, s.last);
        s.haveLast = true;
    }
    s.redraw = false;
    s.probedAt = FrameActivity::count();
    // Copies an unchanged part of a partly drawn frame still shows are kept.
    if (s.damage.empty()) Texture::DropStretchedUnusedSince(mark);
    if (s.window) SDL_RenderPresent(s.renderer);
    else if (s.surfaceWindow) PresentSurface(s.damage);
    ++s.frames;
}

int Renderer::framesDrawnInPart() { return S().partial; }
int Renderer::framesFromKeptBeginning() { return S().fromKept; }
int Renderer::framesProbed() { return S().probed; }

RenderTexture::RenderTexture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
    auto& targets = S().targets;
    if (std::find(targets.begin(), targets.end(), this) != targets.end()) {
        std::erase(targets, this);
        if (S().renderer) SDL_SetRenderTarget(S().renderer, targets.empty() ? nullptr : targets.back()->Bind());
    }
    if (texture_ && generation_ == Renderer::generation() && Renderer::sdl()) SDL_DestroyTexture(texture_);
}

SDL_Texture* RenderTexture::Bind() {
    if (texture_ && generation_ == Renderer::generation()) return texture_;
    texture_ = SDL_CreateTexture(Renderer::sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    generation_ = Renderer::generation();
    if (!texture_) Log::Error(std::string("Could not create an off-screen target: ") + SDL_GetError());
    return texture_;
}

PixelImage RenderTexture::Capture(const Color& clear) {
    if (!Renderer::sdl()) return {};
    Renderer::PushTarget(this);
    Renderer::Clear(clear);
    Renderer::DrawLayers();
    PixelImage image = Renderer::ReadPixels();
    Renderer::PopTarget();
    return image;
}

PixelImage RenderTexture::CaptureCamera(const Camera& camera) {
    if (!Renderer::sdl()) return {};
    Renderer::PushTarget(this);
    Renderer::Clear(camera.backgroundColor());
    S().targetPixels = camera.hasTargetSize();
    WorldRenderer::DrawAll(camera);
    S().targetPixels = false;
    PixelImage image = Renderer::ReadPixels();
    Renderer::PopTarget();
    return image;
}

PixelImage RenderTexture::ReadPixels() {
    if (!Renderer::sdl()) return {};
    Renderer::PushTarget(this);
    PixelImage image = Renderer::ReadPixels();
    Renderer::PopTarget();
    return image;
}

std::shared_ptr<Texture> RenderTexture::ToTexture() {
    PixelImage image = ReadPixels();
    return Texture::FromPixels(image.width, image.height, image.rgba, "RenderTexture");
}

}  // namespace Platform::Render
