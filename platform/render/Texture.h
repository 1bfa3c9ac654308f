// Pixels in CPU memory (RGBA, 8 bits a channel) that the renderer uploads on first use; textures
// outlive a renderer that is torn down and re-created (tests, window changes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Texture;
union pixman_image;

namespace Platform::Render {

// A plain RGBA image read back from a target, for checks and PNG encoding.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    struct Pixel {
        std::uint8_t r, g, b, a;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };
    // x from the left, y from the BOTTOM (screen points are y up).
    Pixel At(int x, int y) const;
    // PNG bytes, 8-bit RGBA, or 8-bit RGB without `alpha`; empty on failure (error logged).
    std::vector<std::uint8_t> EncodePNG(bool alpha = true) const;
    bool SavePNG(const std::string& path) const;
};

class Texture {
public:
    // Takes ownership of the surface; it is converted to RGBA32 when needed.
    explicit Texture(SDL_Surface* surface, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG or SVG (or any format the image library reads); null with an error line on failure.
    // An SVG is rasterised at its own size times `svgScale`.
    static std::shared_ptr<Texture> Load(const std::string& file, float svgScale = 1.f);
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<std::uint8_t>& rgba,
                                               std::string name = {});
    // One opaque white pixel: untextured quads are drawn with it.
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    // A copy of the pixels.
    PixelImage Pixels() const;
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }
    // Unique over the process (addresses are reused): what a frame drew is compared by it.
    std::uint64_t serial() const { return serial_; }
    // Textures destroyed so far: a frame's record of texture pointers is only replayed when none
    // went while it was made.
    static std::uint64_t destroyedCount();

    // The renderer's copy, uploaded on first use by the current renderer.
    SDL_Texture* Bind();
    // The pixels premultiplied by their alpha, as the software path's compositor takes them;
    // made on first use and kept with the texture.
    pixman_image* Premultiplied();
    // Every texel is white and only its alpha varies (glyphs, plain shapes): a tint then fills
    // its colour through the texture's alpha.
    bool whiteTexels();
    // The alpha channel alone (the compositor's fastest mask), made on first use.
    pixman_image* Alpha();
    // A rectangle of texels (x, y from the top left) that are all fully opaque, found around the
    // middle on first use (a large one, not always the largest); empty when the middle texel is
    // not opaque. Like the other images made from the pixels, it assumes they never change.
    const SDL_Rect& opaqueInterior();
    // The `src` pixels stretched (linear) to exactly w x h, made on first use and kept for the
    // next frames: the software renderer re-stretches through temporary surfaces on every scaled
    // blit, which costs more than the blit itself. Null when the copy cannot be made.
    SDL_Surface* StretchedPixels(const SDL_Rect& src, int w, int h);
    // The same copy uploaded to the current renderer.
    SDL_Texture* Stretched(const SDL_Rect& src, int w, int h);
    // The same copy premultiplied for the compositor.
    pixman_image* StretchedPremultiplied(const SDL_Rect& src, int w, int h);
    // The same copy's alpha channel alone.
    pixman_image* StretchedAlpha(const SDL_Rect& src, int w, int h);
    // How many stretched copies are kept, and the most one texture keeps: enough for a
    // nine-sliced image's pieces at two or three sizes (a pill's four corners and two edges as
    // it grows), without holding on to every size an animation passes through.
    int stretchedCount() const { return static_cast<int>(stretched_.size()); }
    static constexpr int kMostStretched = 24;
    // Stretched copies made so far, by every texture.
    static std::uint64_t stretchesMade();
    // Bytes held by the stretched copies of every texture; they are kept within a budget, the
    // least recently used going first.
    static std::size_t stretchedBytes();
    static std::size_t stretchedBudget();
    static void stretchedBudget(std::size_t bytes);
    // Copies made or used after `UseMark()` stay; the others go. The renderer drops what a drawn
    // frame did not use, so sizes a window or an animation passed through are not kept.
    static std::uint64_t UseMark();
    static void DropStretchedUnusedSince(std::uint64_t mark);

private:
    struct StretchedCopy {
        int x, y, srcW, srcH, w, h;
        SDL_Surface* pixels;
        SDL_Texture* texture;  // uploaded on first use by `generation`
        std::uint64_t generation;
        std::uint64_t lastUse;
        pixman_image* premultiplied = nullptr;
        pixman_image* alpha = nullptr;
    };
    StretchedCopy* FindOrStretch(const SDL_Rect& src, int w, int h);
    // `image` of the stretched copy, made from its pixels by `make` on first use.
    pixman_image* StretchedImage(const SDL_Rect& src, int w, int h, pixman_image* StretchedCopy::*image,
                                 pixman_image* (*make)(SDL_Surface*));
    void DropStretched();

    void DropCopy(std::vector<StretchedCopy>::iterator it);
    static void TrimStretched(const Texture* keep);

    std::uint64_t serial_;
    SDL_Surface* surface_ = nullptr;
    std::vector<StretchedCopy> stretched_;
    SDL_Texture* uploaded_ = nullptr;
    pixman_image* premultiplied_ = nullptr;
    pixman_image* alpha_ = nullptr;
    int white_ = -1;  // whiteTexels(): -1 not looked at yet
    std::unique_ptr<SDL_Rect> opaque_;  // opaqueInterior(), once looked at
    std::uint64_t generation_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
};

}  // namespace Platform::Render
