// Template snapshots: shared textures, larger requests, the keep time, the framing of the
// object, and the element that shows them.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/config/ConfigManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/preview/ObjectPreview.h"
#include "ui/preview/PrefabPreviewCache.h"
#include "ui/preview/PrefabPreviewGenerator.h"
#include "ui/widgets/UiKit.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::GameObject;
using Platform::Render::Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A sprite of w x h world units (one texel each), the left half red and the right half blue.
GameObject* BuildPiece(Platform::Transform* parent, int w, int h) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division sets the border: for w = 4, columns 0 and 1 are red and 2 and 3
            // blue. All rows are alike, so these pixels cannot reveal a vertical flip.
            const bool left = x < w / 2;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(left ? 255 : 0), 0, static_cast<std::uint8_t>(left ? 0 : 255), 255});
        }
    auto sprite = std::make_shared<Platform::Render::Sprite>(Texture::FromPixels(w, h, rgba, "piece"),
                                                            Platform::Rect{0, 0, float(w), float(h)});
    // Makes one texel one world unit, so a 4 x 2 piece has bounds of 4 x 2 and the 2:1 aspect that
    // the framing test counts on.
    sprite->pixelsPerUnit(1);
    GameObject* go = GameObject::Create("Piece", parent);
    go->AddComponent<Platform::Render::SpriteRenderer>()->sprite(sprite);
    return go;
}

class PrefabPreviewCacheTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Screen::SetSize(540, 960);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(Platform::Render::Renderer::Initialize());
        Contexts::sharedInstance().Reset();
        Platform::Prefab::Register("Test/Square", [](Platform::Transform* p) { return BuildPiece(p, 2, 2); });
        Platform::Prefab::Register("Test/Wide", [](Platform::Transform* p) { return BuildPiece(p, 4, 2); });
        Platform::Prefab::Register("Test/Empty", [](Platform::Transform* p) { return GameObject::Create("Empty", p); });
        // The entry with a prefab path is shown as a rendered snapshot and the one with an image
        // name as a sprite, which gives the element test both routes.
        ConfigManager::LoadJsonData(R"({
            "wide_piece": {"Prefab": {"path": "Test/Wide"}},
            "gold_icon": {"Info": {"name": "Gold", "description": "", "image": "Currencies#gold"}},
            "bare": {"Info": {"name": "Bare", "description": "", "image": ""}}})");
        UseRealAssets();
    }
    void TearDown() override {
        Platform::Render::Renderer::Shutdown();
        Contexts::sharedInstance().Reset();
        EngineFixture::TearDown();
    }
    // Tests compare RenderCount() with absolute numbers, so each needs a cache that starts from
    // zero.
    PrefabPreviewCache& cache() { return PrefabPreviewCache::Instance(); }
    // Gives up silently after 20 frames. A render that never ends therefore shows up in the
    // caller's checks on the texture or the count, not here.
    void UntilRendered() {
        for (int i = 0; i < 20 && cache().IsRendering(); ++i) StepFrames(1);
    }
    ObjectPreview* Preview(float w, float h, bool active = true) {
        GameObject* go = UiKit::Node(nullptr, "Preview");
        UiKit::RectOf(go)->sizeDelta({w, h});
        // Inactive while the component is added, so the element wakes with its size set, or stays
        // asleep when `active` is false.
        go->SetActive(false);
        auto* preview = go->AddComponent<ObjectPreview>();
        go->SetActive(active);
        return preview;
    }
};

TEST_F(PrefabPreviewCacheTest, ALargerRequestRendersAgainAndEveryPreviewGetsTheLargerTexture) {
    TexturePtr first, second, third;
    auto a = cache().GetPreview({"Test/Square", {100, 100}}, [&](const TexturePtr& t) { first = t; });
    // Asked for before a single frame is stepped, yet both sizes are rendered. The first callback
    // must still end up with the 200 pixel texture, though it asked for 100.
    auto b = cache().GetPreview({"Test/Square", {200, 200}}, [&](const TexturePtr& t) { second = t; });
    UntilRendered();
    EXPECT_EQ(cache().RenderCount(), 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->width(), 200);
    EXPECT_EQ(first->height(), 200);

    // Wider than 200 but less high, so it does not count as larger. No frame is stepped before the
    // check, which means the callback has to run inside GetPreview.
    auto c = cache().GetPreview({"Test/Square", {300, 100}}, [&](const TexturePtr& t) { third = t; });
    EXPECT_EQ(third, second) << "a request that is not larger in both sides gets the texture at once";
    EXPECT_FALSE(cache().IsRendering());
    EXPECT_EQ(cache().Cache().Find("Test/Square")->UsageCount(), 3);
    // The braced list holds copies of the handles, so the id of -1 read through `a` shows that the
    // object they point to was cleared.
    for (auto& h : {a, b, c}) cache().ReturnHandle(h);
    EXPECT_EQ(a->id, -1) << "handles are cleared when given back";
}

TEST_F(PrefabPreviewCacheTest, AnUnusedTextureIsKeptForTenSecondsOfRealTime) {
    // An empty callback is accepted; this test only watches the cache itself.
    auto handle = cache().GetPreview({"Test/Square", {64, 64}}, {});
    UntilRendered();
    cache().ReturnHandle(handle);
    StepSeconds(5);
    handle = cache().GetPreview({"Test/Square", {64, 64}}, {});
    EXPECT_FALSE(cache().IsRendering()) << "reused at 5 s";
    EXPECT_EQ(cache().RenderCount(), 1);
    cache().ReturnHandle(handle);
    // Eleven seconds exceed the keep time even when counted from this second return, 16 s after
    // the first.
    StepSeconds(11);
    EXPECT_EQ(cache().Cache().Find("Test/Square"), nullptr) << "dropped after 10 s";
    cache().GetPreview({"Test/Square", {64, 64}}, {});
    UntilRendered();
    EXPECT_EQ(cache().RenderCount(), 2) << "rendered again at 11 s";
}

TEST_F(PrefabPreviewCacheTest, TheObjectIsFramedAtItsAspectAndItsPixelsLandWhereTheyBelong) {
    TexturePtr texture;
    cache().GetPreview({"Test/Wide", {100, 100}}, [&](const TexturePtr& t) { texture = t; });
    UntilRendered();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 100);
    // The 4 x 2 object fits 100 x 100 at min(100/4, 100/2) = 25 pixels per unit, giving 100 x 50.
    // The texture takes the object's aspect instead of being padded to the requested square.
    EXPECT_EQ(texture->height(), 50);
    // Texel centres: four texels across 100 pixels, the left two red, the right two blue.
    const Platform::Render::PixelImage image = texture->Pixels();
    // Each texel covers 25 pixels, so the centres across are near 12, 37, 62 and 87. Probing there
    // stays clear of the blend around x = 50, where red meets blue.
    const struct {
        int x, y;
        Platform::Render::PixelImage::Pixel pixel;
    } probes[] = {{12, 25, {255, 0, 0, 255}}, {37, 12, {255, 0, 0, 255}}, {62, 37, {0, 0, 255, 255}}, {87, 25, {0, 0, 255, 255}}};
    for (const auto& p : probes) {
        const auto got = image.At(p.x, p.y);
        // Allows a difference of 8 either way: 247 passes for 255, 246 does not. Alpha gets no
        // such margin, since the opaque sprite fills the whole texture.
        const auto near = [](int a, int b) { return a - b <= 8 && b - a <= 8; };  // linear filtering
        EXPECT_TRUE(near(got.r, p.pixel.r) && near(got.g, p.pixel.g) && near(got.b, p.pixel.b) && got.a == 255)
            << p.x << "," << p.y << " got " << int(got.r) << " " << int(got.g) << " " << int(got.b)
                                << " " << int(got.a);
    }

    // Shown at the element's full width and half its height, centred.
    auto* preview = Preview(100, 100);
    // The config entry leads to the same template at the same size, so the texture already in the
    // cache is reused.
    preview->ObjectID("wide_piece");
    UntilRendered();
    ASSERT_EQ(preview->Texture(), texture) << "shared with the first request";
    auto* raw = dynamic_cast<Platform::Ui::RectTransform*>(preview->rawImage->transform());
    EXPECT_EQ(raw->sizeDelta().x, 100);
    EXPECT_EQ(raw->sizeDelta().y, 50);
    EXPECT_EQ(raw->anchoredPosition().x, 0);
    EXPECT_EQ(raw->anchoredPosition().y, 0);
}

TEST_F(PrefabPreviewCacheTest, MissingTemplatesAndEmptyPicturesCompleteWithoutATexture) {
    // Columns are the object's bounds, the requested size, the expected result and the output
    // size. For 1000 x 1 in 100 x 100 the scale is 0.1, so the height comes to 0.1 pixel, ends as
    // 0 and the call fails. Output sizes are compared only in rows expected to succeed.
    const struct {
        float bw, bh;
        int w, h;
        bool ok;
        int ow, oh;
    } sizes[] = {{2, 1, 100, 100, true, 100, 50},
                 {1, 2, 100, 100, true, 50, 100},
                 {0, 0, 100, 100, false, 0, 0},
                 {1000, 1, 100, 100, false, 100, 0},
                 {1, 1, 0, 100, false, 0, 0}};
    for (const auto& s : sizes) {
        // Start at -1, which no row expects, so a call that succeeds without writing them is
        // caught.
        int ow = -1, oh = -1;
        EXPECT_EQ(PrefabPreviewGenerator::OutputSize(s.bw, s.bh, s.w, s.h, ow, oh), s.ok) << s.bw << "x" << s.bh;
        if (s.ok) {
            EXPECT_EQ(ow, s.ow);
            EXPECT_EQ(oh, s.oh);
        }
    }

    // The return type is spelled out because a body that only throws would be deduced as void.
    Platform::Prefab::Register("Test/Throwing", [](Platform::Transform*) -> GameObject* {
        throw std::runtime_error("the sprite does not read");
    });
    int calls = 0;
    ClearLog();
    // Three ways to end without a picture: no such template, a builder that throws, and an object
    // with nothing to draw. They share one counter, so a single callback from any of them fails
    // the test.
    cache().GetPreview({"Test/Missing", {100, 100}}, [&](const TexturePtr&) { ++calls; });
    cache().GetPreview({"Test/Throwing", {100, 100}}, [&](const TexturePtr&) { ++calls; });
    cache().GetPreview({"Test/Empty", {100, 100}}, [&](const TexturePtr&) { ++calls; });
    TexturePtr after;
    // Queued last on purpose: it gets its texture only if the three failures before it do not
    // block the queue.
    cache().GetPreview({"Test/Square", {32, 32}}, [&](const TexturePtr& t) { after = t; });
    UntilRendered();
    EXPECT_TRUE(HasLog("Preview template not found: Test/Missing"));
    EXPECT_TRUE(HasLog("Preview template failed to build: Test/Throwing (the sprite does not read)",
                       Platform::LogType::Error));
    EXPECT_EQ(calls, 0) << "nothing to show";
    ASSERT_TRUE(after) << "the renders after them still run";
    EXPECT_EQ(after->width(), 32);
}

TEST_F(PrefabPreviewCacheTest, ThePreviewElementShowsSpritesSnapshotsOrNothing) {
    auto* preview = Preview(80, 80, false);
    preview->ObjectID("gold_icon");
    EXPECT_EQ(preview->Texture(), nullptr) << "an inactive element only stores the id";
    EXPECT_EQ(preview->ObjectID(), "gold_icon");
    // Activation is what makes the element act on the stored id. Sprites go to `image` and
    // snapshots to `rawImage`, with the other one switched off.
    preview->gameObject()->SetActive(true);
    EXPECT_TRUE(preview->image->gameObject()->activeSelf());
    EXPECT_FALSE(preview->rawImage->gameObject()->activeSelf());
    ASSERT_NE(preview->Texture(), nullptr);

    preview->ObjectID("wide_piece");
    UntilRendered();
    EXPECT_FALSE(preview->image->gameObject()->activeSelf());
    EXPECT_TRUE(preview->rawImage->gameObject()->activeSelf());
    const int renders = cache().RenderCount();
    preview->ObjectID("wide_piece");  // the same id again: no refresh
    EXPECT_FALSE(cache().IsRendering());
    // Still one use: setting the same id again must not take a second handle, which would keep the
    // texture in use after the element lets go.
    EXPECT_EQ(cache().Cache().Find("Test/Wide")->UsageCount(), 1);

    ClearLog();
    // An unknown id must clear the element, not leave the previous picture standing.
    preview->ObjectID("nothing_here");
    EXPECT_TRUE(HasLog("Config entry not found nothing_here"));
    EXPECT_FALSE(preview->image->gameObject()->activeSelf());
    EXPECT_FALSE(preview->rawImage->gameObject()->activeSelf());
    EXPECT_EQ(preview->Texture(), nullptr);
    // The entry can still be found with no users because no time has passed since the return, so
    // the keep time is still running.
    EXPECT_EQ(cache().Cache().Find("Test/Wide")->UsageCount(), 0) << "the handle went back";
    EXPECT_EQ(cache().RenderCount(), renders);

    preview->gameObject()->SetActive(false);
    EXPECT_FALSE(preview->currentTextureHandle);
}

}  // namespace
