/*
 * Checks that Highlight gives an object its own sorted Canvas, plus a GraphicRaycaster when its
 * argument is true, and that RemoveHighlight takes both away. The component's canvas and raycaster
 * fields have to follow what is really on the object.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/UIHighlighter.h"

namespace {

using Platform::Ui::Canvas;
using Platform::Ui::GraphicRaycaster;

class UIHighlighterTest : public TestSupport::EngineFixture {};

TEST_F(UIHighlighterTest, HighlightAddsSortingCanvasAndOptionalRaycaster) {
    auto* h = Spawn<UIHighlighter>("PlayButton");
    h->Highlight(true);
    auto* canvas = h->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(h->canvas, canvas);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingLayerName(), "UI");
    EXPECT_EQ(canvas->sortingOrder(), 100);
    EXPECT_EQ(canvas->additionalShaderChannels(), 25);
    EXPECT_NE(h->GetComponent<GraphicRaycaster>(), nullptr);

    // False drops only the raycaster; the pointer comparison shows that the first canvas is kept.
    h->Highlight(false);
    EXPECT_EQ(h->GetComponent<Canvas>(), canvas);
    EXPECT_EQ(h->GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(h->raycaster, nullptr);

    // Repeated calls must not stack components.
    h->Highlight(true);
    h->Highlight(true);
    EXPECT_EQ(h->gameObject()->GetComponents<Canvas>().size(), 1u);
    EXPECT_EQ(h->gameObject()->GetComponents<GraphicRaycaster>().size(), 1u);
}

TEST_F(UIHighlighterTest, RemoveHighlightTakesBothAwayAtOnce) {
    auto* h = Spawn<UIHighlighter>("PlayButton");
    h->RemoveHighlight();  // nothing to remove
    h->Highlight(true);
    h->RemoveHighlight();
    // Looked up with no frame in between, so a removal put off to the end of the frame would fail
    // here.
    EXPECT_EQ(h->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(h->GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(h->canvas, nullptr);
}

}  // namespace
