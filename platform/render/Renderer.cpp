#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Window.h"
#include "platform/render/WorldRenderer.h"

namespace Platform::Render {
namespace {

struct Layer {
    std::uint64_t id;
    int order;
    Renderer::LayerFn draw;
    bool persistent;
};

struct State {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // headless target
    bool window = false;
    SDL_Window* windowHandle = nullptr;  // the window the renderer draws into
    std::uint64_t generation = 0;
    std::vector<RenderTexture*> targets;
    std::vector<Layer> layers;
    std::uint64_t nextLayer = 1;
    std::uint64_t hook = 0;
    int frames = 0;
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

void Destroy() {
    State& s = S();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.offscreen) SDL_FreeSurface(s.offscreen);
    s.renderer = nullptr;
    s.offscreen = nullptr;
    s.targets.clear();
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
        s.renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!s.renderer) s.renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        s.window = s.renderer != nullptr;
        s.windowHandle = s.window ? w : nullptr;
    }
    if (!s.renderer) {
        const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
        s.offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s.offscreen) s.renderer = SDL_CreateSoftwareRenderer(s.offscreen);
        s.window = false;
    }
    if (!s.renderer) {
        Log::Error(std::string("Could not create the renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    return true;
}

// The layers draw in screen pixels; a target of another size (a capture, a resized surface)
// scales them.
float2 ViewScale() {
    const float sw = float(std::max(1, Screen::width())), sh = float(std::max(1, Screen::height()));
    return {float(Renderer::targetWidth()) / sw, float(Renderer::targetHeight()) / sh};
}

}  // namespace

bool Renderer::Initialize() {
    State& s = S();
    if (!Create()) return false;
    if (s.hook) Engine::RemovePhaseHook(s.hook);
    s.hook = Engine::AddPhaseHook(FramePhase::Render, [] { RenderFrame(); });
    return true;
}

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
    if (!sdl()) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(sdl(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl());
}

void Renderer::DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!sdl() || vertices.empty()) return;
    SDL_Texture* t = (texture ? texture : Texture::White().get())->Bind();
    const float2 scale = ViewScale();
    const float h = float(targetHeight());
    thread_local std::vector<SDL_Vertex> out;
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = SDL_FPoint{v.position.x * scale.x, h - v.position.y * scale.y};
        out[i].color = ToSdl(v.color);
        out[i].tex_coord = SDL_FPoint{v.uv.x, 1.f - v.uv.y};
    }
    SDL_RenderGeometry(sdl(), t, out.data(), int(out.size()), indices.empty() ? nullptr : indices.data(),
                       int(indices.size()));
}

namespace {
// An upright, unmirrored rectangle (bottom-left, bottom-right, top-right, top-left).
bool IsUpright(const float2 c[4]) {
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x && c[1].x > c[0].x &&
           c[3].y > c[0].y;
}
Uint8 Channel(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

void Renderer::DrawQuad(Texture* texture, const float2 corners[4], const Rect& uv, const Color& color) {
    // Upright quads go through the renderer's rectangle blits: the software renderer fills
    // triangles pixel by pixel and is many times slower at it.
    if (sdl() && IsUpright(corners) && uv.width > 0 && uv.height > 0) {
        const float2 scale = ViewScale();
        const float h = float(targetHeight());
        const SDL_FRect dst{corners[0].x * scale.x, h - corners[3].y * scale.y, (corners[1].x - corners[0].x) * scale.x,
                            (corners[3].y - corners[0].y) * scale.y};
        if (!texture) {
            SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl(), Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
            SDL_RenderFillRectF(sdl(), &dst);
            return;
        }
        SDL_Texture* t = texture->Bind();
        if (t) {
            const float tw = float(texture->width()), th = float(texture->height());
            const SDL_Rect src{int(std::lround(uv.x * tw)), int(std::lround((1.f - uv.y - uv.height) * th)),
                               std::max(1, int(std::lround(uv.width * tw))), std::max(1, int(std::lround(uv.height * th)))};
            SDL_SetTextureColorMod(t, Channel(color.r), Channel(color.g), Channel(color.b));
            SDL_SetTextureAlphaMod(t, Channel(color.a));
            SDL_RenderCopyF(sdl(), t, &src, &dst);
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            return;
        }
    }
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
    if (!sdl()) return;
    if (!clip) {
        SDL_RenderSetClipRect(sdl(), nullptr);
        return;
    }
    const float2 scale = ViewScale();
    const float h = float(targetHeight());
    const int x0 = int(std::floor(clip->x * scale.x)), x1 = int(std::ceil((clip->x + clip->width) * scale.x));
    const int y0 = int(std::floor(h - (clip->y + clip->height) * scale.y)), y1 = int(std::ceil(h - clip->y * scale.y));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(sdl(), &r);
}

void Renderer::PushTarget(RenderTexture* target) {
    State& s = S();
    if (!s.renderer || !target) return;
    s.targets.push_back(target);
    SDL_SetRenderTarget(s.renderer, target->Bind());
}

void Renderer::PopTarget() {
    State& s = S();
    if (s.targets.empty()) return;
    s.targets.pop_back();
    SDL_SetRenderTarget(s.renderer, s.targets.empty() ? nullptr : s.targets.back()->Bind());
}

PixelImage Renderer::ReadPixels() {
    PixelImage image;
    if (!sdl()) return image;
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

void Renderer::RenderFrame() {
    State& s = S();
    if (!sdl()) return;
    // The headless surface follows the screen size.
    if (!s.window && s.offscreen && (s.offscreen->w != Screen::width() || s.offscreen->h != Screen::height())) {
        if (!Create()) return;
    }
    Camera* cam = Camera::main();
    Clear(cam ? cam->backgroundColor() : Color{0.f, 0.f, 0.f, 1.f});
    DrawLayers();
    if (s.window) SDL_RenderPresent(s.renderer);
    ++s.frames;
}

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
    WorldRenderer::DrawAll(camera);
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
