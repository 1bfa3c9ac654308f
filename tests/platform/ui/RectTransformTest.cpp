/*
 * Checks how anchors, pivot and size place a rectangle in its parent, how a canvas derives its
 * scale from the screen, and how UI components turn a plain object into a rectangle. Rectangles
 * are read relative to the pivot and positions relative to the parent, both directly after a
 * setter. Canvas scale is different: the tests call Canvas::UpdateRootCanvases() after changing
 * the screen or scaler and before reading it.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Ui;

class RectTransformTest : public TestSupport::EngineFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    auto* parentGo = GameObject::Create("Parent");
    auto* parent = parentGo->AddComponent<RectTransform>();
    parent->sizeDelta({1000, 2000});
    struct Case {
        float2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;        // local to the pivot
        float2 position;  // local position in the parent
    };
    // The parent spans -500 to 500 across and -1000 to 1000 up. Where the anchors meet, sizeDelta
    // is the size; where they are apart, it is added to the distance between them, so the third
    // row is 1000 - 20 = 980 wide. The position is the anchor point plus the anchored offset: the
    // second row gives -500 + 10 = -490 and -1000 + 20 = -980, and the fourth hangs its top edge
    // at 1000 - 10 = 990.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-490, -980}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-490, -980, 980, 1960}, {0, 0}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100}, {-500, -100, 1000, 100}, {0, 990}},
        {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30}, {-30, 0, 30, 30}, {495, -995}},
    };
    for (const Case& c : cases) {
        auto* rt = UiTest::MakeRect(parentGo->transform(), "Child", {0, 0}, {0, 0})->GetComponent<RectTransform>();
        rt->anchorMin(c.anchorMin);
        rt->anchorMax(c.anchorMax);
        rt->pivot(c.pivot);
        rt->sizeDelta(c.sizeDelta);
        rt->anchoredPosition(c.anchored);
        const Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
        EXPECT_EQ(float2(rt->localPosition()), c.position) << rt->localPosition().ToString();
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndParentsResizeChildren) {
    auto* parentGo = GameObject::Create("Parent");
    auto* parent = parentGo->AddComponent<RectTransform>();
    parent->sizeDelta({400, 400});
    auto* rt = UiTest::MakeRect(parentGo->transform(), "Child", {0, 0}, {50, 50})->GetComponent<RectTransform>();
    rt->anchorMin({1, 1});
    rt->anchorMax({1, 1});
    // The anchor is the top right corner of a 400 x 400 parent, 200 units from its centre each
    // way, and the anchored offset is still zero.
    EXPECT_EQ(float2(rt->localPosition()), (float2{200, 200}));
    // A tween that moves the transform moves the anchored position with it.
    rt->localPosition({150, 180, 0});
    // 150 - 200 = -50 and 180 - 200 = -20.
    EXPECT_EQ(rt->anchoredPosition(), (float2{-50, -20}));
    // The child stays anchored to the parent's corner when the parent grows.
    parent->sizeDelta({600, 400});
    // The corner moves out to x = 300 and the offset of -50 is kept, giving 250; the height did
    // not change, so y stays 180.
    EXPECT_EQ(float2(rt->localPosition()), (float2{250, 180}));
    // Offsets move edges, not the opposite edge.
    rt->offsetMax(rt->offsetMax() + float2{10, 0});
    // The right edge moves by 10 and the left one stays, so the width grows from 50 to 60 and the
    // centred pivot shifts by half of that, from -50 to -45.
    EXPECT_FLOAT_EQ(rt->rect().width, 60);
    EXPECT_EQ(rt->anchoredPosition(), (float2{-45, -20}));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
    EXPECT_FLOAT_EQ(rt->rect().height, 80);
}

TEST_F(RectTransformTest, CanvasScaleMatchesWidthHeightOrBoth) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // Against the 1080 x 1920 reference, a 540 x 1920 screen has a width ratio of 0.5 and a height
    // ratio of 1. Match 0 takes the first and match 1 the second; 0.5 averages their logarithms,
    // -1 and 0 in base 2, so the scale is 2^-0.5.
    const Case cases[] = {
        {1080, 1920, 0, 1}, {540, 960, 0, 0.5f}, {540, 1920, 0, 0.5f}, {540, 1920, 1, 1},
        {540, 1920, 0.5f, 0.70710678f},  // halfway in log space
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Canvas* canvas = UiTest::MakeCanvas();
        canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight(c.match);
        Canvas::UpdateRootCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        const Rect r = canvas->rectTransform()->rect();
        // The rectangle is in canvas units, so multiplying by the scale must give the screen's
        // pixels again: 1080 units * 0.5 = 540.
        EXPECT_NEAR(r.width * c.scale, float(c.w), 1e-2f);
        EXPECT_NEAR(r.height * c.scale, float(c.h), 1e-2f);
        // Its corners are the screen's corners.
        float3 corners[4];
        canvas->rectTransform()->GetWorldCorners(corners);
        EXPECT_EQ(corners[0], (float3{0, 0, 0}));
        EXPECT_EQ(corners[2], (float3{float(c.w), float(c.h), 0}));
        Object::DestroyImmediate(canvas->gameObject());
    }
}

// One scaler asked again after each change answers for the new inputs, not its last answer.
TEST_F(RectTransformTest, OneCanvasScaleFollowsEachChangeOfScreenAndScaler) {
    Screen::SetSize(1080, 1920);
    Canvas* canvas = UiTest::MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    Canvas::UpdateRootCanvases();
    ASSERT_NEAR(canvas->scaleFactor(), 1, 1e-6f);
    // The steps add up, so their order matters. Halving the width gives 0.5, matching height gives
    // 1920 / 1920 = 1, and a reference height of 960 gives 1920 / 960 = 2. Constant size uses the
    // set factor of 3 whatever the screen is; going back yields 2 again because match and
    // reference were kept.
    const struct {
        const char* what;
        std::function<void()> change;
        float scale;
    } steps[] = {
        {"screen", [] { Screen::SetSize(540, 1920); }, 0.5f},
        {"match", [&] { scaler->matchWidthOrHeight(1); }, 1},
        {"reference", [&] { scaler->referenceResolution({1080, 960}); }, 2},
        {"constant size", [&] {
             scaler->uiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
             scaler->scaleFactor(3);
         }, 3},
        {"back to the screen", [&] { scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize); }, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        Canvas::UpdateRootCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-5f);
    }
}

TEST_F(RectTransformTest, UiComponentsMakeTheirObjectARectangleInPlace) {
    auto* parent = GameObject::Create("Panel")->AddComponent<RectTransform>();
    parent->sizeDelta({200, 200});
    auto* go = GameObject::Create("Plain", parent);
    go->transform()->localPosition({30, 40, 0});
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    EXPECT_TRUE(dynamic_cast<RectTransform*>(canvasGo->transform()));
    go->AddComponent<Image>();
    // The transform is fetched again after Image is added, since the object's transform has to be
    // a RectTransform from then on.
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    ASSERT_TRUE(rt);
    // The anchored position equals the old local position because the new rectangle is anchored at
    // the parent's centre, which is also the parent's pivot.
    EXPECT_EQ(rt->anchoredPosition(), (float2{30, 40}));
    EXPECT_EQ(rt->parent(), parent);
}
