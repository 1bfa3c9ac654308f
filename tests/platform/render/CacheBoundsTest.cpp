// The render caches stay bounded when a window passes through many sizes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "tests/support/EngineFixture.h"

using namespace Platform::Render;

namespace {

class CacheBounds : public TestSupport::EngineFixture {
protected:
    void TearDown() override {
        Font::ClearCache();
        EngineFixture::TearDown();
    }
};

TEST_F(CacheBounds, FontSizesOutOfUseAreDroppedAndSizesInUseKept) {
    Font::ClearCache();
    if (!Font::Get("Default", false, 30)) GTEST_SKIP() << "no default font on this machine";
    const GlyphInfo& kept = Font::Glyph("Default", false, 30, U'A');
    const auto keptTexture = kept.texture;
    for (int size = 40; size < 140; ++size) {
        // Each round (a frame) draws the steady label and one passing size.
        Font::Glyph("Default", false, 30, U'A');
        Font::Glyph("Default", true, size, U'7');
        Font::Trim(8, 2);
        EXPECT_LE(Font::cachedSizes(), 8) << "after size " << size;
    }
    EXPECT_EQ(Font::Glyph("Default", false, 30, U'A').texture, keptTexture) << "the size in use was never dropped";
    // A dropped size comes back on demand, rendered afresh.
    const GlyphInfo& again = Font::Glyph("Default", true, 40, U'7');
    ASSERT_NE(again.texture, nullptr);
    EXPECT_GT(again.advance, 0.f);
    // Sizes used within the last rounds stay even past the limit: a frame's glyphs remain valid.
    for (int size = 200; size < 220; ++size) Font::Glyph("Default", false, size, U'x');
    Font::Trim(8, 2);
    EXPECT_GE(Font::cachedSizes(), 20);
}

TEST_F(CacheBounds, StretchedCopiesOfAllTexturesStayWithinTheirBudget) {
    const std::size_t budget = Texture::stretchedBudget();
    Texture::stretchedBudget(256 * 1024);
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 3; ++i)
        textures.push_back(Texture::FromPixels(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, std::uint8_t(40 * i))));
    const SDL_Rect whole{0, 0, 16, 16};
    for (int w = 100; w < 200; ++w) {
        for (auto& t : textures) {
            SDL_Surface* copy = t->StretchedPixels(whole, w, 150);
            ASSERT_NE(copy, nullptr) << "the copy just made is kept for its draw";
            EXPECT_EQ(copy->w, w);
        }
        EXPECT_LE(Texture::stretchedBytes(), Texture::stretchedBudget());
    }
    // The recent copies are the ones kept: asking again finds the same pixels.
    SDL_Surface* last = textures.back()->StretchedPixels(whole, 199, 150);
    EXPECT_EQ(textures.back()->StretchedPixels(whole, 199, 150), last);
    // One copy larger than the whole budget is still made (and is all that is kept).
    EXPECT_NE(textures[0]->StretchedPixels(whole, 400, 400), nullptr);
    EXPECT_EQ(textures[1]->stretchedCount() + textures[2]->stretchedCount(), 0);
    textures.clear();
    EXPECT_EQ(Texture::stretchedBytes(), 0u) << "freed textures give their copies back";
    Texture::stretchedBudget(budget);
}

}  // namespace
