/*
 * Checks the press animation of a button and the sound and event it reports on release. The
 * fixture replaces the global feedback hooks with lambdas that read and fill a FeedbackLog, so a
 * test sets the conditions in the log first, calls Down and Up, then looks at the scale or the
 * recorded entries. The table at the end covers which releases make a sound and which also send an
 * event, and under what name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Selectable.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/ButtonFeedback.h"
#include "ui/widgets/UIButton.h"

namespace {

// Both the input and the output of the hooks: ready and session are what the button is told,
// sounds and events collect what it reports, in order.
struct FeedbackLog {
    bool ready = true;
    int session = 1;
    std::vector<std::string> sounds;
    std::vector<std::string> events;
};

class UIButtonTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The hooks go in by position: ready check, sound, session, event. They capture this, so
        // TearDown has to clear them before the fixture is gone.
        ButtonFeedback::SetHooks({[this] { return log.ready; },
                                  [this](const std::string& p) { log.sounds.push_back(p); },
                                  [this] { return log.session; },
                                  [this](const std::string& e) { log.events.push_back(e); }});
    }
    void TearDown() override {
        ButtonFeedback::ClearHooks();
        EngineFixture::TearDown();
    }
    float ScaleX(UIButton* b) { return b->transform()->localScale().x; }
    void Down(UIButton* b) { b->OnPointerDown(data); }
    void Up(UIButton* b) { b->OnPointerUp(data); }

    FeedbackLog log;
    Platform::Ui::PointerEventData data;
};

TEST_F(UIButtonTest, PressShrinksAndReleaseSpringsBackToOne) {
    auto* b = Spawn<UIButton>("PlayButton");
    EXPECT_EQ(b->target, b->gameObject());
    Down(b);
    // Long enough for the shrink to finish, so the scale has reached 0.9 and the coroutine has
    // ended before the release.
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(ScaleX(b), 0.9f);
    EXPECT_FALSE(b->currentCoroutine.IsRunning());
    Up(b);
    StepFrames(1);
    EXPECT_NE(ScaleX(b), 0.9f);  // moving
    StepSeconds(0.9f);
    EXPECT_EQ(b->transform()->localScale(), Platform::float3(1, 1, 1));
}

TEST_F(UIButtonTest, QuickReleaseSpringsFromDownScaleNotFromReachedScale) {
    auto* b = Spawn<UIButton>("PlayButton");
    Down(b);
    StepFrames(1);
    // One frame is too short for the shrink to get to 0.9, so the release interrupts it and the
    // scale jumps down to 0.9 inside Up.
    const float reached = ScaleX(b);
    EXPECT_GT(reached, 0.9f);
    Up(b);  // first step of the spring runs inside the call, at t = 0
    EXPECT_FLOAT_EQ(ScaleX(b), 0.9f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);
}

TEST_F(UIButtonTest, ScalesTheTargetAndEnableResetsIt) {
    auto* b = Spawn<UIButton>("Row");
    auto* child = Platform::GameObject::Create("Icon", b->transform());
    b->target = child;
    Down(b);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 0.9f);
    EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);
    // Stands for a press whose release never comes: switching off and on alone must bring the
    // target back to one.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(child->transform()->localScale(), Platform::float3(1, 1, 1));
}

TEST_F(UIButtonTest, ReleaseWithoutPressDoesNothing) {
    auto* b = Spawn<UIButton>("PlayButton");
    // Holds for a button that was never pressed. In the feedback test a second Up after a single
    // Down does sound again.
    Up(b);
    StepFrames(2);
    EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);
    EXPECT_TRUE(log.sounds.empty());
}

// One row of the table. An empty handler means a Button without a persistent listener. In session
// 1 the event takes the handler's name, "OnPlay" giving "OnPlay_clicked"; with "select", an empty
// handler or no Button it takes the object's name, "SettingsButton_clicked".
struct FeedbackCase {
    const char* label;
    bool ready;
    int session;
    const char* handler;  // null: no Button component
    bool sound;
    const char* event;  // null: none
};

class UIButtonFeedbackTest : public UIButtonTest, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(UIButtonFeedbackTest, ReleaseReportsByRegistryAndSession) {
    const auto& c = GetParam();
    log.ready = c.ready;
    log.session = c.session;
    auto* go = Platform::GameObject::Create("SettingsButton");
    if (c.handler) {
        auto* button = go->AddComponent<Platform::Ui::Button>();
        if (*c.handler) button->onClick().AddPersistentListener(c.handler, [] {});
    }
    auto* b = go->AddComponent<UIButton>();
    b->effectType = "Sounds/UI/UI-Tap";
    // No frame is stepped before the checks, so sound and event must be reported within these
    // calls.
    Down(b);
    Up(b);
    EXPECT_EQ(log.sounds.size(), c.sound ? 1u : 0u);
    if (c.sound) {
        EXPECT_EQ(log.sounds[0], "Sounds/UI/UI-Tap");
    }
    if (c.event) {
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(log.events[0], c.event);
    } else {
        EXPECT_TRUE(log.events.empty());
    }
    // Every release repeats it, also one after the press scale has settled.
    Up(b);
    EXPECT_EQ(log.sounds.size(), c.sound ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIButtonFeedbackTest,
    ::testing::Values(FeedbackCase{"NoRegistry", false, 1, "OnPlay", false, nullptr},
                      FeedbackCase{"SecondSession", true, 2, "OnPlay", true, nullptr},
                      FeedbackCase{"NamedHandler", true, 1, "OnPlay", true, "OnPlay_clicked"},
                      FeedbackCase{"SelectHandler", true, 1, "select", true, "SettingsButton_clicked"},
                      FeedbackCase{"NoHandler", true, 1, "", true, "SettingsButton_clicked"},
                      FeedbackCase{"NoButton", true, 1, nullptr, true, "SettingsButton_clicked"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
