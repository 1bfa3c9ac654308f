// Fonts open every size from the file's bytes in memory: a file is read once however many sizes
// come and go, and a glyph is the same as from a font opened afresh.
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "tests/support/EngineFixture.h"

using namespace Platform::Render;

namespace {

class FontTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Font::ClearCache();
    }
    void TearDown() override {
        Font::ClearCache();
        EngineFixture::TearDown();
    }
};

TEST_F(FontTest, AFileIsReadOnceForEverySizeUntilTheCacheIsCleared) {
    const int read = Font::filesRead();
    float advances[3] = {};
    for (int round = 0; round < 3; ++round) {
        for (int size = 10; size < 40; ++size) {
            ASSERT_NE(Font::Get("Default", false, size), nullptr) << size;
            EXPECT_GT(Font::Glyph("Default", false, size, U'8').advance, 0.f);
        }
        advances[round] = Font::Glyph("Default", false, 24, U'8').advance;
        // Every size but the newest few closes: the next round opens them again.
        Font::Trim(2, 1);
        Font::Trim(2, 1);
    }
    EXPECT_EQ(Font::filesRead(), read + 1);
    EXPECT_EQ(advances[1], advances[0]);
    EXPECT_EQ(advances[2], advances[0]);

    const GlyphInfo kept = Font::Glyph("Default", false, 24, U'8');
    Font::ClearCache();
    const GlyphInfo fresh = Font::Glyph("Default", false, 24, U'8');
    EXPECT_EQ(Font::filesRead(), read + 2);
    EXPECT_EQ(fresh.advance, kept.advance);
    EXPECT_EQ(fresh.width, kept.width);
    EXPECT_EQ(fresh.height, kept.height);
}

TEST_F(FontTest, AMissingFileFallsBackToTheDefault) {
    EXPECT_EQ(Font::Get("NoSuchFont", false, 20), Font::Get("Default", false, 20));
    EXPECT_TRUE(HasLog("Font not found: NoSuchFont"));
}

}  // namespace
