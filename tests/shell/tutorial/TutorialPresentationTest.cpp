// How steps are shown: the panel builds a step's template and runs its components, the highlight
// module lifts elements and darkens the rest with holes for touches, the world resize, the
// clickable area, and the screen-blocking step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/entityview/ViewController.h"
#include "board/input/BlockInput.h"
#include "board/input/InputBlockerUIModule.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/services/AppServices.h"
#include "shell/startup/AppServicesBuilder.h"
#include "shell/tutorial/ClickableArea.h"
#include "shell/tutorial/HighlightBoard.h"
#include "shell/tutorial/HighlightModule.h"
#include "shell/tutorial/HighlightUI.h"
#include "shell/tutorial/ITutorialStep.h"
#include "shell/tutorial/ResizeForWorld.h"
#include "shell/tutorial/SetWorldPosition.h"
#include "shell/tutorial/TutorialNode.h"
#include "shell/tutorial/TutorialPanel.h"
#include "tests/shell/startup/StartupFixture.h"
#include "tests/support/EngineFixture.h"
#include "ui/framework/UIManager.h"
#include "ui/widgets/UIHighlighter.h"
#include "world/contexts/Contexts.h"

namespace {

using Platform::GameObject;

// One log shared by every RecordingStep, kept in a function-local static so that it outlives the
// step objects the panel destroys. It also carries over from test to test, which is why SetUp
// clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class RecordingStep : public Platform::Behaviour, public ITutorialStep {
public:
    void Enter(const std::string& id) override { Calls().push_back("enter:" + id); }
    void Exit() override { Calls().push_back("exit"); }
};

// Anchors and pivot all sit at the bottom-left corner, so position and size delta read as a plain
// rectangle: {100, 100, 200, 200} covers 100 to 300 on both axes. A null parent leaves the object
// as a root.
GameObject* RectObject(Platform::Transform* parent, const std::string& name, Platform::Rect area) {
    GameObject* go = GameObject::Create(name);
    auto* rect = go->AddComponent<Platform::Ui::RectTransform>();
    if (parent) go->transform()->SetParent(parent, false);
    rect->anchorMin({0, 0});
    rect->anchorMax({0, 0});
    rect->pivot({0, 0});
    rect->anchoredPosition({area.x, area.y});
    rect->sizeDelta({area.width, area.height});
    return go;
}

// One scene for all the tests: "Screens" holds the elements that can be lifted, "TutorialCanvas"
// carries the highlight module and the input blocker, and the manager on the root lists both
// modules. The panel is spawned outside that tree.
class TutorialPresentationTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
        Platform::Screen::SetSize(1080, 1920);
        uiRoot = GameObject::Create("UI");
        // The tree is wired under an inactive root and switched on at the end, so the module's
        // fields and the manager's list are filled in before anything in it becomes active.
        uiRoot->SetActive(false);
        GameObject* screens = RectObject(uiRoot->transform(), "Screens", {0, 0, 1080, 1920});
        auto addHighlighter = [&](const std::string& name, const std::string& id) {
            auto* h = RectObject(screens->transform(), name, {0, 0, 100, 100})->AddComponent<UIHighlighter>();
            h->id = id;
            return h;
        };
        a = addHighlighter("A", "a");
        addHighlighter("A2", "a");  // a repeated id: the first one wins
        addHighlighter("Unnamed", "");

        GameObject* canvas = RectObject(uiRoot->transform(), "TutorialCanvas", {0, 0, 1080, 1920});
        module = canvas->AddComponent<HighlightModule>();
        GameObject* darkening = RectObject(canvas->transform(), "Darkening", {0, 0, 1080, 1920});
        GameObject* dark = RectObject(darkening->transform(), "Dark", {0, 0, 1080, 1920});
        module->canvas = screens->transform();
        module->parent = darkening->transform();
        module->dark = dark;
        module->image = dark->AddComponent<Platform::Ui::Image>();
        blocker = canvas->AddComponent<InputBlockerUIModule>();
        blocker->inputBlocker = GameObject::Create("Cover");
        // The cover starts hidden, so a later check that it is active can only pass if a block was
        // counted.
        blocker->inputBlocker->SetActive(false);
        auto* manager = uiRoot->AddComponent<Zelt::UI::UIManager>();
        manager->modules = {module, blocker};
        uiRoot->SetActive(true);
        panel = Spawn<TutorialPanel>("Panel");
    }

    GameObject* uiRoot = nullptr;
    UIHighlighter* a = nullptr;
    HighlightModule* module = nullptr;
    InputBlockerUIModule* blocker = nullptr;
    TutorialPanel* panel = nullptr;
};

TEST_F(TutorialPresentationTest, UiHighlightsAndTheDarkening) {
    // Three highlighters are in the tree but the map holds one: the repeated "a" is dropped and
    // the empty id is not entered.
    ASSERT_EQ(module->highlighters.size(), 1u);
    EXPECT_EQ(module->highlighters["a"].Get(), a);
    EXPECT_FALSE(module->parent->gameObject()->activeSelf());

    module->AddHighlight("nope", true, true);  // unknown: nothing lifted, darkening refreshed
    EXPECT_TRUE(module->activeUiHighlights.empty());
    EXPECT_FALSE(module->parent->gameObject()->activeSelf());

    module->AddHighlight("a", true, true);
    // A second request neither adds an entry nor counts up, so the single RemoveHighlight below is
    // enough to empty the list and hide the root.
    module->AddHighlight("a", true, true);
    EXPECT_EQ(module->activeUiHighlights.size(), 1u) << "the same element is listed once";
    EXPECT_TRUE(module->parent->gameObject()->activeSelf());
    EXPECT_TRUE(module->image->enabled());

    module->RemoveHighlight("a");
    EXPECT_TRUE(module->activeUiHighlights.empty());
    EXPECT_FALSE(module->parent->gameObject()->activeSelf()) << "nothing highlighted: the darkening root hides";
}

TEST_F(TutorialPresentationTest, TheUiStepLiftsItsElementsAndItsExitPutsThemDown) {
    auto* step = Spawn<HighlightUI>("Step");
    // Only one of the two entries names a highlighter. The unknown one is passed over without
    // stopping the other or leaving an empty slot in the list.
    step->objects = {{"a", true}, {"nope", false}};
    step->Enter("s");
    ASSERT_EQ(module->activeUiHighlights.size(), 1u);
    EXPECT_EQ(module->activeUiHighlights[0].Get(), a);
    EXPECT_TRUE(module->parent->gameObject()->activeSelf());
    step->Exit();
    EXPECT_TRUE(module->activeUiHighlights.empty());
    EXPECT_FALSE(module->parent->gameObject()->activeSelf());
}

// A piece id listed twice is lifted once; the exit puts every renderer back where it was and
// hides the tiles.
TEST_F(TutorialPresentationTest, TheBoardStepLiftsEachPieceOnceAndItsExitPutsEverythingBack) {
    GameContext& game = *Contexts::sharedInstance().game;
    GameObject* view = GameObject::Create("PieceView");
    auto* controller = view->AddComponent<ViewController>();
    GameObject* art = GameObject::Create("Art");
    art->transform()->SetParent(view->transform(), false);
    auto* sprite = art->AddComponent<Platform::Render::SpriteRenderer>();
    // These starting values differ from the "UI" and 100 used while lifted, so a step that failed
    // to restore the renderer would show up after Exit.
    sprite->sortingLayerName("Default");
    sprite->sortingOrder(3);
    GameEntity* piece = game.CreateEntity();
    piece->AddConfigId("block");
    piece->AddGridElementPosition({3, 3, 1});
    // The view is what ties the entity to the sprite: the step finds the piece by config id and
    // reaches the renderer in the child object through the controller.
    piece->AddView(controller);
    GameEntity* wide = game.CreateEntity();  // no view: its cells' tiles light up instead
    wide->AddConfigId("wide");
    wide->AddGridElementPosition({0, 0, 1});
    // Two cells wide and one high from (0, 0), so it covers (0, 0) and (1, 0). The tile at (2, 0)
    // lies just outside and must stay off.
    wide->AddGridElementSize({2, 1});
    GameObject* tiles[3];
    for (int x = 0; x < 3; ++x) {
        tiles[x] = RectObject(nullptr, "Tile", {100.f * x, 0, 100, 100});
        tiles[x]->SetActive(false);
        // The module finds a tile by the text key of its cell, so the tiles are registered under
        // CellKey and not by position on screen.
        module->objects[HighlightModule::CellKey({x, 0})] = tiles[x];
    }

    auto* step = Spawn<HighlightBoard>("Step");
    step->pieceIds = {"block", "wide", "block"};
    step->useSortingOrders = true;
    step->Enter("s");
    EXPECT_EQ(sprite->sortingLayerName(), "UI");
    EXPECT_EQ(sprite->sortingOrder(), 100);
    // Three ids give one sorting group: "block" counts once although listed twice, and "wide" has
    // no renderer to lift.
    EXPECT_EQ(module->sortingGroups.size(), 1u) << "lifted once";
    EXPECT_TRUE(tiles[0]->activeSelf() && tiles[1]->activeSelf());
    EXPECT_FALSE(tiles[2]->activeSelf());
    EXPECT_TRUE(module->parent->gameObject()->activeSelf());
    step->Exit();
    EXPECT_EQ(sprite->sortingLayerName(), "Default");
    EXPECT_EQ(sprite->sortingOrder(), 3);
    EXPECT_FALSE(tiles[0]->activeSelf() || tiles[1]->activeSelf());
    EXPECT_FALSE(module->parent->gameObject()->activeSelf());

    // Tiles by cell when no piece is named.
    step->pieceIds.clear();
    step->tilePositions = {{2, 0}};
    // The same step object is entered a second time. Tile 0 staying off shows that nothing from
    // the first run is left in the step or the module.
    step->Enter("t");
    EXPECT_TRUE(tiles[2]->activeSelf());
    EXPECT_FALSE(tiles[0]->activeSelf());
    step->Exit();
    EXPECT_FALSE(tiles[2]->activeSelf());
    // The entities were made in the shared contexts and not in the fixture's scene, so the test
    // destroys them itself.
    piece->Destroy();
    wide->Destroy();
}

TEST_F(TutorialPresentationTest, TheDarkeningTakesTouchesExceptThroughActiveHoles) {
    // The hole spans 100 to 300 on both axes, so (150, 150) is inside it and (500, 500) is
    // outside. A result of true means the darkening takes the touch; false lets it pass to what
    // lies beneath.
    GameObject* hole = RectObject(nullptr, "Hole", {100, 100, 200, 200});
    module->objects[HighlightModule::CellKey({1, 2})] = hole;
    EXPECT_EQ(HighlightModule::CellKey({1, 2}), "(1, 2)");
    module->HighlightTiles({{1, 2}});
    EXPECT_TRUE(module->parent->gameObject()->activeSelf());
    EXPECT_FALSE(module->IsRaycastLocationValid({150, 150}, nullptr)) << "inside the hole the touch goes through";
    EXPECT_TRUE(module->IsRaycastLocationValid({500, 500}, nullptr));

    // Removing the board highlight switches the hole object off but leaves it in the module's map,
    // so the raycast check has to look at the active state and not just at the rectangle.
    module->RemoveBoardHighlight();
    EXPECT_FALSE(hole->activeSelf());
    EXPECT_TRUE(module->IsRaycastLocationValid({150, 150}, nullptr)) << "an inactive hole lets nothing through";
    EXPECT_FALSE(module->parent->gameObject()->activeSelf());

    auto* area = RectObject(nullptr, "Area", {0, 0, 1080, 1920})->AddComponent<ClickableArea>();
    EXPECT_TRUE(area->IsRaycastLocationValid({150, 150}, nullptr)) << "no rectangles: takes every touch";
    // transform() returns the base type while the list wants RectTransform, hence the cast; it
    // succeeds because RectObject adds that component. The opening ends at 300, so (400, 400) is
    // still taken.
    area->rectTransforms = {dynamic_cast<Platform::Ui::RectTransform*>(RectObject(nullptr, "Opening", {100, 100, 200, 200})->transform())};
    EXPECT_FALSE(area->IsRaycastLocationValid({150, 150}, nullptr));
    EXPECT_TRUE(area->IsRaycastLocationValid({400, 400}, nullptr));
}

TEST_F(TutorialPresentationTest, WorldResizeScalesWithTheScreenAndKeepsZ) {
    // The base 0.79 belongs to 9:16 and grows with relative height: 2400/1080 is 1.25 times
    // 1920/1080, and 0.79 * 1.25 = 0.9875. A ratio below 16:9 in height, such as 1440 by 1920,
    // does not shrink it.
    EXPECT_NEAR(ResizeForWorld::Scale(1080, 1920), 0.79f, 1e-5f);
    EXPECT_NEAR(ResizeForWorld::Scale(1440, 1920), 0.79f, 1e-5f) << "wider than 9:16 keeps the base";
    EXPECT_NEAR(ResizeForWorld::Scale(1080, 2400), 0.9875f, 1e-5f);
    // The screen size has to be in place before Enter, which works out the scale. SetUp left it at
    // 1920 high, which would give 0.79.
    Platform::Screen::SetSize(1080, 2400);
    auto* resize = Spawn<ResizeForWorld>("Resize");
    resize->Enter("s");
    const auto scale = resize->transform()->localScale();
    EXPECT_NEAR(scale.x, 0.9875f, 1e-5f);
    EXPECT_NEAR(scale.y, 0.9875f, 1e-5f);
    EXPECT_EQ(scale.z, 1.0f);
}

TEST_F(TutorialPresentationTest, ThePanelRunsEachStepsComponentsOnceAndBlocksWhileAsked) {
    // The template puts one blocking component on the root and one on a child, so a count of two
    // shows that the panel also runs components further down the tree.
    Platform::Prefab::Register("Test/BlockingStep", [](Platform::Transform* parent) {
        GameObject* root = GameObject::Create("Step");
        root->transform()->SetParent(parent, false);
        root->AddComponent<RecordingStep>();
        root->AddComponent<BlockInput>();
        GameObject* child = GameObject::Create("Child");
        child->transform()->SetParent(root->transform(), false);
        child->AddComponent<BlockInput>();
        return root;
    });
    TutorialStepNode first, second, broken;
    first.id = "first";
    first.template_ = "Test/BlockingStep";
    second.id = "second";
    second.template_ = "Test/BlockingStep";
    broken.id = "broken";
    // Nothing is registered under this path, so the panel has no template to build for the step.
    broken.template_ = "Test/Nothing";

    panel->ShowStep(&first);
    EXPECT_EQ(blocker->inputBlock, 2) << "two blocking components add two";
    EXPECT_TRUE(blocker->inputBlocker->activeSelf());
    // Kept in a local because the panel's own reference moves on with the next step. The old
    // object is then only marked for destruction, so it can still be asked about below.
    GameObject* firstObject = panel->currentStepGameObject.Get();
    ASSERT_NE(firstObject, nullptr);
    EXPECT_EQ(firstObject->transform()->parent(), panel->transform());

    panel->ShowStep(&second);
    // Leaving the first step takes two off and entering the second adds two. A skipped exit would
    // show here as 4.
    EXPECT_EQ(blocker->inputBlock, 2);
    EXPECT_TRUE(firstObject->IsDestroyRequested());

    // A step that cannot be built still ends the one before it: the blocks drop to 0 and the cover
    // hides. The node becomes the current step all the same, with no object behind it.
    panel->ShowStep(&broken);
    EXPECT_EQ(blocker->inputBlock, 0);
    EXPECT_FALSE(blocker->inputBlocker->activeSelf());
    EXPECT_TRUE(HasLog("Tutorial step \"broken\" has no template that can be built: \"Test/Nothing\"", Platform::LogType::Error));
    EXPECT_EQ(panel->currentStep, &broken);

    panel->ShowStep(nullptr);
    EXPECT_EQ(panel->currentStep, nullptr);
    // Each built step is entered and left exactly once. "broken" adds nothing because it had no
    // components to run, and the final null step finds none left to exit.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enter:first", "exit", "enter:second", "exit"}));
}

// Built on the startup fixture because the test brings up the app services before it enters any
// step.
class SetWorldPositionTest : public StartupFixture {};

TEST_F(SetWorldPositionTest, APositionAtOnceOrAfterTheGivenFrames) {
    StoreConsent();
    AppServicesBuilder::Initialize();
    StepFrames(5);
    auto* now = Spawn<SetWorldPosition>("Now");
    now->worldPosition = {1, 2, 3};
    // No delay is set on this one, so the position is already there when Enter returns, without a
    // frame in between.
    now->Enter("s");
    EXPECT_EQ(now->transform()->position(), Platform::float3(1, 2, 3));

    auto* later = Spawn<SetWorldPosition>("Later");
    later->worldPosition = {4, 5, 6};
    // With a delay of 2 the object stays at the origin through Enter and the first frame, and
    // moves on the second.
    later->frameDelay = 2;
    later->Enter("s");
    EXPECT_EQ(later->transform()->position(), Platform::float3(0, 0, 0));
    StepFrames(1);
    EXPECT_EQ(later->transform()->position(), Platform::float3(0, 0, 0)) << "one frame of two";
    StepFrames(1);
    EXPECT_EQ(later->transform()->position(), Platform::float3(4, 5, 6));
}

}  // namespace
