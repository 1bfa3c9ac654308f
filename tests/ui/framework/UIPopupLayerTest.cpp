/*
 * Covers the popup stack and what depends on it: focus, open and close events, the panel layout,
 * the background, the popup queue and the base panels read from JSON. The fixture subscribes to
 * the layer's four static events and writes them to the same Journal as the frame hooks, and the
 * helpers filter that journal by suffix or prefix. Popup defaults and extra modules are set before
 * Start, after which popups are driven by id through the control module.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Selectable.h"
#include "tests/support/EngineFixture.h"
#include "tests/ui/framework/UiTestScene.h"
#include "ui/framework/UIPopupQueueModule.h"

namespace {

using namespace UiTest;

// Matches the end of the line, so "focus" does not pick up "a:focusLost". Journal order is kept.
std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& line : Journal())
        if (line.ends_with(suffix)) out.push_back(line);
    return out;
}

class UIPopupLayerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (auto* event : {&UIPopupLayer::OnPopupOpen, &UIPopupLayer::OnPopupOpened, &UIPopupLayer::OnPopupBeforeClose,
                            &UIPopupLayer::OnPopupClose}) {
            // The name is found by comparing addresses and points to a string literal, so the
            // handler below can keep the bare pointer for as long as it is subscribed.
            const char* name = event == &UIPopupLayer::OnPopupOpen     ? "open"
                               : event == &UIPopupLayer::OnPopupOpened ? "opened"
                               : event == &UIPopupLayer::OnPopupBeforeClose ? "beforeClose"
                                                                          : "close";
            keys.emplace_back(event, event->Add([name](UIPopupLayer*, const PopupEventArgs& e) {
                                  Journal().push_back("event:" + std::string(name) + ":" + e.popupId);
                              }));
        }
    }
    void TearDown() override {
        // The events are static and outlive the test; a handler left behind would write extra
        // lines in later tests. They are removed before the base fixture is torn down, the reverse
        // of SetUp.
        for (auto& [event, key] : keys) event->Remove(key);
        EngineFixture::TearDown();
    }
    // Pairs each event with the key that Add returned, which Remove needs.
    std::vector<std::pair<UIPopupLayer::PopupEvent*, Platform::DelegateKey>> keys;
    // Strips the six characters of "event:", so "event:open:a" becomes "open:a".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& line : Journal())
            if (line.starts_with("event:")) out.push_back(line.substr(6));
        return out;
    }
};

TEST_F(UIPopupLayerTest, FocusMovesOnlyWhenTheTopChanges) {
    Scene scene;
    scene.AddFrame<Popup<1>>("a");
    scene.AddFrame<Popup<2>>("b");
    scene.Start();
    scene.control->ShowPopup("a");
    scene.control->ShowPopup("b");
    scene.control->HidePopup("b");
    // The single line comes from b being hidden. Opening a popup writes no focus line and closing
    // one writes no focusLost; the hooks mark a popup that is uncovered or covered by another.
    EXPECT_EQ(Only("focus") , std::vector<std::string>{"a:focus"});
    EXPECT_EQ(Only("focusLost"), std::vector<std::string>{"a:focusLost"});
    Journal().clear();
    scene.control->ShowPopup("b");  // a loses focus again
    scene.control->HidePopup("a");  // not the top: nobody gains focus
    EXPECT_EQ(Only("focus"), std::vector<std::string>{});
    EXPECT_EQ(Only("focusLost"), std::vector<std::string>{"a:focusLost"});
}

TEST_F(UIPopupLayerTest, ShowingAStackedPopupMovesItToTheTop) {
    Scene scene;
    auto* a = scene.AddFrame<Popup<1>>("a");
    auto* b = scene.AddFrame<Popup<2>>("b");
    scene.Start();
    scene.control->ShowPopup("a");
    scene.control->ShowPopup("b");
    Journal().clear();
    scene.control->ShowPopup("a");
    // Still two entries: the existing one was moved to the back, which is the top, and not added a
    // second time.
    ASSERT_EQ(scene.popups->Queue().size(), 2u);
    EXPECT_EQ(scene.popups->Queue().back().popup, a);
    EXPECT_EQ(Only("focusLost"), std::vector<std::string>{"b:focusLost"});
    EXPECT_EQ(Events(), std::vector<std::string>{"open:a"});  // already visible: no second "opened"
    // A higher sibling index is drawn later, so the visual order has to follow the stack order.
    EXPECT_GT(a->transform()->GetSiblingIndex(), b->transform()->GetSiblingIndex());
}

TEST_F(UIPopupLayerTest, EventOrderWithAndWithoutTransitions) {
    Scene scene;
    scene.AddFrame<Popup<1>>("instant");
    auto* slow = scene.AddFrame<Popup<2>>("slow");
    AddFade(slow->gameObject(), 0.2f);
    scene.Start();
    scene.control->ShowPopup("instant");
    scene.control->HidePopup("instant");
    // Without transitions the frame finishes appearing inside the show call, so "opened" is raised
    // before "open". With a fade, as below, "open" comes first and "opened" follows when the fade
    // ends.
    EXPECT_EQ(Events(), (std::vector<std::string>{"opened:instant", "open:instant", "beforeClose:instant", "close:instant"}));
    Journal().clear();
    scene.control->ShowPopup("slow");
    EXPECT_EQ(Events(), std::vector<std::string>{"open:slow"});
    StepSeconds(0.3f);
    scene.control->HidePopup("slow");
    EXPECT_TRUE(scene.popups->IsActive("slow"));  // until the disappear completes
    StepSeconds(0.3f);
    EXPECT_FALSE(scene.popups->IsActive("slow"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"open:slow", "opened:slow", "beforeClose:slow", "close:slow"}));
}

TEST_F(UIPopupLayerTest, HidingAnInvisiblePopupOnlyRaisesBeforeClose) {
    Scene scene;
    scene.AddFrame<Popup<1>>("a");
    scene.Start();
    scene.control->HidePopup("a");
    scene.control->HidePopup("unknown");
    // beforeClose is raised for a registered popup even when it is not visible, but no close
    // follows. An unknown id raises nothing and does not throw.
    EXPECT_EQ(Events(), std::vector<std::string>{"beforeClose:a"});
    EXPECT_FALSE(scene.popups->HasActivePopup());
}

TEST_F(UIPopupLayerTest, DuplicateIdsAbortRegistration) {
    Scene scene;
    scene.AddFrame<Popup<1>>("same");
    // The classes differ, so the clash is on the id alone. As with modules, the exception is
    // logged and the control module stays uninitialized.
    scene.AddFrame<Popup<2>>("same");
    scene.Start();
    EXPECT_TRUE(HasLog("DuplicateKeyException"));
    EXPECT_FALSE(scene.control->IsInitialized());
}

// Base {P1, P2}; a lower popup overlays {P3}; an upper one overrides with {P2}.
TEST_F(UIPopupLayerTest, PanelLayoutFollowsOverlayAndOverride) {
    Scene scene;
    auto* p1 = scene.AddFrame<Panel<1>>("P1", scene.panelParent);
    auto* p2 = scene.AddFrame<Panel<2>>("P2", scene.panelParent);
    auto* p3 = scene.AddFrame<Panel<3>>("P3", scene.panelParent);
    auto* lower = scene.AddFrame<Popup<1>>("lower");
    auto* upper = scene.AddFrame<Popup<2>>("upper");
    scene.AddFrame<Popup<3>>("plain");
    // The pointer is kept so that the checks below can compare identity, not just equal contents.
    auto overlayRecord = std::make_shared<UIPanelProperties>();
    lower->defaultProperties->panelData = std::make_shared<PopupPanelData>(PopupPanelData{PopupPanelType::Overlay, {{"P3", overlayRecord}}});
    auto overrideRecord = std::make_shared<UIPanelProperties>();
    overrideRecord->priority = UIPanelPriority::Top;
    upper->defaultProperties->panelData = std::make_shared<PopupPanelData>(PopupPanelData{PopupPanelType::Override, {{"P2", overrideRecord}}});
    scene.Start();
    PanelLayout base;
    base.Add("P1", nullptr);
    base.Add("P2", nullptr);
    // With true the layout is applied at once: P1 is active right after the call, before any popup
    // is shown.
    scene.control->SetBasePanels(base, true);
    EXPECT_TRUE(p1->IsActive());
    EXPECT_EQ(p1->Properties(), nullptr);  // an empty update gives no record and the default priority
    EXPECT_EQ(scene.panels->ActiveList()[0].priority, UIPanelPriority::Default);

    scene.control->ShowPopup("lower");
    EXPECT_TRUE(p1->IsActive() && p2->IsActive() && p3->IsActive());
    EXPECT_EQ(p3->Properties(), overlayRecord);

    scene.control->ShowPopup("upper");
    // An override starts the layout afresh: {P1, P2} plus P3 from the lower popup becomes just
    // {P2}, although the lower popup is still in the stack.
    EXPECT_FALSE(p1->IsActive());
    EXPECT_FALSE(p3->IsActive());
    EXPECT_TRUE(p2->IsActive());
    EXPECT_EQ(p2->Properties(), overrideRecord);  // the record itself, not a copy

    scene.control->ShowPopup("plain");  // no panel data: the layout stays
    EXPECT_TRUE(p2->IsActive());
    EXPECT_FALSE(p1->IsActive());

    scene.control->HidePopup("plain");
    scene.control->HidePopup("upper");
    // With the override gone the layout is worked out again from the base and the lower popup,
    // which brings back {P1, P2, P3}.
    EXPECT_TRUE(p1->IsActive() && p2->IsActive() && p3->IsActive());
}

TEST_F(UIPopupLayerTest, OverlayOfAnIdInTheLayoutReplacesItsRecordInPlace) {
    Scene scene;
    auto* lower = scene.AddFrame<Popup<1>>("lower");
    auto record = std::make_shared<UIPanelProperties>();
    lower->defaultProperties->panelData = std::make_shared<PopupPanelData>(PopupPanelData{PopupPanelType::Overlay, {{"P1", record}}});
    scene.Start();
    PanelLayout base;
    base.Add("P1", nullptr);
    base.Add("P2", nullptr);
    // This scene has no frames for P1 and P2; the test reads the computed layout and not any
    // visible panel.
    scene.panels->SetBasePanels(base, false);
    scene.control->ShowPopup("lower");
    const PanelLayout layout = scene.popups->GetCurrentPanelLayout();
    // P1 keeps its first place. Removing and adding it again would give P2, P1.
    ASSERT_EQ(layout.Keys(), (std::vector<std::string>{"P1", "P2"}));
    // A layout entry is a function that returns the record to use; the overlay's function returns
    // its own record even when passed null.
    EXPECT_EQ(layout.At("P1")(nullptr), record);
}

TEST_F(UIPopupLayerTest, AnUnknownPanelTypeIsAnError) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    popup->defaultProperties->panelData = std::make_shared<PopupPanelData>(PopupPanelData{static_cast<PopupPanelType>(7), {}});
    scene.Start();
    // The bad type is met when the layout is computed for the show, and the exception reaches the
    // caller.
    EXPECT_THROW(scene.control->ShowPopup("a"), Platform::ArgumentOutOfRangeException);
}

TEST_F(UIPopupLayerTest, BackgroundSitsUnderTheTopmostPopupThatAsksForIt) {
    Scene scene;
    auto* a = scene.AddFrame<Popup<1>>("a");
    auto* b = scene.AddFrame<Popup<2>>("b");
    b->defaultProperties->background = false;
    scene.Start();
    scene.control->ShowPopup("a");
    scene.control->ShowPopup("b");
    auto* bg = scene.background->transform();
    EXPECT_TRUE(scene.background->gameObject()->activeSelf());
    // The sibling order is background, a, b: the popup on top does not ask for a background, so it
    // goes directly beneath the next one that does.
    EXPECT_EQ(bg->GetSiblingIndex() + 1, a->transform()->GetSiblingIndex());
    EXPECT_LT(a->transform()->GetSiblingIndex(), b->transform()->GetSiblingIndex());
    // Only b remains and it wants no background, so the object is switched off.
    scene.control->HidePopup("a");
    EXPECT_FALSE(scene.background->gameObject()->activeSelf());
}

TEST_F(UIPopupLayerTest, ABackgroundClickClosesAtMostOnce) {
    Scene scene;
    scene.AddFrame<Popup<1>>("a");
    auto* keep = scene.AddFrame<Popup<2>>("keep");
    keep->defaultProperties->closeOnBackgroundClicked = false;
    scene.Start();
    scene.control->ShowPopup("a");
    scene.background->OnClicked();
    scene.background->OnClicked();
    // Hiding a popup that is already closed would still raise beforeClose, so a count of 1 proves
    // that the second click did not ask for another hide.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "event:beforeClose:a"), 1);
    scene.control->ShowPopup("keep");
    scene.background->OnClicked();
    EXPECT_TRUE(scene.popups->IsActive("keep"));
}

TEST_F(UIPopupLayerTest, DarkBackgroundFadesOnRealTimeThenDeactivates) {
    auto* go = Platform::GameObject::Create("dark");
    auto* group = go->AddComponent<Platform::Ui::CanvasGroup>();
    group->alpha(0);
    auto* dark = go->AddComponent<UIDarkPopupBackground>();
    // Game time is frozen, so any change in alpha must come from real time.
    Platform::Time::timeScale(0);
    dark->Show(nullptr);
    StepFrames(1);
    // One frame of 1/60 s at a rate of 5 per second. The full fade therefore takes 0.2 s or 12
    // frames, and the 13 frames stepped in total leave one spare, with the alpha stopping at 1.
    EXPECT_NEAR(group->alpha(), 5.f / 60.f, 1e-4);
    StepFrames(12);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    dark->Hide();
    StepFrames(13);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(UIPopupLayerTest, QueueShowsPopupsOneAfterAnother) {
    Scene scene;
    scene.AddFrame<Popup<1>>("a");
    scene.AddFrame<Popup<2>>("b");
    auto* queue = scene.root->AddComponent<UIPopupQueueModule>();
    scene.manager->modules.push_back(queue);
    scene.Start();
    queue->Push("a");
    queue->Push("b");
    EXPECT_TRUE(scene.popups->IsActive("a"));
    EXPECT_FALSE(scene.popups->IsActive("b"));
    // The popup is closed through the control module and not through the queue, so the queue has
    // to notice the close by itself. There is no fade, so b is visible before the call returns.
    scene.control->HidePopup("a");
    EXPECT_TRUE(scene.popups->IsActive("b"));
    EXPECT_EQ(queue->CurrentPopupId(), "b");
}

}  // namespace

#include "platform/engine/Resources.h"
#include "ui/framework/UIBasePanels.h"

namespace {

using namespace UiTest;

class UIBasePanelsTest : public TestSupport::EngineFixture {};

TEST_F(UIBasePanelsTest, AssetBecomesTheBaseLayoutAndBadAssetsAreRefused) {
    Scene scene;
    auto* currency = scene.AddFrame<Panel<1>>("currency", scene.panelParent);
    scene.Start();
    // The id must match a registered panel, and the number 1 is read as UIPanelPriority::Top.
    Platform::Resources::SetMemory("UI/BasePanels", R"({"panels": [{"id": "currency", "properties": {"priority": 1}}]})");
    auto* asset = UIBasePanels::Load("UI/BasePanels");
    ASSERT_NE(asset, nullptr);
    asset->LoadBasePanels(true);
    EXPECT_TRUE(currency->IsActive());
    EXPECT_EQ(currency->Properties()->priority, UIPanelPriority::Top);

    // A non-string id, a priority outside the enum and text that is not JSON are all reported as
    // the same exception type.
    EXPECT_THROW(UIBasePanels::Parse(R"({"panels": [{"id": 3}]})"), Platform::FormatException);
    EXPECT_THROW(UIBasePanels::Parse(R"({"panels": [{"id": "a", "properties": {"priority": 9}}]})"), Platform::FormatException);
    EXPECT_THROW(UIBasePanels::Parse("not json"), Platform::FormatException);
    // Parsing accepts the repeated id; the clash appears only when the entries are added to a
    // layout, which is keyed by id.
    UIBasePanels twice = UIBasePanels::Parse(R"({"panels": [{"id": "a"}, {"id": "a"}]})");
    EXPECT_THROW(twice.LoadBasePanels(false), Platform::DuplicateKeyException);
    Platform::Resources::SetMemory("UI/Broken", "{");
    // Load turns a malformed asset into null where Parse throws, so callers of Load must check the
    // pointer.
    EXPECT_EQ(UIBasePanels::Load("UI/Broken"), nullptr);
}

}  // namespace
