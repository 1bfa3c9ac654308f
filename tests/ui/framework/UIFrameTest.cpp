/*
 * Exercises a UI root from module registration down to the show and hide states of a single frame.
 * A test adds frames, widgets and modules to a Scene, activates it, then calls the frame or the
 * control module and checks the result. Hooks and widgets write lines such as "a:afterAppear" to
 * the shared Journal, which is how call order and call counts are verified. Modules and frames
 * have to be in place before activation, because registration happens then; widgets added later
 * must be registered by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/EngineFixture.h"
#include "tests/ui/framework/UiTestScene.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIShortcut.h"
#include "ui/framework/TransitionController.h"

namespace {

using namespace UiTest;

// Compares whole lines, so "late:registered" does not also count "late:unregistered".
int Count(const std::string& line) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), line));
}

class UIFrameTest : public TestSupport::EngineFixture {};

TEST_F(UIFrameTest, ModulesAreFoundByTheirExactClassOnly) {
    Scene scene;
    auto* cameraModule = scene.root->AddComponent<UICameraModule>();
    // The manager registers what is in this list when it starts, so the module is appended before
    // Start.
    scene.manager->modules.push_back(cameraModule);
    scene.Start();
    ASSERT_TRUE(UIManager::IsInitialized());
    EXPECT_EQ(UIManager::GetModule<UIControlModule>(), scene.control);
    EXPECT_EQ(UIManager::GetModule<UICameraModule>(), cameraModule);
    // The lookup does not fall back to derived classes: two modules are registered, yet asking for
    // UIModule finds neither and logs an error.
    EXPECT_EQ(UIManager::GetModule<UIModule>(), nullptr);
    EXPECT_TRUE(HasLog("Module 'Zelt::UI::UIModule' not found", Platform::LogType::Error));
}

TEST_F(UIFrameTest, SecondModuleOfOneClassIsADuplicateAndStopsTheRest) {
    Scene scene;
    auto* first = scene.root->AddComponent<UICameraModule>();
    auto* second = scene.root->AddComponent<UICameraModule>();
    // The control module is placed last on purpose for the check below: the duplicate in second
    // position ends the loop before its turn. The exception ends up in the log and does not leave
    // Start.
    scene.manager->modules = {first, second, scene.control};
    scene.Start();
    EXPECT_TRUE(HasLog("DuplicateKeyException"));
    EXPECT_FALSE(UIManager::IsInitialized());
    EXPECT_FALSE(scene.control->IsInitialized());
}

TEST_F(UIFrameTest, TheRootIsForgottenWhenItsSceneGoesAway) {
    {
        Scene scene;
        scene.Start();
        Platform::Object::DestroyImmediate(scene.root);
    }
    // The static instance must become null and not dangle, and a lookup without a root then
    // reports the same error as a missing module.
    EXPECT_EQ(UIManager::GetInstance(), nullptr);
    EXPECT_EQ(UIManager::GetModule<UIControlModule>(), nullptr);
    EXPECT_TRUE(HasLog("Module 'Zelt::UI::UIControlModule' not found", Platform::LogType::Error));
}

TEST_F(UIFrameTest, SecondInitializeOnlyWarns) {
    Scene scene;
    // The frame makes a repeated registration visible: adding "a" twice would log a duplicate key.
    scene.AddFrame<Popup<1>>("a");
    scene.Start();
    scene.control->Initialize();
    EXPECT_TRUE(HasLog("UIManager is already initialized.", Platform::LogType::Warning));
    EXPECT_FALSE(HasLog("DuplicateKeyException"));
}

TEST_F(UIFrameTest, InitializationHidesFramesAndRegistersEveryWidgetInTreeOrder) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    auto* own = popup->gameObject()->AddComponent<RecordingWidget>();
    own->name = "own";
    auto* hidden = Platform::GameObject::Create("hidden", popup->transform());
    hidden->SetActive(false);
    hidden->AddComponent<RecordingWidget>()->name = "inactiveChild";
    // Removes anything written while the tree was being built. The root is then activated
    // directly, because after Start the journal no longer holds the initialization lines this test
    // compares.
    Journal().clear();
    scene.root->SetActive(true);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The frame comes first, then its own widget, then the one on the child. The child is
    // inactive, so the search for widgets must include inactive objects.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:initialized", "own:registered", "inactiveChild:registered"}));
    EXPECT_EQ(popup->Widgets().size(), 2u);
}

// The show / hide state machine, driven through a table of steps.
enum class Op { Show, Hide, Settle };
// One row of the table: the steps to run and the state expected after the last one. A 0 in either
// vector means that call's callback was never invoked.
struct StateCase {
    const char* name;
    float fade;  // 0: no transitions
    std::vector<Op> ops;
    bool endActive;
    bool endObjectActive;
    std::vector<int> showedPerShow;  // onShowed calls of each Show, in order
    std::vector<int> hiddenPerHide;  // onHide calls of each Hide, in order
    int beforeDisappear;
    int afterAppear;
};

class FrameStateTable : public UIFrameTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(FrameStateTable, FollowsTheStates) {
    const StateCase& c = GetParam();
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    if (c.fade > 0) AddFade(popup->gameObject(), c.fade);
    scene.Start();
    std::vector<int> showed, hidden;
    for (Op op : c.ops) {
        if (op == Op::Show) {
            // The callback may run after later pushes have reallocated the vector, so it holds the
            // vector by reference and its own index by value, never a reference to the element.
            const std::size_t i = showed.size();
            showed.push_back(0);
            popup->Show(std::make_shared<TitledProperties>(), [&showed, i] { ++showed[i]; });
        } else if (op == Op::Hide) {
            const std::size_t i = hidden.size();
            hidden.push_back(0);
            popup->Hide([&hidden, i] { ++hidden[i]; });
        } else {
            // The extra 0.1 s carries the clock safely past the end of the fade.
            StepSeconds(c.fade + 0.1f);
        }
    }
    EXPECT_EQ(popup->IsActive(), c.endActive);
    // Holds for all rows, since those with a fade finish with a Settle and the others complete
    // inside each call.
    EXPECT_FALSE(popup->IsActiveButWillChange());
    EXPECT_EQ(popup->gameObject()->activeSelf(), c.endObjectActive);
    EXPECT_EQ(showed, c.showedPerShow);
    EXPECT_EQ(hidden, c.hiddenPerHide);
    EXPECT_EQ(Count("a:beforeDisappear"), c.beforeDisappear);
    EXPECT_EQ(Count("a:afterAppear"), c.afterAppear);
}

// The rows show which callback survives an interruption. A second Hide restarts the disappear and
// replaces the first, giving {0, 1} and two beforeDisappear calls. A second Show during an appear
// changes nothing, so the first callback is kept and the second dropped, giving {1, 0}. Reversing
// direction drops the callback of the interrupted call: Hide during an appear gives showed {0} and
// no afterAppear.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameStateTable,
    ::testing::Values(
        StateCase{"ShowThenHideWithoutTransitions", 0, {Op::Show, Op::Hide}, false, false, {1}, {1}, 1, 1},
        StateCase{"HideOfAHiddenFrameDoesNothing", 0, {Op::Hide}, false, false, {}, {0}, 0, 0},
        StateCase{"ShowOfAVisibleFrameOnlyRefreshes", 0, {Op::Show, Op::Show}, true, true, {1, 0}, {}, 0, 1},
        StateCase{"ShowAndHideRunAcrossFrames", 0.2f, {Op::Show, Op::Settle, Op::Hide, Op::Settle}, false, false, {1}, {1}, 1, 1},
        StateCase{"HideDuringAppearCancelsTheAppear", 0.2f, {Op::Show, Op::Hide, Op::Settle}, false, false, {0}, {1}, 1, 0},
        StateCase{"ShowDuringDisappearKeepsItVisible", 0.2f, {Op::Show, Op::Settle, Op::Hide, Op::Show, Op::Settle}, true, true, {1, 1}, {0}, 1, 2},
        StateCase{"HideTwiceDuringDisappearRestartsIt", 0.2f, {Op::Show, Op::Settle, Op::Hide, Op::Hide, Op::Settle}, false, false, {1}, {0, 1}, 2, 1},
        StateCase{"ShowAgainDuringAppearDoesNotRestart", 0.2f, {Op::Show, Op::Show, Op::Settle}, true, true, {1, 0}, {}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIFrameTest, WithoutTransitionsShowCompletesBeforeReturningInHookOrder) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    popup->gameObject()->AddComponent<RecordingWidget>()->name = "w";
    scene.Start();
    popup->Show(std::make_shared<TitledProperties>(), [] { Journal().push_back("onShowed"); });
    // On the way in the frame's hook runs before the widget's at each stage, afterEnabled has no
    // widget counterpart, and the caller's callback comes last.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:propertiesSet", "w:w.propertiesSet", "a:beforeAppear", "w:w.beforeAppear",
                                                   "a:afterEnabled", "a:afterAppear", "w:w.afterAppear", "onShowed"}));
    Journal().clear();
    popup->Hide([] { Journal().push_back("onHide"); });
    // Widgets come before the hook on the way out.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"w:w.beforeDisappear", "a:beforeDisappear", "w:w.afterDisappear",
                                                   "a:afterDisappear", "onHide"}));
}

TEST_F(UIFrameTest, ShowingAnnouncesOnlyTheFieldsTheRecordDeclares) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    scene.Start();
    std::vector<std::string> notices;
    popup->AddPropertyChanged([&](AViewModel*, const PropertyChangedEventArgs& e) { notices.push_back(e.PropertyName); });
    popup->Show(std::make_shared<TitledProperties>(), nullptr);
    popup->Show(std::make_shared<TitledProperties>(), nullptr);  // visible: announced again all the same
    // Both records are default-built and equal, so a notice does not depend on a changed value.
    // The record's panelData is absent from the list because TitledProperties does not declare it
    // itself.
    EXPECT_EQ(notices, (std::vector<std::string>{"Properties.title", "Properties.count", "Properties.title", "Properties.count"}));
}

TEST_F(UIFrameTest, ARecordOfAnotherClassIsAnInvalidCast) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    scene.Start();
    EXPECT_THROW(popup->Show(std::make_shared<OtherProperties>(), nullptr), Platform::InvalidCastException);
    // The cast fails before any state changes, so the frame is still hidden after the throw.
    EXPECT_FALSE(popup->IsActive());
}

TEST_F(UIFrameTest, DefaultCloneIsFreshButSharesThePanelData) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    popup->defaultProperties->title = "default";
    // Set on the default record so that the clone receives the same pointer.
    popup->defaultProperties->panelData = std::make_shared<PopupPanelData>();
    scene.Start();
    UIPopupShortcut<TitledProperties> shortcut("a");
    EXPECT_EQ(static_cast<const std::string&>(shortcut), "a");
    // The edit function gets a clone of the default record, and the record it returns is the one
    // shown.
    shortcut.Show([](std::shared_ptr<TitledProperties> p) {
        p->title = "edited";
        // Unlike the title, this write goes through the shared pointer, so it changes the default
        // record too and lasts for later shows.
        p->panelData->type = PopupPanelType::Overlay;
        return p;
    });
    ASSERT_TRUE(popup->IsActive());
    EXPECT_EQ(popup->Properties()->title, "edited");
    EXPECT_EQ(popup->defaultProperties->title, "default");
    EXPECT_EQ(popup->defaultProperties->panelData->type, PopupPanelType::Overlay);
    shortcut.Hide();
    EXPECT_FALSE(popup->IsActive());
}

TEST_F(UIFrameTest, ShortcutEditOfAnotherRecordClassIsAnInvalidCast) {
    Scene scene;
    scene.AddFrame<Popup<1>>("a");
    scene.Start();
    UIPopupShortcut<OtherProperties> wrong("a");
    // The edit returns its argument untouched, so the class mismatch alone causes the throw.
    EXPECT_THROW(wrong.Show([](std::shared_ptr<OtherProperties> p) { return p; }), Platform::InvalidCastException);
}

TEST_F(UIFrameTest, CloseHidesThePopupThroughItsManager) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    scene.Start();
    scene.control->ShowPopup("a");
    popup->Close();
    EXPECT_FALSE(popup->IsActive());
    // The frame and the popup layer each track activity; closing from the popup's side must leave
    // both in agreement.
    EXPECT_FALSE(scene.popups->IsActive("a"));
}

TEST_F(UIFrameTest, WidgetsAddedLaterFollowAndUnregister) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    scene.Start();
    auto* late = popup->gameObject()->AddComponent<RecordingWidget>();
    // The name is set before registration because it prefixes each journal line, including the one
    // written on registering.
    late->name = "late";
    popup->RegisterWidget(late);
    // Both the record and the callback may be null.
    popup->Show(nullptr, nullptr);
    popup->UnregisterWidget(late);
    popup->Hide(nullptr);
    EXPECT_EQ(Count("late:registered"), 1);
    EXPECT_EQ(Count("late:w.afterAppear"), 1);
    EXPECT_EQ(Count("late:unregistered"), 1);
    EXPECT_EQ(Count("late:w.beforeDisappear"), 0);
}

TEST_F(UIFrameTest, CanvasGroupIsLockedWhileTheTransitionsRun) {
    Scene scene;
    auto* popup = scene.AddFrame<Popup<1>>("a");
    AddFade(popup->gameObject(), 0.2f);
    auto* slow = AddFade(Platform::GameObject::Create("child", popup->transform()), 0.5f);
    slow->gameObject()->AddComponent<Platform::Ui::CanvasGroup>();
    scene.Start();
    int showed = 0;
    popup->Show(nullptr, [&] { ++showed; });
    auto* group = popup->GetComponent<Platform::Ui::CanvasGroup>();
    // At 0.3 s the popup's own 0.2 s fade is over but the child's 0.5 s fade is not, so the lock
    // and the callback both wait. The next step reaches 0.6 s.
    StepSeconds(0.3f);
    EXPECT_FALSE(group->interactable());
    EXPECT_EQ(showed, 0);
    StepSeconds(0.3f);
    EXPECT_TRUE(group->interactable());
    EXPECT_EQ(showed, 1);
}

}  // namespace
