// Upright quads of meshes are drawn as rectangles on the software renderer: they must cover the
// pixels SDL's triangles cover, blend to the same values, keep the mesh's order and reuse their
// stretched copies.
//
// "The same values" within a tolerance: the compositor rounds each product to the nearest value
// where SDL's blend rounds down, so a fill (one product over the target) may differ by 1 in a
// channel, and a texture (premultiplied once, then modulated by a colour) by 2.
#include <SDL.h>
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdlib>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

void Quad(std::vector<Vertex>& v, std::vector<int>& idx, Rect r, Color c, Rect uv = {0, 0, 1, 1}) {
    const int b = int(v.size());
    v.push_back({{r.x, r.y}, c, {uv.x, uv.y}});
    v.push_back({{r.x + r.width, r.y}, c, {uv.x + uv.width, uv.y}});
    v.push_back({{r.x + r.width, r.y + r.height}, c, {uv.x + uv.width, uv.y + uv.height}});
    v.push_back({{r.x, r.y + r.height}, c, {uv.x, uv.y + uv.height}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(b + i);
}

// The same vertices through SDL's triangles, y flipped as the renderer does.
void SdlTriangles(const std::vector<Vertex>& v, const std::vector<int>& idx) {
    const float h = float(Renderer::targetHeight());
    std::vector<SDL_Vertex> out;
    for (const Vertex& p : v) {
        auto ch = [](float x) { return Uint8(x * 255.f + 0.5f); };
        out.push_back({{p.position.x, h - p.position.y}, {ch(p.color.r), ch(p.color.g), ch(p.color.b), ch(p.color.a)},
                       {p.uv.x, 1.f - p.uv.y}});
    }
    SDL_RenderGeometry(Renderer::sdl(), Texture::White()->Bind(), out.data(), int(out.size()), idx.data(),
                       int(idx.size()));
}

constexpr int kFillTolerance = 1, kTextureTolerance = 2;

// Channels of `a` further than `tolerance` from those of `b`.
int Differences(const PixelImage& a, const PixelImage& b, int tolerance) {
    int n = 0;
    if (a.rgba.size() != b.rgba.size()) return -1;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        const int d = int(a.rgba[i]) - int(b.rgba[i]);
        n += std::abs(d) > tolerance;
    }
    return n;
}

bool Near(const PixelImage::Pixel& got, const PixelImage::Pixel& want, int tolerance) {
    const int d[4] = {got.r - want.r, got.g - want.g, got.b - want.b, got.a - want.a};
    for (int v : d)
        if (std::abs(v) > tolerance) return false;
    return true;
}

}  // namespace

class RectanglePathTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(64, 48);
        ASSERT_TRUE(Renderer::Initialize());
    }
    void TearDown() override {
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
    void Background() {
        Renderer::Clear(Color::FromBytes(40, 90, 200));
        Renderer::FillRect(Rect{0, 0, 32, 48}, Color::FromBytes(250, 240, 10));
    }
};

TEST_F(RectanglePathTest, FillsCoverAndBlendLikeTheTriangles) {
    // Whole and fractional edges, opaque, translucent and invisible colours, partly off the target.
    const struct {
        Rect rect;
        Color color;
    } cases[] = {
        {{4, 4, 20, 10}, Color{1, 0, 0, 1}},
        {{2.9f, 3.4f, 6.2f, 30.7f}, Color{0, 1, 0, 0.45f}},
        {{10.5f, 20.5f, 40.f, 8.5f}, Color{1, 1, 1, 0.2f}},
        {{-7.3f, -5.6f, 90.f, 70.f}, Color{0, 0, 0, 0.45f}},
        {{30, 30, 5, 5}, Color{1, 0, 1, 0}},
        {{40.2f, 1.2f, 0.5f, 9.f}, Color{1, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<Vertex> v;
        std::vector<int> idx;
        Quad(v, idx, c.rect, c.color);
        Background();
        Renderer::DrawTriangles(nullptr, v, idx);
        const PixelImage fast = Renderer::ReadPixels();
        Background();
        SdlTriangles(v, idx);
        const PixelImage reference = Renderer::ReadPixels();
        EXPECT_EQ(Differences(fast, reference, kFillTolerance), 0) << c.rect.x << ", " << c.rect.y << " " << c.rect.width << " x "
                                                    << c.rect.height << " alpha " << c.color.a;
    }
}

TEST_F(RectanglePathTest, UnscaledTexturesMapTexelsOneToOneAndBlendAsSdlDoes) {
    // 8 x 6 texels of every alpha step over the two background colours, tinted and faded. (SDL's
    // triangles repeat or skip texels even at whole-pixel corners, so the check is by value.)
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 48; ++i) px.insert(px.end(), {Uint8(250 - i * 5), Uint8(i * 5), 200, Uint8(i * 255 / 47)});
    auto tex = Texture::FromPixels(8, 6, px, "steps");
    for (const Color tint : {Color{1, 1, 1, 1}, Color::FromBytes(119, 110, 101), Color{0.3f, 0.9f, 1, 0.6f}}) {
        std::vector<Vertex> v;
        std::vector<int> idx;
        Quad(v, idx, {28, 10, 8, 6}, tint);
        Background();
        const PixelImage before = Renderer::ReadPixels();
        Renderer::DrawTriangles(tex.get(), v, idx);
        const PixelImage img = Renderer::ReadPixels();
        const int m[4] = {int(tint.r * 255 + 0.5f), int(tint.g * 255 + 0.5f), int(tint.b * 255 + 0.5f),
                          int(tint.a * 255 + 0.5f)};
        int wrong = 0;
        for (int ty = 0; ty < 6; ++ty)
            for (int tx = 0; tx < 8; ++tx) {
                const std::uint8_t* t = &px[size_t(ty * 8 + tx) * 4];  // texel rows top down
                const auto d = before.At(28 + tx, 15 - ty), got = img.At(28 + tx, 15 - ty);
                // Modulate, premultiply, then source plus target times one minus alpha, each / 255.
                const int a = t[3] * m[3] / 255;
                auto ch = [&](int s, int mod, int dst) { return (s * mod / 255) * a / 255 + (255 - a) * dst / 255; };
                const PixelImage::Pixel want{std::uint8_t(ch(t[0], m[0], d.r)), std::uint8_t(ch(t[1], m[1], d.g)),
                                             std::uint8_t(ch(t[2], m[2], d.b)), std::uint8_t(a + (255 - a) * d.a / 255)};
                wrong += !Near(got, want, kTextureTolerance);
            }
        EXPECT_EQ(wrong, 0) << "tint " << m[0] << " " << m[1] << " " << m[2] << " " << m[3];
        EXPECT_EQ(img.At(27, 12), before.At(27, 12));  // nothing beside the quad
        EXPECT_EQ(img.At(36, 12), before.At(36, 12));
    }
}

TEST_F(RectanglePathTest, TranslucentFillKeepsToTheClip) {
    Renderer::Clear(Color{1, 1, 1, 1});
    Renderer::SetClip(Rect{0, 0, 32, 48});
    Renderer::FillRect(Rect{0, 0, 64, 48}, Color{0, 0, 0, 0.5f});
    Renderer::SetClip(std::nullopt);
    const PixelImage img = Renderer::ReadPixels();
    // 255 * 127 / 255 rounded down, as SDL blends.
    EXPECT_EQ(img.At(10, 10), (PixelImage::Pixel{127, 127, 127, 255}));
    EXPECT_EQ(img.At(40, 10), (PixelImage::Pixel{255, 255, 255, 255}));
}

TEST_F(RectanglePathTest, MixedMeshKeepsItsOrder) {
    // A red quad, then a tilted (blue) one over it, then a small green quad over both: the
    // rectangles must not jump ahead of the triangles between them.
    std::vector<Vertex> v;
    std::vector<int> idx;
    Quad(v, idx, {8, 8, 48, 32}, Color{1, 0, 0, 1});
    const Color blue{0, 0, 1, 1};
    const int b = int(v.size());
    v.push_back({{32, 10}, blue, {0, 0}});
    v.push_back({{52, 24}, blue, {1, 0}});
    v.push_back({{32, 38}, blue, {1, 1}});
    v.push_back({{12, 24}, blue, {0, 1}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(b + i);
    Quad(v, idx, {28, 20, 8, 8}, Color{0, 1, 0, 1});
    Renderer::Clear(Color{0, 0, 0, 1});
    Renderer::DrawTriangles(nullptr, v, idx);
    const PixelImage img = Renderer::ReadPixels();
    EXPECT_EQ(img.At(10, 10), (PixelImage::Pixel{255, 0, 0, 255}));  // corner outside the diamond
    EXPECT_EQ(img.At(20, 24), (PixelImage::Pixel{0, 0, 255, 255}));  // diamond
    EXPECT_EQ(img.At(32, 24), (PixelImage::Pixel{0, 255, 0, 255}));  // last quad on top
}

TEST_F(RectanglePathTest, ScaledTexturesReuseOneStretchedCopyPerSize) {
    // 4 x 4: left half red, right half blue, opaque.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px.insert(px.end(), {Uint8(x < 2 ? 255 : 0), 0, Uint8(x < 2 ? 0 : 255), 255});
    auto tex = Texture::FromPixels(4, 4, px, "halves");
    auto draw = [&](float size) {
        const float2 c[4] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
        Renderer::DrawQuad(tex.get(), c, Rect{0, 0, 1, 1}, Color{1, 1, 1, 1});
    };
    Renderer::Clear(Color{0, 0, 0, 1});
    draw(40);
    draw(40);
    EXPECT_EQ(tex->stretchedCount(), 1);
    PixelImage img = Renderer::ReadPixels();
    EXPECT_EQ(img.At(3, 3), (PixelImage::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(img.At(36, 36), (PixelImage::Pixel{0, 0, 255, 255}));
    const auto mid = img.At(20, 20);  // linear filtering blends across the middle
    EXPECT_GT(mid.r, 0);
    EXPECT_GT(mid.b, 0);
    // Unscaled draws need no copy; each new size adds one, up to a bound.
    draw(4);
    EXPECT_EQ(tex->stretchedCount(), 1);
    for (int s = 5; s < 40; ++s) draw(float(s));
    EXPECT_EQ(tex->stretchedCount(), Texture::kMostStretched);
    // A renderer re-created under the texture: the copies' pixels stay, their uploads went with
    // the old renderer; the same holds for a target that is not the headless surface.
    ASSERT_TRUE(Renderer::Initialize());
    Renderer::Clear(Color{0, 0, 0, 1});
    draw(40);
    EXPECT_EQ(tex->stretchedCount(), Texture::kMostStretched);
    EXPECT_EQ(Renderer::ReadPixels().At(36, 36), (PixelImage::Pixel{0, 0, 255, 255}));
    RenderTexture target(64, 48);
    Renderer::PushTarget(&target);
    Renderer::Clear(Color{0, 0, 0, 1});
    draw(40);
    img = Renderer::ReadPixels();
    Renderer::PopTarget();
    EXPECT_EQ(img.At(3, 3), (PixelImage::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(img.At(36, 36), (PixelImage::Pixel{0, 0, 255, 255}));
}

TEST_F(RectanglePathTest, NineSlicedPiecesAtThreeSizesAreStretchedOnce) {
    // A pill's four corners at three sizes and its two edges, drawn frame after frame: every
    // piece keeps its copy (were the copies fewer than the pieces, each draw would evict the
    // next one's and every frame would stretch them all again).
    std::vector<std::uint8_t> px(size_t(8) * 8 * 4, 255);
    auto tex = Texture::FromPixels(8, 8, px, "pill");
    auto frame = [&] {
        Renderer::Clear(Color{0, 0, 0, 1});
        int x = 0;
        for (float size : {5.f, 6.f, 7.f})
            for (Rect uv : {Rect{0, 0, .5f, .5f}, Rect{.5f, 0, .5f, .5f}, Rect{0, .5f, .5f, .5f}, Rect{.5f, .5f, .5f, .5f}}) {
                const float2 c[4] = {{float(x), 0}, {x + size, 0}, {x + size, size}, {float(x), size}};
                Renderer::DrawQuad(tex.get(), c, uv, Color{1, 1, 1, 1});
                x += 8;
            }
        for (Rect uv : {Rect{0, 0, 1, .5f}, Rect{0, .5f, 1, .5f}}) {
            const float2 c[4] = {{float(x), 0}, {x + 30.f, 0}, {x + 30.f, 4.f}, {float(x), 4.f}};
            Renderer::DrawQuad(tex.get(), c, uv, Color{1, 1, 1, 1});
            x += 32;
        }
    };
    const std::uint64_t before = Texture::stretchesMade();
    frame();
    EXPECT_EQ(Texture::stretchesMade() - before, 14u);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(Texture::stretchesMade() - before, 14u);
}

TEST_F(RectanglePathTest, PremultipliedTexelsRoundDownAsSdlsBlendDoes) {
    // Every channel value times every alpha: 256 x 256 texels, red x, green 255 - x, blue 7x.
    std::vector<std::uint8_t> px;
    for (int a = 0; a < 256; ++a)
        for (int x = 0; x < 256; ++x) px.insert(px.end(), {Uint8(x), Uint8(255 - x), Uint8(x * 7), Uint8(a)});
    auto tex = Texture::FromPixels(256, 256, px, "ramps");
    pixman_image* image = tex->Premultiplied();
    ASSERT_NE(image, nullptr);
    const auto* data = reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(image));
    const int stride = pixman_image_get_stride(image);
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const std::uint8_t* in = px.data() + (size_t(y) * 256 + x) * 4;
            const std::uint8_t* out = data + size_t(y) * stride + size_t(x) * 4;
            for (int c = 0; c < 3; ++c) wrong += out[c] != in[c] * in[3] / 255;
            wrong += out[3] != in[3];
        }
    EXPECT_EQ(wrong, 0);
}
