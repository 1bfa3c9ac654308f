/*
 * Keeps each image as an RGBA32 surface and derives from it, on demand, the forms drawing needs: a
 * renderer upload, premultiplied and alpha-only pixman images, and copies stretched to an exact
 * size. Derived forms are cached in the texture, so the pixels must not change once one has been
 * made. Uploads are tied to the renderer's generation and made afresh when that differs. Stretched
 * copies of all textures share one use clock, one byte count and one set of holders, through which
 * the least recently used go first. A separate part reads single pixels of a PixelImage and writes
 * it as PNG.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <unordered_set>

#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"

namespace Platform::Render {
namespace {

// Consumes its argument: the result is either the same surface or a converted one with the source
// freed. The source is freed even when the conversion fails and null comes back, so the caller
// must not touch it afterwards.
SDL_Surface* ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// Compares from the back, ignoring case, so "ICON.SVG" matches ".svg". The length test comes first
// because the comparison would otherwise run past the start of a shorter string.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Incremented before use, so the first texture gets serial 1 and 0 never belongs to one.
std::atomic<std::uint64_t> g_serial{0};
std::atomic<std::uint64_t> g_destroyed{0};

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : serial_(++g_serial), surface_(ToRgba(surface)), name_(std::move(name)) {
    // A null surface, or one whose conversion failed, leaves a texture of 0 x 0; the methods below
    // that read the pixels test for it.
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    ++g_destroyed;
    // A texture of a renderer that is gone was freed with it.
    if (uploaded_ && generation_ == Renderer::generation() && Renderer::sdl()) SDL_DestroyTexture(uploaded_);
    // Also takes this texture out of the holders set, which stores raw pointers; without it a
    // later trim would visit a destroyed texture.
    DropStretched();
    if (premultiplied_) pixman_image_unref(premultiplied_);
    if (alpha_) pixman_image_unref(alpha_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::uint64_t Texture::destroyedCount() { return g_destroyed; }

std::shared_ptr<Texture> Texture::Load(const std::string& file, float svgScale) {
    SDL_Surface* s = nullptr;
    if (EndsWith(file, ".svg")) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (rw) {
            if (svgScale != 1.f) {
                // Rasterise at a larger size for crisp scaling: ask for the natural size first.
                SDL_Surface* natural = IMG_LoadSVG_RW(rw);
                // A failed first read gives width 0, which skips the second one and ends in the
                // error branch below.
                int w = natural ? natural->w : 0, h = natural ? natural->h : 0;
                if (natural) SDL_FreeSurface(natural);
                // The first read moved the stream on, so it must be rewound before the SVG is
                // parsed again.
                SDL_RWseek(rw, 0, RW_SEEK_SET);
                // Sizes are cut to whole pixels but kept at 1 or more: 24 wide at scale 2.5 gives
                // 60, while at 0.01 the 0.24 would become 0 and is raised to 1.
                s = w > 0 ? IMG_LoadSizedSVG_RW(rw, std::max(1, int(w * svgScale)), std::max(1, int(h * svgScale)))
                          : nullptr;
            } else {
                s = IMG_LoadSVG_RW(rw);
            }
            // The SVG loaders leave the stream open, so it is closed here whether or not they
            // succeeded.
            SDL_RWclose(rw);
        }
    } else {
        s = IMG_Load(file.c_str());
    }
    if (!s) {
        Log::Error("Could not load image " + file + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(s, file);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<std::uint8_t>& rgba,
                                             std::string name) {
    // The product is taken in size_t so large dimensions do not overflow an int. A longer buffer
    // is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Copied row by row because the surface's pitch may be larger than width * 4, while the input
    // rows are packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + size_t(y) * width * 4,
                    size_t(width) * 4);
    return std::make_shared<Texture>(s, std::move(name));
}

PixelImage Texture::Pixels() const {
    PixelImage image;
    if (!surface_) return image;
    image.width = surface_->w;
    image.height = surface_->h;
    image.rgba.resize(size_t(image.width) * image.height * 4);
    // Remembers whether a lock was really taken, so that the unlock below is paired with it.
    const bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * image.width * 4,
                    static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch, size_t(image.width) * 4);
    if (locked) SDL_UnlockSurface(surface_);
    return image;
}

const std::shared_ptr<Texture>& Texture::White() {
    // Built on the first call and shared from then on; the static holds a reference, so the
    // texture lives until the process ends.
    static const std::shared_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255}, "white");
    return white;
}

SDL_Texture* Texture::Bind() {
    SDL_Renderer* r = Renderer::sdl();
    if (!r || !surface_) return nullptr;
    if (uploaded_ && generation_ == Renderer::generation()) return uploaded_;
    // An older handle is simply overwritten: it belonged to an earlier renderer and went with it.
    // If the upload fails the handle stays null, so the next call tries again.
    uploaded_ = SDL_CreateTextureFromSurface(r, surface_);
    generation_ = Renderer::generation();
    if (uploaded_) {
        SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded_, SDL_ScaleModeLinear);
    }
    return uploaded_;
}

namespace {

// The RGBA32 pixels of `s` times their alpha (rounded down, as SDL's blending multiplies them),
// in the compositor's layout for those bytes. Red and blue share one word in 16-bit lanes, so
// the loop vectorises; (t + (t >> 8) + 1) >> 8 is t / 255 rounded down for every t up to 255².
pixman_image_t* PremultipliedOf(SDL_Surface* s) {
    // The bytes R, G, B, A read as a little-endian word put alpha in the top eight bits and red in
    // the lowest, which is what the shifts below and the a8b8g8r8 format rely on.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "RGBA32 texels read as little-endian words");
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    // Every pixel is written below: the buffer needs no clearing first.
    pixman_image_t* image = pixman_image_create_bits_no_clear(PIXMAN_a8b8g8r8, s->w, s->h, nullptr, s->w * 4);
    if (!image) return nullptr;
    auto* out = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(image));
    const int stride = pixman_image_get_stride(image);
    const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    // Divides two lanes at once. For channel 200 and alpha 128, t is 25600, and (25600 + 100 + 1)
    // >> 8 is 100. The largest t, 65025, sums to 65280, still below 65536, so the low lane never
    // carries into the high one. The masks remove the bits that the shifts move across lanes.
    auto over255 = [](std::uint32_t t) { return ((t + ((t >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu; };
    const int w = s->w, h = s->h;  // locals: the stores may alias an int
    for (int y = 0; y < h; ++y) {
        const auto* __restrict p = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        auto* __restrict q = reinterpret_cast<std::uint32_t*>(out + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = p[x], a = v >> 24;
            // Red and blue go through together, green alone in the low lane and then back to its
            // own byte. Alpha is carried over unchanged, since only the colours are multiplied.
            q[x] = over255((v & 0x00FF00FFu) * a) | over255(((v >> 8) & 0xFFu) * a) << 8 | (v & 0xFF000000u);
        }
    }
    if (locked) SDL_UnlockSurface(s);
    return image;
}

// The alpha bytes of the RGBA32 pixels of `s`.
pixman_image_t* AlphaOf(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    // Pixman strides are multiples of four bytes, so a row of 5 texels asks for 8. The loop steps
    // by the stride the image reports, not by the width.
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8, s->w, s->h, nullptr, (s->w + 3) / 4 * 4);
    if (!image) return nullptr;
    auto* out = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(image));
    const int stride = pixman_image_get_stride(image);
    const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) out[size_t(y) * stride + x] = p[size_t(x) * 4 + 3];
    }
    if (locked) SDL_UnlockSurface(s);
    return image;
}

}  // namespace

pixman_image* Texture::Premultiplied() {
    // The texture keeps the reference and releases it in its destructor. A failed attempt leaves
    // null and is repeated on the next call.
    if (!premultiplied_) premultiplied_ = PremultipliedOf(surface_);
    return premultiplied_;
}

pixman_image* Texture::Alpha() {
    if (!alpha_) alpha_ = AlphaOf(surface_);
    return alpha_;
}

bool Texture::whiteTexels() {
    // The answer is worked out once: -1 means unknown, then 0 or 1 stays for the texture's
    // lifetime.
    if (white_ < 0) {
        white_ = surface_ != nullptr && surface_->format->format == SDL_PIXELFORMAT_RGBA32;
        const bool locked = white_ && SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
        // The break below leaves only the inner loop; testing white_ here is what ends the scan of
        // the rows. The bitwise and of the three colour bytes is 255 only if each of them is 255.
        for (int y = 0; white_ && y < height_; ++y) {
            const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch;
            for (int x = 0; x < width_; ++x, p += 4)
                // A fully transparent texel shows nothing whatever its colour.
                if (p[3] != 0 && (p[0] & p[1] & p[2]) != 255) {
                    white_ = 0;
                    break;
                }
        }
        if (locked) SDL_UnlockSurface(surface_);
    }
    return white_ == 1;
}

const SDL_Rect& Texture::opaqueInterior() {
    if (opaque_) return *opaque_;
    // The empty rectangle is stored before any test, so the early returns are remembered too and
    // the scan is not repeated.
    opaque_ = std::make_unique<SDL_Rect>(SDL_Rect{0, 0, 0, 0});
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_RGBA32 || width_ <= 0 || height_ <= 0)
        return *opaque_;
    const bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    auto opaque = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(surface_->pixels)[size_t(y) * surface_->pitch + size_t(x) * 4 + 3] == 255;
    };
    // Each row's opaque run through the middle column, then the band of rows around the middle
    // whose common run gives the largest rectangle, grown a row at a time towards the wider side.
    const int cx = width_ / 2, cy = height_ / 2;
    // Runs are half open, left included and right excluded. A run contains the middle column, so
    // its right end is at least 1 and 0 is free to mean that the row has none.
    std::vector<int> left(size_t(height_), 0), right(size_t(height_), 0);  // right 0: no run
    for (int y = 0; y < height_; ++y) {
        if (!opaque(cx, y)) continue;
        int l = cx, r = cx + 1;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r < width_ && opaque(r, y)) ++r;
        left[size_t(y)] = l, right[size_t(y)] = r;
    }
    if (locked) SDL_UnlockSurface(surface_);
    // The band grows from the middle row, so without a run there the result stays empty.
    if (right[size_t(cy)] == 0) return *opaque_;
    int top = cy, bottom = cy + 1, l = left[size_t(cy)], r = right[size_t(cy)];
    long long best = (long long)(r - l);
    SDL_Rect found{l, top, r - l, 1};
    // Each turn adds one row and narrows the band to the common run, going on past a drop in area
    // because more rows may make up for it. Two rows 10 wide cover 20 texels; a third only 4 wide
    // gives 12, so the first two stay as the find, until six rows at width 4 reach 24.
    while (true) {
        auto widthWith = [&](int y) {
            return y < 0 || y >= height_ || right[size_t(y)] == 0
                       ? 0
                       : std::min(r, right[size_t(y)]) - std::max(l, left[size_t(y)]);
        };
        // All runs share the middle column, so a width of 0 means a row without a run or one
        // beyond the image. The loop ends when both sides are blocked; a tie goes upwards.
        const int up = widthWith(top - 1), down = widthWith(bottom);
        if (up <= 0 && down <= 0) break;
        if (up >= down) --top;
        else ++bottom;
        // The row just taken in: top has already moved onto it, while bottom is exclusive and so
        // lies one past it.
        const int y = up >= down ? top : bottom - 1;
        l = std::max(l, left[size_t(y)]), r = std::min(r, right[size_t(y)]);
        const long long area = (long long)(r - l) * (bottom - top);
        if (area > best) best = area, found = SDL_Rect{l, top, r - l, bottom - top};
    }
    *opaque_ = found;
    return *opaque_;
}

namespace {
// A clock of uses, not of time: each hit or new copy takes the next number, so no two copies share
// a stamp. It is a plain integer, like the byte count, so stretched copies must be handled from
// one thread.
std::uint64_t g_stretchUse = 0;
std::uint64_t g_stretchesMade = 0;
// All textures' copies together: a resized window passes every full-screen image through
// each size on the way, and a dozen full-screen copies of each would add up to tens of MB.
std::size_t g_stretchedBudget = 8u << 20;
// Counts the pixels, premultiplied and alpha images of the copies, but not their uploaded
// textures. Whatever is added here must be taken off again in DropCopy.
std::size_t g_stretchedBytes = 0;

// Textures holding copies, for the budget's search of the oldest one.
std::unordered_set<Texture*>& Holders() {
    // Never deleted, so textures destroyed during process exit, such as the static white one, can
    // still reach it.
    static auto* holders = new std::unordered_set<Texture*>;
    return *holders;
}

std::size_t BytesOf(const SDL_Surface* s) { return s ? std::size_t(s->pitch) * std::size_t(s->h) : 0; }
std::size_t BytesOf(pixman_image_t* image) {
    return image ? std::size_t(pixman_image_get_stride(image)) * std::size_t(pixman_image_get_height(image)) : 0;
}

void Free(SDL_Surface* pixels, SDL_Texture* texture, std::uint64_t generation) {
    // A texture of a renderer that is gone was freed with it.
    if (texture && generation == Renderer::generation() && Renderer::sdl()) SDL_DestroyTexture(texture);
    SDL_FreeSurface(pixels);
}
}  // namespace

std::size_t Texture::stretchedBytes() { return g_stretchedBytes; }
std::size_t Texture::stretchedBudget() { return g_stretchedBudget; }
void Texture::stretchedBudget(std::size_t bytes) {
    g_stretchedBudget = bytes;
    // With no texture to keep, no copy is protected: a budget of 0 drops them all, including any
    // whose pointer a caller still holds.
    TrimStretched(nullptr);
}

std::uint64_t Texture::UseMark() { return g_stretchUse; }
std::uint64_t Texture::stretchesMade() { return g_stretchesMade; }

void Texture::DropStretchedUnusedSince(std::uint64_t mark) {
    // Works on a snapshot, because dropping a texture's last copy erases it from the set, which
    // would break a loop over the set itself.
    const std::vector<Texture*> holders(Holders().begin(), Holders().end());
    for (Texture* t : holders)
        for (auto it = t->stretched_.begin(); it != t->stretched_.end();) {
            if (it->lastUse > mark) {
                ++it;
                continue;
            }
            // Erasing invalidates the iterator, so the position is kept as an index; after the
            // erase the same index names the next copy.
            const auto at = it - t->stretched_.begin();
            t->DropCopy(it);
            it = t->stretched_.begin() + at;
        }
}

void Texture::DropCopy(std::vector<StretchedCopy>::iterator it) {
    // The sizes are read before anything is freed, since they come from the images themselves. The
    // min keeps the unsigned count from wrapping below zero.
    g_stretchedBytes -= std::min(g_stretchedBytes, BytesOf(it->pixels) + BytesOf(it->premultiplied) + BytesOf(it->alpha));
    Free(it->pixels, it->texture, it->generation);
    if (it->premultiplied) pixman_image_unref(it->premultiplied);
    if (it->alpha) pixman_image_unref(it->alpha);
    stretched_.erase(it);
    // A texture is in the set exactly while it has copies.
    if (stretched_.empty()) Holders().erase(this);
}

void Texture::DropStretched() {
    while (!stretched_.empty()) DropCopy(stretched_.begin());
}

void Texture::TrimStretched(const Texture* keep) {
    // The newest copy (just made for the draw under way) always stays.
    while (g_stretchedBytes > g_stretchedBudget) {
        // The search starts afresh each round, as a drop changes both the vector and possibly the
        // set that the iterators point into.
        Texture* owner = nullptr;
        std::vector<StretchedCopy>::iterator oldest;
        std::uint64_t newest = 0;
        for (Texture* t : Holders())
            for (auto it = t->stretched_.begin(); it != t->stretched_.end(); ++it) {
                newest = std::max(newest, it->lastUse);
                if (!owner || it->lastUse < oldest->lastUse) owner = t, oldest = it;
            }
        // Stamps are unique, so the oldest being also the newest means a single copy is left. It
        // stays even when too large: a 2560 x 1440 copy takes about 14.7 million bytes against the
        // default budget of about 8.4 million.
        if (!owner || (owner == keep && oldest->lastUse == newest)) return;
        owner->DropCopy(oldest);
    }
}

// Looks for a copy with exactly this source rectangle and size, or makes one. The returned pointer
// leads into a vector, so it holds only until the next copy is added or dropped.
Texture::StretchedCopy* Texture::FindOrStretch(const SDL_Rect& src, int w, int h) {
    if (!surface_ || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
    for (StretchedCopy& c : stretched_)
        if (c.x == src.x && c.y == src.y && c.srcW == src.w && c.srcH == src.h && c.w == w && c.h == h) {
            // The fresh stamp protects the copy from being the next to go, and makes it the newest
            // for a trim that follows.
            c.lastUse = ++g_stretchUse;
            return &c;
        }
    // SDL's own linear stretch, as its scaled blit would do: blitting the copy draws what the
    // scaled blit drew.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface_->format->format);
    SDL_Rect from = src;
    if (!pixels || SDL_SoftStretchLinear(surface_, &from, pixels, nullptr) != 0) {
        if (pixels) SDL_FreeSurface(pixels);
        return nullptr;
    }
    ++g_stretchesMade;
    // Room is made before adding, so a texture never exceeds its limit; this applies even when the
    // byte budget has space left.
    if (stretched_.size() >= size_t(kMostStretched))
        DropCopy(std::min_element(stretched_.begin(), stretched_.end(),
                                  [](const StretchedCopy& a, const StretchedCopy& b) { return a.lastUse < b.lastUse; }));
    stretched_.push_back({src.x, src.y, src.w, src.h, w, h, pixels, nullptr, 0, ++g_stretchUse, nullptr, nullptr});
    // Registration and the byte count come before the trim, which finds copies only through the
    // set and decides by the count.
    Holders().insert(this);
    g_stretchedBytes += BytesOf(pixels);
    TrimStretched(this);
    // The trim never drops the newest copy, which is this one, so the vector kept it.
    return &stretched_.back();
}

// The surface remains the texture's own: the caller must not free it, and must not keep it past a
// later call that could drop the copy.
SDL_Surface* Texture::StretchedPixels(const SDL_Rect& src, int w, int h) {
    StretchedCopy* c = FindOrStretch(src, w, h);
    return c ? c->pixels : nullptr;
}

SDL_Texture* Texture::Stretched(const SDL_Rect& src, int w, int h) {
    SDL_Renderer* r = Renderer::sdl();
    // Without a renderer no copy is looked up or made, so the use clock does not advance either.
    StretchedCopy* c = r ? FindOrStretch(src, w, h) : nullptr;
    if (!c) return nullptr;
    if (c->texture && c->generation == Renderer::generation()) return c->texture;
    // Reached for a copy not yet uploaded or uploaded to an earlier renderer; the stretched pixels
    // are reused, so only the upload is repeated.
    c->texture = SDL_CreateTextureFromSurface(r, c->pixels);
    c->generation = Renderer::generation();
    if (c->texture) SDL_SetTextureBlendMode(c->texture, SDL_BLENDMODE_BLEND);
    return c->texture;
}

// The member pointer picks which cached image to fill and `make` how to fill it, so both
// compositor forms share the lookup, accounting and trim.
pixman_image* Texture::StretchedImage(const SDL_Rect& src, int w, int h, pixman_image* StretchedCopy::*image,
                                      pixman_image* (*make)(SDL_Surface*)) {
    StretchedCopy* c = FindOrStretch(src, w, h);
    if (!c) return nullptr;
    pixman_image_t* made = c->*image;
    if (!made) {
        // Held in a local as well, because the trim below may shift the vector and leave `c`
        // pointing elsewhere, while the image itself stays put. If `make` fails, null adds 0 bytes
        // and the next call tries again.
        made = c->*image = make(c->pixels);
        g_stretchedBytes += BytesOf(made);
        // Never drops `c`, the newest copy, though it may move it.
        TrimStretched(this);
    }
    return made;
}

pixman_image* Texture::StretchedPremultiplied(const SDL_Rect& src, int w, int h) {
    return StretchedImage(src, w, h, &StretchedCopy::premultiplied, PremultipliedOf);
}

pixman_image* Texture::StretchedAlpha(const SDL_Rect& src, int w, int h) {
    return StretchedImage(src, w, h, &StretchedCopy::alpha, AlphaOf);
}

PixelImage::Pixel PixelImage::At(int x, int y) const {
    // Points outside the image read as transparent black instead of failing.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are stored from the top, so y is flipped: in a 10 x 4 image, x 2 and y 0 fall in row 3,
    // at byte (30 + 2) * 4 = 128.
    const size_t i = (size_t(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

namespace {
// Wraps the image's bytes without copying them, so the image must outlive the surface and hold
// width * height * 4 bytes. Freeing the surface leaves the bytes alone.
SDL_Surface* SurfaceOf(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

std::vector<std::uint8_t> PixelImage::EncodePNG(bool alpha) const {
    std::vector<std::uint8_t> out;
    // Without alpha the writer gets a 24-bit surface, which it stores as an RGB picture.
    std::vector<std::uint8_t> rgb;
    SDL_Surface* s = nullptr;
    if (alpha) {
        s = SurfaceOf(*this);
    } else if (width > 0 && height > 0 && rgba.size() >= std::size_t(width) * height * 4) {
        rgb.resize(std::size_t(width) * height * 3);
        // Copies three bytes of every four: the second pixel goes from offset 4 to offset 3.
        for (std::size_t p = 0, q = 0; q < rgb.size(); p += 4, q += 3) std::copy_n(rgba.begin() + p, 3, rgb.begin() + q);
        // The surface only borrows `rgb`, which is why that buffer is declared outside this branch
        // and lives until the surface is freed.
        s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
    }
    if (!s) {
        Log::Error("Cannot encode an empty image as PNG");
        return out;
    }
    // Grow a memory stream; the PNG writer seeks, so write to a bounded buffer and retry larger.
    size_t capacity = size_t(width) * height * 4 + 1024;
    // Three tries at most, doubling each time: a 10 x 10 image gets 1424, 2848, then 5696 bytes.
    for (int attempt = 0; attempt < 3 && out.empty(); ++attempt, capacity *= 2) {
        std::vector<std::uint8_t> buffer(capacity);
        SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
        if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
            // The stream position after writing is the length of the PNG; the unused rest of the
            // buffer is cut off.
            const Sint64 size = SDL_RWtell(rw);
            buffer.resize(size_t(size));
            out = std::move(buffer);
        }
        if (rw) SDL_RWclose(rw);
    }
    SDL_FreeSurface(s);
    if (out.empty()) Log::Error(std::string("PNG encoding failed: ") + IMG_GetError());
    return out;
}

bool PixelImage::SavePNG(const std::string& path) const {
    SDL_Surface* s = SurfaceOf(*this);
    // An image with no area returns false without a log line; only a failed write is logged.
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error("Could not write " + path + ": " + IMG_GetError());
    return ok;
}

}  // namespace Platform::Render
