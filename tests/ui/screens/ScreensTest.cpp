/*
 * Loads the real UI scene and drives its popups through the control module and the view shortcuts,
 * checking showing and hiding, queueing, the in-game and revive screens, colour contrast and the
 * fit to the safe area. Showing a popup takes effect in the same call, but hiding starts a
 * transition, so the tests step half a second before they expect a popup to be gone or its
 * successor to be open. The contexts are shared by the whole process and are therefore reset
 * before the scene loads and again at the end. Where the screen's size or safe area matters, it is
 * set before the test steps its first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <string>
#include <vector>

#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/SafeArea.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"
#include "ui/scenes/GameScenes.h"
#include "ui/screens/GenericPopup.h"
#include "ui/screens/InGamePopup.h"
#include "ui/screens/PopupQueue.h"
#include "ui/screens/RevivePopup.h"
#include "ui/views/UIViews.h"
#include "ui/widgets/UiPalette.h"
#include "world/contexts/Contexts.h"
#include "world/events/MetaEventSystems.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

namespace {

using Platform::GameObject;
using Zelt::UI::UIControlModule;
using Zelt::UI::UIManager;

// Loads the UI scene for each test and keeps the control module that shows and hides popups by id.
class ScreensTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        // The palette outlives a test, and the contrast test leaves it on the dark theme.
        UiPalette::Reset();
        // Logging has to be on for the tests that look for a message with HasLog; TearDown turns
        // it off again.
        Zelt::Framework::Utils::Dbg::isLoggable = true;
        // Drops entities and flags left in the shared contexts before the new scene's screens can
        // read them.
        Contexts::sharedInstance().Reset();
        GameScenes::Register();
        ASSERT_TRUE(Platform::SceneManager::LoadScene(GameScenes::UIScene));
        // Looked up after the scene has loaded, as the scene brings the UI with it.
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override {
        Zelt::Framework::Utils::Dbg::isLoggable = false;
        Contexts::sharedInstance().Reset();
        EngineFixture::TearDown();
    }
    bool Open(const std::string& id) { return control->popupLayer->IsActive(id); }
    // Finds a screen by its type even while it is hidden.
    template <typename T>
    T* Frame() { return Platform::Object::FindObjectOfType<T>(true); }

    UIControlModule* control = nullptr;
};

TEST_F(ScreensTest, EveryScreenIsRegisteredByItsIdAndStartsHidden) {
    // A popup whose id is missing from this list is not covered here; the fit test further down
    // has its own copy of the list.
    for (const char* id : {"main_popup", "ingame_popup", "gameover_popup", "revive_popup", "generic_popup",
                           "daily_reward_popup", "level_up_popup"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Open(id));
        control->ShowPopup(id);
        EXPECT_TRUE(Open(id));
        control->HidePopup(id);
        StepSeconds(0.5f);  // the disappear transition runs on real time
        EXPECT_FALSE(Open(id));
    }
    // A frame id without a screen shows nothing and fails nowhere.
    control->ShowPopup("no_such_popup");
    EXPECT_FALSE(Open("no_such_popup"));
}

TEST_F(ScreensTest, QueueShowsTheNextOnlyWhenTheCurrentOneHasClosed) {
    PopupQueue queue;
    // Nothing is showing yet, so the first push opens its popup at once and the second has to
    // wait.
    queue.Push("generic_popup");
    queue.Push("gameover_popup");
    EXPECT_TRUE(Open("generic_popup"));
    EXPECT_FALSE(Open("gameover_popup"));
    EXPECT_EQ(queue.currentPopupId, "generic_popup");

    control->ShowPopup("main_popup");
    control->HidePopup("main_popup");  // an unrelated close does not advance the queue
    StepSeconds(0.5f);
    EXPECT_FALSE(Open("gameover_popup"));

    control->HidePopup("generic_popup");
    EXPECT_FALSE(Open("gameover_popup"));  // not before the disappear has finished
    StepSeconds(0.5f);
    EXPECT_TRUE(Open("gameover_popup"));
    EXPECT_EQ(queue.currentPopupId, "gameover_popup");
    // A popup leaves the waiting list when it is shown; from then on only currentPopupId names it.
    EXPECT_TRUE(queue.popups.empty());
}

TEST_F(ScreensTest, DestroyedQueueStopsListening) {
    {
        // The queue dies with "gameover_popup" still waiting and "generic_popup" still open. The
        // close below is the event that would have advanced it, and a subscription left behind
        // would call into a destroyed object.
        PopupQueue queue;
        queue.Push("generic_popup");
        queue.Push("gameover_popup");
    }
    control->HidePopup("generic_popup");
    StepSeconds(0.5f);
    EXPECT_FALSE(Open("gameover_popup"));
}

TEST_F(ScreensTest, InGameShowsNoSpaceLeftWhileTheGameHasEnded) {
    auto* ingame = Frame<InGamePopup>();
    ASSERT_NE(ingame->noSpaceLeft, nullptr);
    MetaContext* meta = Contexts::sharedInstance().meta.get();
    UIViews::Popup::Ingame.Show();
    EXPECT_FALSE(ingame->noSpaceLeft->activeSelf());

    // The flag is not set at this point: the event alone shows the button, and the handler manages
    // without an entity.
    ingame->OnAnyEndSession(nullptr);
    EXPECT_TRUE(ingame->noSpaceLeft->activeSelf());
    EXPECT_TRUE(HasLog("On End Session"));

    // Shown again while the flag is still set: the button is there at once.
    meta->isEndSession(true);
    // Switched off by hand, so that only showing the screen again can bring it back.
    ingame->noSpaceLeft->SetActive(false);
    UIViews::Popup::Ingame.Hide();
    StepSeconds(0.5f);
    UIViews::Popup::Ingame.Show();
    EXPECT_TRUE(ingame->noSpaceLeft->activeSelf());

    // A new game clears the flag while the screen stays open (a restart): the button goes.
    meta->isEndSession(false);
    StepFrames(1);
    EXPECT_FALSE(ingame->noSpaceLeft->activeSelf());
}

// Every pair of text or icon colour and the fill it is drawn on in the screens, in both themes:
// at least 4.5:1.
TEST_F(ScreensTest, EveryTextColourIsReadableOnItsFillInBothThemes) {
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted.
    // Black gives 0 and white 1, so their contrast is 1.05 / 0.05 = 21.
    auto luminance = [](const Platform::Color& c) {
        auto channel = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    // The list is kept by hand: a screen that puts a colour on a new fill needs its pair added
    // here to be checked.
    const std::pair<const char*, const char*> pairs[] = {
        {"text", "background"},        {"text", "surface"},          {"text", "surfaceAlt"},
        {"textMuted", "background"},   {"textMuted", "surface"},     {"textMuted", "surfaceAlt"},
        {"primaryText", "primary"},    {"primaryText", "accent"},    {"secondaryText", "secondary"},
        {"timerText", "surface"},      {"timerText", "background"},
        {"primaryText", "danger"},     // "Delete all my data"
        {"primary", "background"},     // the main menu's logo
        {"primary", "surface"},        // the revive countdown, the consent and privacy links
        {"primary", "surfaceAlt"},     // the claimed ticks of the day, chest and task cells
        {"accent", "surface"},         // the level-up trophy
        {"accent", "surfaceAlt"},      // the chest and week-end icons of the cells
    };
    for (const char* theme : {"light", "dark"}) {
        UiPalette::Use(theme);
        for (const auto& [fg, bg] : pairs) {
            // Taking the larger luminance as the numerator lets the same check serve dark text on
            // a light fill and light text on a dark one. White text, for example, passes on a fill
            // of luminance up to 1.05 / 4.5 - 0.05, about 0.183.
            const double a = luminance(UiPalette::Get(fg)), b = luminance(UiPalette::Get(bg));
            EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << theme << ": " << fg << " on " << bg;
        }
    }
}

TEST_F(ScreensTest, TheInGameScoreCountsUpToEachNewValue) {
    MetaContext* meta = Contexts::sharedInstance().meta.get();
    MetaEntity* e = meta->CreateEntity();
    e->AddScore(0);
    // Well above the 120 scored below, so the new score is no new high score.
    e->AddHighScore(500);
    MetaEventSystems events(Contexts::sharedInstance());
    UIViews::Popup::Ingame.Show();
    // Lets the screen finish appearing, so that only the count is timed below.
    StepSeconds(0.5f);
    Platform::Transform* value = Frame<InGamePopup>()->transform()->Find("ScoreBox/Value");
    ASSERT_NE(value, nullptr);
    auto* text = value->gameObject()->GetComponent<Platform::Ui::Text>();
    EXPECT_EQ(text->text(), "0");
    e->ReplaceScore(120);
    // Passes the changed score on to the screen, so it has to follow ReplaceScore.
    events.Execute();
    StepSeconds(0.25f);
    // Only checked to lie strictly between the two scores, which leaves the shape of the count
    // free.
    const int halfway = std::stoi(text->text());
    EXPECT_GT(halfway, 0) << "counting up over half a second";
    EXPECT_LT(halfway, 120) << "counting up over half a second";
    // 0.25 + 0.35 = 0.6 s in all, just past the half second the count takes.
    StepSeconds(0.35f);
    EXPECT_EQ(text->text(), "120");
}

TEST_F(ScreensTest, HighScoreEventOfZeroOrBelowTheScoreDoesNothing) {
    auto* ingame = Frame<InGamePopup>();
    MetaContext* meta = Contexts::sharedInstance().meta.get();
    MetaEntity* e = meta->CreateEntity();
    e->AddScore(0);
    e->AddHighScore(0);
    // First case: the score equals the high score, but both are 0.
    ingame->OnAnyHighScore(e, 0);
    // The running score becomes 10, so the high score of 20 in the next event lies above it.
    // Neither event may log the new high score.
    meta->scoreEntity()->ReplaceScore(10);
    e->ReplaceHighScore(20);
    ingame->OnAnyHighScore(e, 20);  // a high score above the running score is not a new one
    EXPECT_FALSE(HasLog("On HighScore"));
}

// Lets the countdown run out untouched and checks the texts shown, its length, the change to the
// game-over screen and the reset afterwards.
TEST_F(ScreensTest, ReviveCountsDownFromFiveToZeroThenShowsGameOver) {
    auto* revive = Frame<RevivePopup>();
    std::vector<std::string> shown;
    revive->AddPropertyChanged([&](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
        // The property may be raised again with the same text, so only a change from the last
        // recorded one is added.
        if (e.PropertyName == "timerText" && (shown.empty() || shown.back() != revive->timerText))
            shown.push_back(revive->timerText);
    });
    // Opened underneath, because the end of the countdown has to close this screen as well as the
    // revive popup.
    UIViews::Popup::Ingame.Show();
    UIViews::Popup::Revive.Show();
    EXPECT_TRUE(revive->isCountDown);
    EXPECT_TRUE(revive->isRewardedWatched);
    int frames = 0;
    // The frame limit, ten seconds at 60 a second, keeps a countdown that never ends from hanging
    // the test.
    while (revive->isCountDown && frames < 600) {
        StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // 5.2 s is 312 frames; the tolerance of 0.05 s allows 3 frames either way.
    EXPECT_NEAR(frames / 60.0, 5.2, 0.05);
    // The timer runs on below zero before the countdown ends, yet the last text recorded is "0"
    // and not a negative number.
    EXPECT_LT(revive->timer, 0);
    StepSeconds(0.5f);
    EXPECT_FALSE(Open("revive_popup"));
    EXPECT_FALSE(Open("ingame_popup"));
    EXPECT_TRUE(Open("gameover_popup"));
    EXPECT_FLOAT_EQ(revive->timer, RevivePopup::CountDownSeconds);  // reset after it disappeared
    auto* timer = revive->gameObject()->transform()->Find("Card/Timer");
    ASSERT_NE(timer, nullptr);
    // The reset changes the timer's value but not its label, which still reads "0" on the hidden
    // popup.
    EXPECT_EQ(timer->gameObject()->GetComponent<Platform::Ui::Text>()->text(), "0");
}

TEST_F(ScreensTest, GenericPopupShowsTheTextsItWasGiven) {
    GenericPopup::ShowGenericPopupCommand("Hello", "Some words", "Fine");
    ASSERT_TRUE(Open("generic_popup"));
    auto* popup = Frame<GenericPopup>();
    // The comparison below covers the order and the number of texts, so adding another Text to
    // this popup fails the test.
    auto texts = popup->gameObject()->GetComponentsInChildren<Platform::Ui::Text>(true);
    std::vector<std::string> values;
    for (auto* t : texts) values.push_back(t->text());
    EXPECT_EQ(values, (std::vector<std::string>{"Hello", "Some words", "Fine"}));
    EXPECT_EQ(popup->Properties()->title, "Hello");
}

// One screen shape: its size in pixels and its safe area as x, y, width and height. For the
// notched phone the safe area spans y from 60 to 60 + 2220 = 2280 of 2400, which leaves 60 pixels
// outside at one end and 120 at the other.
struct ScreenCase {
    const char* label;
    int width, height;
    Platform::Rect safe;
};

// Reuses the loaded scene of ScreensTest and repeats its tests for each ScreenCase.
class ScreensFitTest : public ScreensTest, public ::testing::WithParamInterface<ScreenCase> {};

// Every element of the screens lies inside the safe area, whatever the screen's shape; only the
// full-screen backdrops reach past it.
TEST_P(ScreensFitTest, ScreensStayInsideTheSafeArea) {
    const auto& c = GetParam();
    // The scene is already loaded, so both values are set before this test steps a frame: the safe
    // area is read at creation and once more when usable, and not followed after that.
    Platform::Screen::SetSize(c.width, c.height);
    Platform::Screen::SetSafeArea(c.safe);
    for (const char* id : {"main_popup", "ingame_popup", "gameover_popup", "revive_popup", "generic_popup",
                           "daily_reward_popup", "level_up_popup"}) {
        SCOPED_TRACE(id);
        control->ShowPopup(id);
        // Half a second at 60 frames a second, so the popup is measured at rest and not while it
        // is appearing.
        StepFrames(30);
        // Brings the layout up to date, so that the corners read below are not those of an earlier
        // pass.
        Platform::Ui::Canvas::ForceUpdateCanvases();
        for (auto* frame : Platform::GameObject::All(false)) {
            auto* g = frame->GetComponent<Platform::Ui::Graphic>();
            // Objects that draw nothing, or are hidden, cannot stick out of the safe area.
            if (!g || !frame->activeInHierarchy()) continue;
            const std::string& name = frame->name();
            if (name == "Background" || name == "PopupBackground") continue;
            Platform::float3 corners[4];
            // Corners 0 and 2 are diagonally opposite, the lowest and the highest x and y, so
            // these two are enough for all four edges.
            g->rectTransform()->GetWorldCorners(corners);
            // Allows for rounding in the layout, in pixels.
            const float tol = 1.5f;
            EXPECT_GE(corners[0].x, c.safe.x - tol) << name;
            EXPECT_GE(corners[0].y, c.safe.y - tol) << name;
            EXPECT_LE(corners[2].x, c.safe.x + c.safe.width + tol) << name;
            EXPECT_LE(corners[2].y, c.safe.y + c.safe.height + tol) << name;
        }
        control->HidePopup(id);
        // The popup has to be gone before the next one is measured, or its elements would be
        // checked again under the wrong id.
        StepSeconds(0.5f);
    }
}

// The label becomes part of the test's name, so gtest needs it to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreensFitTest,
                         ::testing::Values(ScreenCase{"Window", 540, 960, {0, 0, 540, 960}},
                                           ScreenCase{"TallPhoneWithNotch", 1080, 2400, {0, 60, 1080, 2220}},
                                           ScreenCase{"Landscape", 1280, 720, {0, 0, 1280, 720}}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// Does not build on ScreensTest, whose SetUp loads the scene: here the screen's size and safe area
// have to be in place before that.
class ScreenSafeAreaTest : public TestSupport::EngineFixture {};

TEST_F(ScreenSafeAreaTest, TheScreensSitInTheSafeAreaAppliedOnceByTheSafeAreaBehaviour) {
    UseRealAssets();
    Contexts::sharedInstance().Reset();
    Platform::Screen::SetSize(1080, 2340);
    // Set before the load, so the area is already right when the SafeArea behaviour first applies
    // it.
    Platform::Screen::SetSafeArea({0, 132, 1080, 2088});
    GameScenes::Register();
    ASSERT_TRUE(Platform::SceneManager::LoadScene(GameScenes::UIScene));
    Platform::GameObject* safe = Platform::GameObject::Find("SafeArea");
    ASSERT_NE(safe, nullptr);
    auto* area = safe->GetComponent<Zelt::UI::SafeArea>();
    ASSERT_NE(area, nullptr);
    auto* rect = safe->GetComponent<Platform::Ui::RectTransform>();
    // The anchors are the safe area as fractions of the screen: 132 / 2340 is about 0.056 and (132
    // + 2088) / 2340 about 0.949. Across the width the area is the whole screen, hence exactly 0
    // and 1.
    EXPECT_NEAR(rect->anchorMin().y, 132.f / 2340.f, 1e-5);
    EXPECT_NEAR(rect->anchorMax().y, 2220.f / 2340.f, 1e-5);
    EXPECT_EQ(rect->anchorMin().x, 0.f);
    EXPECT_EQ(rect->anchorMax().x, 1.f);

    // Applied at creation and once more when usable: a later change is not followed frame by frame.
    StepFrames(90);
    // If this change were followed, the upper anchor would drop to 1000 / 2340, about 0.427.
    Platform::Screen::SetSafeArea({0, 0, 1080, 1000});
    StepFrames(5);
    EXPECT_NEAR(rect->anchorMax().y, 2220.f / 2340.f, 1e-5);
    // This fixture has no TearDown of its own, so the test clears the shared contexts itself.
    Contexts::sharedInstance().Reset();
}

}  // namespace
