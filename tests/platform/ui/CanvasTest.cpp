/*
 * Checks the placements a canvas gathers for drawing and the typed component look-ups, without
 * reading any pixels. The first test builds nested groups, masks and canvases, takes the batches
 * from Canvas::CollectBatches, and compares each graphic's entry with what CanvasGroup, RectMask2D
 * and the graphic itself report. The second puts several UI components on one object and asks for
 * them by base and by derived type.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using namespace Platform::Ui;

namespace {

class CanvasTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Half the 1080 x 1920 layout size, so the root scale is 0.5 and a scale left out
        // somewhere is not hidden by being 1.
        Screen::SetSize(540, 960);
    }
    // Adds an image to the rectangle, so each node yields one graphic and counts towards the total
    // checked at the end.
    static GameObject* Node(Transform* parent, const std::string& name, float2 at, float2 size) {
        auto* go = UiTest::MakeRect(parent, name, at, size);
        go->AddComponent<Image>();
        return go;
    }
};

// Stricter than ==, which treats 0 and -0 as equal.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The draw collects each graphic's masks, groups and canvases on its way down the tree: they must
// be, bit for bit, what a walk up from the graphic finds.
TEST_F(CanvasTest, PlacementsEqualWhatAWalkUpFromEachGraphicFinds) {
    Canvas* root = UiTest::MakeCanvas();
    GameObject* a = Node(root->transform(), "A", {10, 20}, {900, 1500});
    a->AddComponent<CanvasGroup>()->alpha(0.7f);
    a->AddComponent<RectMask2D>();
    GameObject* b = Node(a->transform(), "B", {33.3f, -17.1f}, {500.5f, 700.25f});
    // Two groups on one object both apply: 0.33 and the clamped 1 leave B's own factor at 0.33.
    b->AddComponent<CanvasGroup>()->alpha(0.33f);
    b->AddComponent<CanvasGroup>()->alpha(1.5f);  // clamped
    b->AddComponent<RectMask2D>();
    GameObject* c = Node(b->transform(), "C", {-300, 0}, {400, 400});
    c->AddComponent<CanvasGroup>()->alpha(0.9f);
    c->AddComponent<RectMask2D>()->enabled(false);
    GameObject* d = Node(c->transform(), "D", {0, 0}, {100, 100});
    d->AddComponent<CanvasGroup>()->alpha(0.11f);
    // A disabled group must be passed over; if it counted, its 0 would make D fully transparent.
    auto* off = d->AddComponent<CanvasGroup>();
    off->alpha(0.f);
    off->enabled(false);
    // Stops the groups above it.
    GameObject* e = Node(b->transform(), "E", {100, 100}, {300, 300});
    auto* stop = e->AddComponent<CanvasGroup>();
    stop->alpha(0.45f);
    // E keeps its own 0.45, untouched by A's 0.7 and B's 0.33, and F below it, having no group,
    // gets the same 0.45.
    stop->ignoreParentGroups(true);
    Node(e->transform(), "F", {1, 1}, {2, 2});
    // A nested canvas inline, and one sorted on its own, with texts rasterised at the root scale.
    GameObject* inlineCanvas = Node(b->transform(), "Inline", {0, 0}, {200, 200});
    // Does not override sorting, yet its graphics must still name this canvas, not the root, as
    // their own.
    inlineCanvas->AddComponent<Canvas>();
    UiTest::MakeRect(inlineCanvas->transform(), "Label", {0, 0}, {200, 80})->AddComponent<Text>()->text("x");
    GameObject* sorted = Node(c->transform(), "Sorted", {5, 5}, {50, 50});
    auto* own = sorted->AddComponent<Canvas>();
    own->overrideSorting(true);
    own->sortingOrder(3);
    sorted->AddComponent<CanvasGroup>()->alpha(0.5f);
    Node(sorted->transform(), "G", {0, 0}, {10, 10});
    UiTest::MakeRect(sorted->transform(), "Label", {0, 0}, {40, 20})->AddComponent<Text>()->text("y");
    // A second root canvas.
    Canvas* second = UiTest::MakeCanvas("Second", -1);
    Node(second->transform(), "H", {0, 0}, {10, 10})->AddComponent<RectMask2D>();

    int checked = 0;
    for (const Canvas::Batch& batch : Canvas::CollectBatches()) {
        // Fatal, because the loop indexes both lists with the same i.
        ASSERT_EQ(batch.graphics.size(), batch.placements.size());
        for (std::size_t i = 0; i < batch.graphics.size(); ++i) {
            const Graphic* g = batch.graphics[i];
            const Canvas::Placement& at = batch.placements[i];
            const std::string name = g->gameObject()->name();
            // Float products can differ in the last bit with the order of the factors, so the walk
            // down must multiply in an order that gives the same result as the walk up.
            EXPECT_TRUE(SameBits(at.alpha, CanvasGroup::EffectiveAlpha(g->gameObject()))) << name;
            const auto clip = RectMask2D::ClipFor(g->gameObject());
            // Fatal on a mismatch, so that the clip in the placement is there when it is
            // dereferenced below.
            ASSERT_EQ(at.clip.has_value(), clip.has_value()) << name;
            if (clip) {
                EXPECT_EQ(std::memcmp(&*at.clip, &*clip, sizeof(Rect)), 0) << name;
            }
            EXPECT_EQ(at.canvas, g->canvas()) << name;
            EXPECT_EQ(at.root, g->canvas()->rootCanvas()) << name;
            ++checked;
        }
    }
    // Ten nodes (A to H, Inline and Sorted) plus two labels. The total catches a graphic that was
    // dropped or collected twice, which the loop alone would miss.
    EXPECT_EQ(checked, 12);
}

}  // namespace

namespace {
// Adds nothing, so it can be found as a Canvas only through what the base constructor sets.
class OwnCanvas : public Canvas {};
}  // namespace

// Look-ups test the kind bits the UI classes' constructors set: a class derived from one is found
// as it, and a look-up of a derived class is not fooled by its siblings' shared base bit.
TEST_F(CanvasTest, KindBitsFindEveryDerivedClassAndNoSibling) {
    Canvas* root = UiTest::MakeCanvas();
    GameObject* go = UiTest::MakeRect(root->transform(), "Both", {0, 0}, {10, 10});
    auto* text = go->AddComponent<Text>();
    auto* image = go->AddComponent<Image>();
    // Both components are graphics; the one added first is returned.
    EXPECT_EQ(go->GetComponent<Graphic>(), text);
    EXPECT_EQ(go->GetComponent<Image>(), image);
    EXPECT_EQ(go->GetComponent<Text>(), text);
    EXPECT_EQ(go->GetComponents<Graphic>(), (std::vector<Graphic*>{text, image}));
    // The canvas on the parent does not count: this look-up stays on the object itself.
    EXPECT_EQ(go->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(go->GetComponent<CanvasScaler>(), nullptr);
    EXPECT_NE(root->GetComponent<CanvasScaler>(), nullptr);
    EXPECT_NE(ComponentAs<RectTransform>(go->transform()), nullptr);
    EXPECT_EQ(ComponentAs<Behaviour>(go->transform()), nullptr);
    EXPECT_EQ(ComponentAs<const Behaviour>(static_cast<const Component*>(image)), image);

    auto* own = go->AddComponent<OwnCanvas>();
    EXPECT_EQ(go->GetComponent<Canvas>(), own);
    // The search upwards begins at the object itself, so its own canvas wins over the root's.
    EXPECT_EQ(go->GetComponentInParent<Canvas>(), own);
    Object::DestroyImmediate(text);
    EXPECT_EQ(go->GetComponent<Graphic>(), image) << "a destroyed component is skipped";
}
