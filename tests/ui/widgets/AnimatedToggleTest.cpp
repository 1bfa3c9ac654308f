/*
 * Builds a switch from engine objects and checks where its knob ends up, that the background
 * colour follows the value, and that listeners hear clicks but not SetValue calls. Make wires the
 * parts together and subscribes to the change event. The tests then drive the toggle through
 * SetValue or the button and step frames wherever the knob has to slide. KnobX reads the position
 * to compare with the two ends, 5 for off and 65 for on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/AnimatedToggle.h"

namespace {

using Platform::GameObject;
using Platform::Ui::RectTransform;

class AnimatedToggleTest : public TestSupport::EngineFixture {
protected:
    // A 120-wide track with a 50-wide knob: on is at 120 - 50 - 5 = 65.
    AnimatedToggle* Make(bool active = true) {
        auto* root = GameObject::Create("Canvas");
        root->AddComponent<Platform::Ui::Canvas>();
        auto* go = GameObject::Create("Switch", root->transform());
        go->AddComponent<RectTransform>();
        // Set before the components are added, so with active false the toggle is put together on
        // an object that is already inactive.
        go->SetActive(active);
        auto* bg = go->AddComponent<Platform::Ui::Image>();
        bg->rectTransform()->sizeDelta({120, 60});
        go->AddComponent<Platform::Ui::Button>();
        auto* knobObject = GameObject::Create("Knob", go->transform());
        knobObject->AddComponent<RectTransform>();
        auto* knob = knobObject->AddComponent<Platform::Ui::Image>();
        // Anchors and pivot all sit on the left edge, so anchoredPosition().x is the gap between
        // the left edges of track and knob. The end positions 5 and 65 hold only with this layout.
        knob->rectTransform()->anchorMin({0, 0.5f});
        knob->rectTransform()->anchorMax({0, 0.5f});
        knob->rectTransform()->pivot({0, 0.5f});
        knob->rectTransform()->sizeDelta({50, 50});
        knob->rectTransform()->anchoredPosition({5, 0});
        auto* t = go->AddComponent<AnimatedToggle>();
        t->backgroundImage = bg;
        t->toggleImage = knob->rectTransform();
        t->animationSpeed = 120;  // 2 units a frame at 60 fps
        t->OnChange().AddListener([this](bool v) { changes.push_back(v); });
        return t;
    }
    float KnobX(AnimatedToggle* t) { return t->toggleImage->anchoredPosition().x; }
    std::vector<bool> changes;
};

TEST_F(AnimatedToggleTest, SetValueOnInactiveToggleJumpsWithoutEvent) {
    auto* t = Make(false);
    t->SetValue(true);
    EXPECT_FLOAT_EQ(KnobX(t), 65);
    EXPECT_EQ(t->backgroundImage->color(), t->onColor);
    EXPECT_FALSE(t->cr);
    t->SetValue(false);
    EXPECT_FLOAT_EQ(KnobX(t), 5);
    EXPECT_EQ(t->backgroundImage->color(), t->offColor);
    EXPECT_TRUE(changes.empty());
}

TEST_F(AnimatedToggleTest, ClickFlipsAnimatesAndRaisesNewValue) {
    auto* t = Make();
    t->button->Press();
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(t->backgroundImage->color(), t->onColor);  // colour switches at once
    // The way is 60 units at 2 a frame, about 30 frames: after 1 and 11 frames the knob is between
    // the ends, after 51 it has arrived.
    StepFrames(1);
    const float first = KnobX(t);
    EXPECT_GT(first, 5);
    EXPECT_LT(first, 65);
    StepFrames(10);
    EXPECT_GT(KnobX(t), first);
    EXPECT_LT(KnobX(t), 65);
    StepFrames(40);
    EXPECT_FLOAT_EQ(KnobX(t), 65);  // lands exactly, never past
    EXPECT_FALSE(t->cr.IsRunning());
    t->button->Press();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(AnimatedToggleTest, StepLargerThanRemainingLandsExactly) {
    auto* t = Make();
    // About 1667 units a frame against 60 to go, so the step must be cut to what remains.
    t->animationSpeed = 100000;
    t->SetValue(true);
    StepFrames(1);
    EXPECT_FLOAT_EQ(KnobX(t), 65);
    EXPECT_FALSE(t->cr.IsRunning());
    EXPECT_TRUE(changes.empty());
}

TEST_F(AnimatedToggleTest, NewValueStopsRunningAnimationAndHeadsBack) {
    auto* t = Make();
    t->SetValue(true);
    // Covers about 10 of the 60 units, so the next SetValue arrives in mid-slide.
    StepFrames(5);
    const float mid = KnobX(t);
    t->SetValue(false);
    EXPECT_EQ(t->backgroundImage->color(), t->offColor);
    StepFrames(1);
    EXPECT_LT(KnobX(t), mid);
    StepFrames(60);
    EXPECT_FLOAT_EQ(KnobX(t), 5);
}

}  // namespace
