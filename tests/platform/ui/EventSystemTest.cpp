#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Ui;

namespace {

std::vector<std::string> g_events;

class Recorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { g_events.push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { g_events.push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { g_events.push_back(name() + ":click"); }
};

}  // namespace

// The screen is the reference size, so canvas units are pixels and the canvas centre is
// (540, 960).
class EventSystemTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        g_events.clear();
    }

    GameObject* Box(Canvas* canvas, const std::string& name, float2 pos = {0, 0}, float2 size = {400, 400}) {
        return Box(canvas->transform(), name, pos, size);
    }
    GameObject* Box(Transform* parent, const std::string& name, float2 pos = {0, 0}, float2 size = {400, 400}) {
        auto* go = UiTest::MakeRect(parent, name, pos, size);
        go->AddComponent<Image>();
        return go;
    }
    static std::string TopName(float2 p) {
        auto hits = EventSystem::RaycastAll(p);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    static std::vector<std::string> Names(float2 p) {
        std::vector<std::string> out;
        for (const auto& h : EventSystem::RaycastAll(p)) out.push_back(h.gameObject->name());
        return out;
    }
    static void Tap(float2 p) {
        EventSystem::PointerDown(0, p);
        EventSystem::PointerUp(0, p);
    }
    const float2 centre{540, 960};
};

TEST_F(EventSystemTest, HitsAreTopmostFirstAcrossCanvasesAndSiblings) {
    Canvas* high = UiTest::MakeCanvas("High", 10);
    Canvas* low = UiTest::MakeCanvas("Low", 0);
    Box(low, "LowA");
    Box(low, "LowB");  // later sibling draws over LowA
    Box(high, "HighA", {100, 0});
    EXPECT_EQ(Names(centre), (std::vector<std::string>{"HighA", "LowB", "LowA"}));
    // Outside the high canvas's box only the low ones are hit.
    EXPECT_EQ(TopName(centre - float2{150, 0}), "LowB");
    EXPECT_EQ(TopName({5, 5}), "");

    // A nested canvas that overrides sorting rises above its own root; with its own raycaster.
    auto* nestedGo = Box(low, "Nested", {0, 0}, {100, 100});
    auto* nested = nestedGo->AddComponent<Canvas>();
    nested->overrideSorting(true);
    nested->sortingOrder(20);
    // Not yet hit: its graphics need a raycaster of their own.
    EXPECT_EQ(Names(centre), (std::vector<std::string>{"HighA", "LowB", "LowA"}));
    nestedGo->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(TopName(centre), "Nested");
    nested->sortingOrder(5);
    EXPECT_EQ(TopName(centre), "HighA");
    // A later sorting layer is above every order of the earlier ones.
    nested->sortingLayerName("UI");
    EXPECT_EQ(TopName(centre), "Nested");
}

TEST_F(EventSystemTest, WhatDoesNotTakeRaycasts) {
    Canvas* canvas = UiTest::MakeCanvas();
    Box(canvas, "Under");
    auto* target = Box(canvas, "NotTarget");
    target->GetComponent<Image>()->raycastTarget(false);
    auto* hidden = Box(canvas, "Inactive");
    hidden->SetActive(false);
    auto* disabled = Box(canvas, "Disabled");
    disabled->GetComponent<Image>()->enabled(false);
    auto* passGroup = Box(canvas, "GroupPass");
    passGroup->AddComponent<CanvasGroup>()->blocksRaycasts(false);
    // A child of a non-blocking group passes through too...
    Box(passGroup->transform(), "GroupPassChild");
    EXPECT_EQ(Names(centre), (std::vector<std::string>{"Under"}));
    // ...unless its own group ignores the parent groups.
    auto* child = Box(passGroup->transform(), "IgnoresParent");
    child->AddComponent<CanvasGroup>()->ignoreParentGroups(true);
    EXPECT_EQ(TopName(centre), "IgnoresParent");
    // No raycaster on the canvas: nothing is hit at all.
    canvas->GetComponent<GraphicRaycaster>()->enabled(false);
    EXPECT_FALSE(EventSystem::IsPointOverUI(centre));
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameHandler) {
    Canvas* canvas = UiTest::MakeCanvas();
    auto* a = Box(canvas, "A", {-300, 0}, {200, 200});
    a->AddComponent<Recorder>();
    auto* b = Box(canvas, "B", {300, 0}, {200, 200});
    b->AddComponent<Recorder>();
    // A label inside A: the events go up to A.
    auto* label = UiTest::MakeRect(a->transform(), "Label", {0, 0}, {100, 50});
    label->AddComponent<Text>()->text("A");
    const float2 pa = centre + float2{-300, 0}, pb = centre + float2{300, 0};

    Tap(pa);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
    g_events.clear();
    // Released over another object: the pressed one gets the up, nobody the click.
    EventSystem::PointerDown(0, pa);
    EventSystem::PointerUp(0, pb);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:down", "A:up"}));
    g_events.clear();
    // An up without a down, and a press on nothing, do nothing.
    EventSystem::PointerUp(3, pa);
    Tap({5, 5});
    EXPECT_TRUE(g_events.empty());
}

TEST_F(EventSystemTest, ButtonsFollowInteractableAndCanvasGroups) {
    Canvas* canvas = UiTest::MakeCanvas();
    auto* go = Box(canvas, "Play");
    auto* button = go->AddComponent<Button>();
    std::vector<std::string> clicks;
    button->onClick().AddPersistentListener("OnPlay", [&] { clicks.push_back("OnPlay"); });
    button->onClick().AddListener([&] { clicks.push_back("code"); });
    EXPECT_EQ(button->onClick().GetPersistentEventCount(), 1);
    EXPECT_EQ(button->onClick().GetPersistentMethodName(0), "OnPlay");
    EXPECT_EQ(button->onClick().GetPersistentMethodName(1), "");

    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnPlay", "code"}));
    clicks.clear();

    button->interactable(false);
    Tap(centre);
    button->interactable(true);
    // A group that is not interactable still blocks the press but turns the button off; the
    // button under it is not reached either.
    auto* under = Box(canvas, "Cover");
    under->transform()->SetSiblingIndex(0);
    auto* group = go->AddComponent<CanvasGroup>();
    group->interactable(false);
    Tap(centre);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(TopName(centre), "Play");
    group->interactable(true);
    Tap(centre);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, PointerOverUiFollowsThePointer) {
    Canvas* canvas = UiTest::MakeCanvas();
    Box(canvas, "Panel");
    EventSystem::PointerDown(1, centre);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EventSystem::PointerMove(1, {5, 5});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
}

TEST_F(EventSystemTest, SliderFollowsTheDragAndInputFieldTakesText) {
    Canvas* canvas = UiTest::MakeCanvas();
    auto* sgo = Box(canvas, "Slider", {0, 400}, {1000, 100});
    auto* slider = sgo->AddComponent<Slider>();
    auto* fill = UiTest::MakeRect(sgo->transform(), "Fill", {0, 0}, {0, 0})->GetComponent<RectTransform>();
    fill->Stretch();
    slider->fillRect(fill);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    EventSystem::PointerDown(0, {290, 1360});  // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    EventSystem::PointerMove(0, {1040, 1360});
    EventSystem::PointerUp(0, {1040, 1360});
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.f);
    EXPECT_EQ(values.size(), 2u);
    slider->wholeNumbers(true);
    slider->maxValue(10);
    slider->value(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    slider->value(-2);
    EXPECT_FLOAT_EQ(slider->value(), 0.f);

    auto* fgo = Box(canvas, "Field", {0, -400}, {600, 100});
    auto* field = fgo->AddComponent<InputField>();
    field->characterLimit(4);
    std::string ended;
    field->onEndEdit().AddListener([&](const std::string& t) { ended = t; });
    field->AppendText("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap(centre + float2{0, -400});
    ASSERT_TRUE(field->isFocused());
    field->AppendText("héllo");
    EXPECT_EQ(field->text(), "héll");  // the limit counts characters
    field->Backspace();
    EXPECT_EQ(field->text(), "hél");
    Tap({5, 5});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "hél");
}

namespace {
// Lets touches through a hole: a hit inside `hole` does not count.
class HoleFilter : public Behaviour, public ICanvasRaycastFilter {
public:
    Rect hole;
    bool IsRaycastLocationValid(float2 p, const Camera*) const override {
        return !(p.x >= hole.x && p.x <= hole.x + hole.width && p.y >= hole.y && p.y <= hole.y + hole.height);
    }
};
}  // namespace

TEST_F(EventSystemTest, RaycastFiltersOnTheObjectOrAboveDropHitsUntilASortingCanvas) {
    Canvas* canvas = UiTest::MakeCanvas();
    GameObject* below = Box(canvas, "Below", {0, 0}, {1000, 1000});
    GameObject* parent = UiTest::MakeRect(canvas->transform(), "Mask", {0, 0}, {1000, 1000});
    GameObject* dark = Box(parent->transform(), "Dark", {0, 0}, {1000, 1000});
    auto* filter = parent->AddComponent<HoleFilter>();
    filter->hole = Rect{440, 860, 200, 200};  // around the centre
    (void)below;

    EXPECT_EQ(TopName({540, 960}), "Below") << "the hole lets the touch reach what lies under the mask";
    EXPECT_EQ(TopName({200, 960}), "Dark");
    filter->enabled(false);
    EXPECT_EQ(TopName({540, 960}), "Dark") << "a disabled filter is not asked";
    filter->enabled(true);

    // A graphic with its own sorting canvas under the mask is not covered by filters above it.
    dark->AddComponent<Canvas>()->overrideSorting(true);
    dark->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(TopName({540, 960}), "Dark");
}

// IsPointOverUI stops at the first hit and RaycastAll tests each graphic's rectangle before the
// walks up the tree; over a scene with every reason to drop a hit, both must still agree with
// each other and with the hits a graphic at each point gives.
TEST_F(EventSystemTest, PointOverUiAgreesWithTheFullRaycastEverywhere) {
    Canvas* low = UiTest::MakeCanvas("Low", 0);
    Canvas* high = UiTest::MakeCanvas("High", 5);
    Canvas* deaf = UiTest::MakeCanvas("Deaf", 9);
    deaf->GetComponent<GraphicRaycaster>()->enabled(false);
    Box(deaf, "Unheard", {-300, -800}, {300, 300});

    GameObject* masked = Box(low, "Masked", {-300, -500}, {300, 300});
    masked->AddComponent<RectMask2D>();
    Box(masked->transform(), "Overhang", {150, 150}, {300, 300});  // three quarters outside the mask
    GameObject* blocked = UiTest::MakeRect(low->transform(), "Blocked", {300, -500}, {300, 300});
    blocked->AddComponent<CanvasGroup>()->blocksRaycasts(false);
    Box(blocked->transform(), "UnderGroup", {0, 0}, {300, 300});
    Box(low, "NoTarget", {300, 0}, {300, 300})->GetComponent<Image>()->raycastTarget(false);
    Box(low, "Off", {-300, 0}, {300, 300})->GetComponent<Image>()->enabled(false);
    GameObject* holed = Box(high, "Holed", {0, 500}, {500, 500});
    holed->AddComponent<HoleFilter>()->hole = Rect{490, 1410, 100, 100};
    Box(high, "Turned", {0, -800}, {400, 100})->transform()->localEulerAngles({0, 0, 30});

    int over = 0;
    for (float y = 0; y <= 1920; y += 20)
        for (float x = 0; x <= 1080; x += 20) {
            const float2 p{x, y};
            const bool hit = !EventSystem::RaycastAll(p).empty();
            ASSERT_EQ(EventSystem::IsPointOverUI(p), hit) << "at " << x << ", " << y;
            over += hit;
        }
    EXPECT_GT(over, 500);
    using Hits = std::vector<std::string>;
    EXPECT_EQ(Names({300, 500}), (Hits{"Overhang", "Masked"}));
    EXPECT_EQ(Names({450, 700}), Hits{}) << "outside the mask";
    EXPECT_EQ(Names({840, 460}), Hits{}) << "under a group that does not block raycasts";
    EXPECT_EQ(Names({840, 960}), Hits{}) << "not a raycast target";
    EXPECT_EQ(Names({240, 960}), Hits{}) << "disabled";
    EXPECT_EQ(Names({240, 160}), Hits{}) << "on a canvas without an enabled raycaster";
    EXPECT_EQ(Names({540, 1460}), Hits{}) << "through the filter's hole";
    EXPECT_EQ(Names({540, 1300}), (Hits{"Holed"}));
    EXPECT_EQ(Names({540, 160}), (Hits{"Turned"}));
    EXPECT_EQ(Names({720, 200}), Hits{}) << "beside the turned box, inside its unturned rectangle";
}
