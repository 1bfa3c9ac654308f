// The opaque middle a texture reports: every texel in it is fully opaque, and it reaches the
// edge of the opaque area where the shape allows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/Texture.h"

using Platform::Render::Texture;

namespace {

// Builds a w by h texture whose colour bytes are all 200 and whose alpha comes from the callback.
// Texel (x, y) starts at byte (y * w + x) * 4 and its alpha lies 3 bytes on: in an 8 wide texture,
// texel (1, 2) has its alpha at byte 71.
std::shared_ptr<Texture> Made(int w, int h, const std::function<std::uint8_t(int, int)>& alpha) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4, 200);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba[(std::size_t(y) * w + x) * 4 + 3] = alpha(x, y);
    return Texture::FromPixels(w, h, rgba);
}

TEST(TextureOpaqueInterior, HoldsOnlyOpaqueTexels) {
    struct Case {
        const char* what;
        int w, h;
        std::function<std::uint8_t(int, int)> alpha;
        SDL_Rect expected;  // w 0: only checked to be opaque and not empty
    };
    const std::vector<Case> cases = {
        {"all opaque", 8, 6, [](int, int) { return 255; }, {0, 0, 8, 6}},
        {"a translucent ring", 10, 9, [](int x, int y) { return x < 2 || y < 1 || x >= 9 || y >= 7 ? 128 : 255; },
         {2, 1, 7, 6}},
        {"a cross", 9, 9, [](int x, int y) { return (x >= 3 && x < 6) || (y >= 3 && y < 6) ? 255 : 0; }, {0, 0, 0, 0}},
        {"rounded corners", 24, 20,
         [](int x, int y) {
             // dx and dy tell how far the texel lies outside columns 5 to 18 and rows 5 to 14.
             // Texel (0, 5) gives 25 and is opaque, the corner (0, 0) gives 50 and is not.
             const int dx = std::max({0, 5 - x, x - 18}), dy = std::max({0, 5 - y, y - 14});
             return dx * dx + dy * dy <= 25 ? 255 : 40;
         },
         {0, 0, 0, 0}},
        {"one texel off in the middle row", 7, 5, [](int x, int y) { return x == 1 && y == 2 ? 254 : 255; },
         {2, 0, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Made(c.w, c.h, c.alpha);
        const SDL_Rect r = t->opaqueInterior();
        ASSERT_GT(r.w, 0);
        ASSERT_GT(r.h, 0);
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) ASSERT_EQ(c.alpha(x, y), 255) << x << ", " << y;
        if (c.expected.w > 0) {
            EXPECT_EQ(r.x, c.expected.x);
            EXPECT_EQ(r.y, c.expected.y);
            EXPECT_EQ(r.w, c.expected.w);
            EXPECT_EQ(r.h, c.expected.h);
        } else {
            // For the cross this asks for twice the area to reach 81 / 3 = 27, so at least 14
            // texels.
            EXPECT_GE(r.w * r.h * 2, c.w * c.h / 3) << "a large part of the opaque area";
        }
    }
}

TEST(TextureOpaqueInterior, IsEmptyWithoutAnOpaqueMiddle) {
    EXPECT_EQ(Made(6, 6, [](int, int) { return 254; })->opaqueInterior().w, 0);
    // One clear texel at the centre empties the result, though three full opaque columns stand on
    // either side.
    EXPECT_EQ(Made(7, 7, [](int x, int y) { return x == 3 && y == 3 ? 0 : 255; })->opaqueInterior().w, 0);
}

}  // namespace
