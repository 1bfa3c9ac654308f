#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Ui;

// Screen at the reference size: canvas units are pixels, the canvas centre is (540, 960).
class LayoutTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = UiTest::MakeCanvas();
    }
    RectTransform* Rect_(Transform* parent, const std::string& name, float2 size) {
        return UiTest::MakeRect(parent, name, {0, 0}, size)->GetComponent<RectTransform>();
    }
    static float2 TopLeft(const RectTransform* rt) {
        float3 c[4];
        rt->GetWorldCorners(c);
        return {c[1].x, c[1].y};
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndTheFitterSizesTheContent) {
    RectTransform* list = Rect_(canvas->transform(), "List", {500, 100});
    list->pivot({0.5f, 1});  // grows downward from its top edge at the canvas centre
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childAlignment = Render::TextAnchor::UpperCenter;
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = Rect_(list, "A", {100, 50});
    RectTransform* hidden = Rect_(list, "Hidden", {100, 999});
    hidden->gameObject()->SetActive(false);
    RectTransform* b = Rect_(list, "B", {200, 80});
    b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;  // ignored: size not controlled
    RectTransform* skip = Rect_(list, "Skip", {10, 10});
    skip->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;

    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 20 + 50 + 5 + 80 + 20);
    EXPECT_EQ(TopLeft(a), (float2{540 - 50, 960 - 20}));
    EXPECT_EQ(TopLeft(b), (float2{540 - 100, 960 - 20 - 50 - 5}));

    // Controlled heights take the preferred size, and forced widths fill the group.
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(b->rect().height, 30);
    EXPECT_FLOAT_EQ(b->rect().width, 480);
    EXPECT_FLOAT_EQ(list->rect().height, 20 + 50 + 5 + 30 + 20);
}

TEST_F(LayoutTest, ScrollViewClampsTheContentAndMasksItsChildren) {
    // A 400 x 300 viewport at the centre; content 400 x 1000 hanging from its top.
    RectTransform* view = Rect_(canvas->transform(), "View", {400, 300});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect_(view, "Content", {400, 1000});
    content->anchorMin({0, 1});
    content->anchorMax({1, 1});
    content->pivot({0.5f, 1});
    content->sizeDelta({0, 1000});
    scroll->content = content;
    // The item's centre is 500 - 150 = 350 units below the content's top: 50 units under the
    // viewport's bottom edge (screen y 810).
    auto* item = Rect_(content, "Far item", {400, 100});
    item->anchoredPosition({0, 150});
    item->gameObject()->AddComponent<Image>();
    auto topName = [](float2 p) {
        auto hits = EventSystem::RaycastAll(p);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    // Inside the item but outside the viewport: the mask hides it from hits.
    EXPECT_EQ(topName({540, 760}), "");
    EXPECT_EQ(topName({540, 900}), "View");
    // Dragging up by 200 pixels brings it into view.
    EventSystem::PointerDown(0, {540, 960});
    EventSystem::PointerMove(0, {540, 1100});
    EventSystem::PointerMove(0, {540, 1160});
    EventSystem::PointerUp(0, {540, 1160});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200);
    EXPECT_EQ(topName({540, 960}), "Far item");
    // Further than the 700 units the content is longer than the view it does not go.
    EventSystem::PointerDown(0, {540, 900});
    EventSystem::PointerMove(0, {540, 1900});
    EventSystem::PointerUp(0, {540, 1900});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.f, 1e-4f);
    // Dragging down past the top stops at the top.
    EventSystem::PointerDown(0, {540, 960});
    EventSystem::PointerMove(0, {540, 100});
    EventSystem::PointerUp(0, {540, 100});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.f);
    scroll->normalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 350);
    // The wheel scrolls by its sensitivity.
    EventSystem::Scroll({540, 960}, {0, 1});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 310);
}

TEST_F(LayoutTest, MaskClipsDrawing) {
    ASSERT_TRUE(Render::Renderer::Initialize());
    RectTransform* view = Rect_(canvas->transform(), "View", {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* big = Rect_(view, "Big", {600, 600});
    big->gameObject()->AddComponent<Image>()->color(Color{1, 0, 0, 1});
    StepFrames(1);
    const auto img = Render::Renderer::ReadPixels();
    EXPECT_EQ(img.At(540, 960).r, 255);
    EXPECT_EQ(img.At(630, 960).r, 255);
    EXPECT_EQ(img.At(650, 960).r, 0);  // inside the image, outside the mask
    EXPECT_EQ(img.At(540, 1070).r, 0);
    Render::Renderer::Shutdown();
}

// Groups and fitters are laid out only while they, their objects and their root canvas are live.
TEST_F(LayoutTest, OnlyGroupsUnderADrawnCanvasAreLaidOut) {
    Canvas* other = UiTest::MakeCanvas("Other");
    RectTransform* list = Rect_(other->transform(), "List", {500, 100});
    list->pivot({0.5f, 1});
    list->gameObject()->AddComponent<VerticalLayoutGroup>();
    auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Rect_(list, "A", {100, 50});

    other->enabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 100) << "under a disabled canvas";
    other->enabled(true);
    fitter->enabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 100) << "a disabled fitter";
    fitter->enabled(true);
    list->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 100) << "an inactive object";
    list->gameObject()->SetActive(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 50);
    // Moved under a nested canvas of the first one: laid out with it, and not once it is off.
    list->SetParent(UiTest::MakeRect(canvas->transform(), "Nested", {0, 0}, {10, 10})->transform(), false);
    list->parent()->gameObject()->AddComponent<Canvas>();
    Rect_(list, "B", {100, 30});
    canvas->enabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 50);
    canvas->enabled(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->rect().height, 80);
}
