/*
 * Builds the game's interface in code: the UI scene, the splash screen and the consent menu.
 * Register must run before the scene or the templates are asked for, as it stores the builders
 * under their names. BuildUIScene assembles its tree under an inactive root, wires modules to
 * layers, and activates the root last, so components wake with their fields set. Among siblings,
 * later ones draw over earlier ones, so the order of creation and the explicit sibling moves
 * decide what covers what. The splash and consent builders each return a separate canvas with its
 * components already wired.
 */
#include "ui/scenes/GameScenes.h"

#include "board/contextui/ContextUIModule.h"
#include "board/controllers/Main.h"
#include "board/flyers/FloatingTextUtils.h"
#include "board/input/BoardPointer.h"
#include "board/input/InputBlockerUIModule.h"
#include "board/session/GameSessionServices.h"
#include "board/states/GameStateTransitionUI.h"
#include "framework/services/consent/GdprMenu.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "shell/startup/SplashScreenViewModel.h"
#include "shell/themes/ScreenTheme.h"
#include "shell/tutorial/HighlightModule.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/SafeArea.h"
#include "ui/framework/SpriteLoader.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPanelLayer.h"
#include "ui/framework/UIPopupBackground.h"
#include "ui/framework/UIPopupLayer.h"
#include "ui/framework/UIPopupQueueModule.h"
#include "ui/scenes/SplashProgressView.h"
#include "ui/screens/MetaLayouts.h"
#include "ui/screens/ProgressionLayouts.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/screens/TutorialLayout.h"
#include "ui/shop/ShopLayouts.h"
#include "ui/views/UIViews.h"
#include "ui/widgets/UiKit.h"
#include "ui/widgets/UiPalette.h"

using Platform::GameObject;
using Platform::float2;
using Platform::Render::TextAnchor;
using namespace UiKit;
using namespace Zelt::UI;

namespace {

// Sorting of the root canvases: the UI over the board, the splash over the UI, consent on top.
constexpr int UICanvasOrder = 10;
constexpr int SplashCanvasOrder = 900;
constexpr int ConsentCanvasOrder = 1000;

// Each layer fills its parent, so what is placed in it can anchor to the parent's full area.
GameObject* Layer(GameObject* parent, const char* name) {
    GameObject* go = Node(parent->transform(), name);
    Stretch(go);
    return go;
}

// A full-screen dim layer that also takes every touch below it.
Platform::Ui::Image* Overlay(GameObject* parent) {
    auto* overlay = Box(parent, "Overlay", "overlay", nullptr);
    Stretch(overlay->gameObject(), -400);
    return overlay;
}

// A text that reads as a link: opens a page through the handler.
Platform::Ui::Button* Link(GameObject* parent, const std::string& name, const std::string& text,
                           const std::string& handler, std::function<void()> call) {
    auto* label = Label(parent, name, text, 26, "primary", TextAnchor::MiddleCenter, true);
    // The text is the button's only graphic, so it must take touches itself or the link could not
    // be pressed.
    label->raycastTarget(true);
    auto* button = label->gameObject()->AddComponent<Platform::Ui::Button>();
    button->targetGraphic(label);
    button->onClick().AddPersistentListener(handler, std::move(call));
    return button;
}

// Builds the first-start card and returns it for the menu's consentTransform. The button callbacks
// keep the raw menu pointer, which stays valid as long as the menu does; both live under the same
// root canvas.
GameObject* ConsentPanel(GameObject* root, Zelt::Framework::Services::Consent::GdprMenu* menu) {
    auto* card = Box(root, "ConsentPanel", "surface");
    Place(card->gameObject(), Middle, {0, 0}, {470, 620});
    GameObject* go = card->gameObject();
    auto* title = Label(go, "Title", "Welcome to Tessera", 40, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -40}, {430, 60});
    auto* text = Label(go, "Text",
                       "Before you play, please read and accept our Terms of Service and Privacy Policy. "
                       "Your game progress is kept on this device.",
                       24, "textMuted");
    text->wrap(true);
    Place(text->gameObject(), Top, {0, -120}, {410, 170});
    // The two links sit 60 apart and are 48 high, which leaves 12 between them; a taller link
    // needs a larger step.
    Place(Link(go, "TermsLink", "Terms of Service", "OnTermsButton", [menu] { menu->OnTermsButton(); })->gameObject(),
          Top, {0, -320}, {360, 48});
    Place(Link(go, "PrivacyLink", "Privacy Policy", "OnPrivacyButton", [menu] { menu->OnPrivacyButton(); })->gameObject(),
          Top, {0, -380}, {360, 48});
    auto* accept = MakeButton(go, "AcceptButton", "Accept", "OnAcceptButton", [menu] { menu->OnAcceptButton(); },
                              "primary", "primaryText", 36);
    Place(accept->gameObject(), Bottom, {0, 44}, {320, 96});
    return go;
}

// The card for later visits, returned for the menu's privacyTransform. It has the same two links
// as the consent card, but in the opposite order, and offers deletion and closing instead of
// acceptance.
GameObject* PrivacyPanel(GameObject* root, Zelt::Framework::Services::Consent::GdprMenu* menu) {
    auto* card = Box(root, "PrivacyPanel", "surface");
    Place(card->gameObject(), Middle, {0, 0}, {470, 640});
    GameObject* go = card->gameObject();
    auto* title = Label(go, "Title", "Privacy", 42, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -40}, {430, 60});
    auto* text = Label(go, "Text",
                       "Deleting your data removes your progress, scores and settings from this device "
                       "and closes the game.",
                       24, "textMuted");
    text->wrap(true);
    Place(text->gameObject(), Top, {0, -120}, {410, 130});
    Place(Link(go, "PrivacyLink", "Privacy Policy", "OnPrivacyButton", [menu] { menu->OnPrivacyButton(); })->gameObject(),
          Top, {0, -270}, {360, 48});
    Place(Link(go, "TermsLink", "Terms of Service", "OnTermsButton", [menu] { menu->OnTermsButton(); })->gameObject(),
          Top, {0, -330}, {360, 48});
    // The danger colour sets the irreversible choice apart from the plain Close below it.
    auto* del = MakeButton(go, "DeleteButton", "Delete all my data", "OnDeleteButton",
                           [menu] { menu->OnDeleteButton(); }, "danger", "primaryText", 28);
    Place(del->gameObject(), Bottom, {0, 140}, {360, 84});
    auto* close = MakeButton(go, "CloseButton", "Close", "OnCloseButton", [menu] { menu->OnCloseButton(); },
                             "secondary", "secondaryText", 30);
    Place(close->gameObject(), Bottom, {0, 40}, {360, 80});
    return go;
}

}  // namespace

void GameScenes::Register() {
    // Hands over the function, not a position, so the pointer is read when a flight asks for it.
    FlyingObjectHelper::SetPointerStart(&BoardPointer::ViewportPoint);
    Platform::SceneManager::Register(UIScene, BuildUIScene);
    MetaLayouts::RegisterTemplates();
    FloatingTextUtils::RegisterTemplates();
    ProgressionLayouts::RegisterTemplates();
    // The splash and the consent menu are only registered here; their builders run when the
    // template is built, with the parent given then.
    Platform::Prefab::Register(SplashTemplate, [](Platform::Transform* parent) { return BuildSplash(parent); });
    Platform::Prefab::Register(ConsentMenuTemplate, [](Platform::Transform* parent) { return BuildConsentMenu(parent); });
    TutorialLayout::RegisterTemplates();
    ShopLayouts::RegisterTemplates();
}

// The order of steps matters: camera first, since two modules refer to it; then layers, screens
// and modules; then activation; and the board's owner last, when the interface it works with is
// awake.
void GameScenes::BuildUIScene(Platform::Scene&) {
    // The screens open in the theme the player chose last time.
    ScreenTheme::UseStored();
    // The board's camera: the session places and sizes it; its clear colour is the theme's.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    // Stands 10 back from the plane z = 0, looking at what is drawn there.
    camera->transform()->localPosition({0, 0, -10});
    cameraObject->AddComponent<ThemeColor>()->key = "background";

    GameObject* root = GameObject::Create("UI");
    // Everything below is wired before the manager wakes and initialises its modules.
    root->SetActive(false);
    root->AddComponent<Platform::Ui::RectTransform>();
    GameObject* canvas = UiKit::Canvas(root->transform(), "UICanvas", UICanvasOrder);
    // The layers and most modules are components of the canvas object itself, while the nodes they
    // manage are its children.
    auto* control = canvas->AddComponent<UIControlModule>();
    auto* panelLayer = canvas->AddComponent<UIPanelLayer>();
    auto* popupLayer = canvas->AddComponent<UIPopupLayer>();
    control->panelLayer = panelLayer;
    control->popupLayer = popupLayer;

    GameObject* safe = Layer(canvas, "SafeArea");
    safe->AddComponent<Zelt::UI::SafeArea>();
    // Siblings in drawing order: panels, top panels, popups, top popups. A default popup therefore
    // covers even a top panel. Swapping two of these lines changes what hides what.
    GameObject* panels = Layer(safe, "Panels");
    GameObject* panelsTop = Layer(safe, "PanelsTop");
    GameObject* popups = Layer(safe, "Popups");
    GameObject* popupsTop = Layer(safe, "PopupsTop");
    // These maps tell each layer which node holds a given priority; a new priority needs both a
    // node above and an entry here.
    panelLayer->priorities = {{UIPanelPriority::Default, panels->transform()}, {UIPanelPriority::Top, panelsTop->transform()}};
    popupLayer->priorities = {{UIPopupPriority::Default, popups->transform()}, {UIPopupPriority::Top, popupsTop->transform()}};

    // Created before the popups, so it starts as the first child of their node and lies behind
    // them.
    auto* dim = Box(popups, "PopupBackground", "overlay", nullptr);
    Stretch(dim->gameObject(), -400);
    // Starts fully transparent and, below, inactive, so it neither darkens the screen nor takes
    // touches before a popup needs it.
    dim->gameObject()->AddComponent<Platform::Ui::CanvasGroup>()->alpha(0);
    auto* dimButton = dim->gameObject()->AddComponent<Platform::Ui::Button>();
    auto* background = dim->gameObject()->AddComponent<UIDarkPopupBackground>();
    background->button = dimButton;
    popupLayer->background = background;
    dim->gameObject()->SetActive(false);

    // The screens are created as children of the default popup node, while the root is still
    // inactive.
    ScreenLayouts::BuildMain(popups->transform());
    ScreenLayouts::BuildInGame(popups->transform());
    ScreenLayouts::BuildGameOver(popups->transform());
    ScreenLayouts::BuildSettings(popups->transform());
    ScreenLayouts::BuildRevive(popups->transform());
    ScreenLayouts::BuildGeneric(popups->transform());
    ShopLayouts::BuildShopPopup(popups->transform());
    ShopLayouts::BuildShopConfirmation(popups->transform());
    MetaLayouts::BuildRewardPopup(popups->transform());
    // The one screen built under Panels, so an open popup covers the currency display.
    MetaLayouts::BuildCurrencyPanel(panels->transform());
    ProgressionLayouts::BuildDailyReward(popups->transform());
    ProgressionLayouts::BuildLevelUp(popups->transform());

    // The canvases draw over the screen, so the UI camera is the board's: sizes stay in step.
    auto* cameraModule = canvas->AddComponent<UICameraModule>();
    cameraModule->camera = camera;

    // Over every screen: takes all touches while someone blocks input.
    auto* inputBlocker = canvas->AddComponent<InputBlockerUIModule>();
    // Created here because the module needs it, but moved to the end of the canvas further down,
    // after the flights have been placed.
    GameObject* blocker = Layer(canvas, "InputBlocker");
    // The image is invisible at alpha 0 yet still a touch target; an empty node would let touches
    // through.
    blocker->AddComponent<Platform::Ui::Image>()->color({0, 0, 0, 0});
    // Its active state is the switch: while it is off, the screens below receive their touches.
    blocker->SetActive(false);
    inputBlocker->inputBlocker = blocker;

    // Context UIs hover over the board, under every screen.
    GameObject* contextLayer = Layer(canvas, "ContextUI");
    // Created after SafeArea, it would otherwise draw over the screens; as first sibling it lies
    // beneath them.
    contextLayer->transform()->SetAsFirstSibling();
    auto* contextUI = contextLayer->AddComponent<ContextUIModule>();

    // The screen between two game states: fades in, then out.
    auto* transitionBox = Box(canvas, "GameStateTransition", "background", nullptr);
    Stretch(transitionBox->gameObject(), -400);
    GameObject* transitionObject = transitionBox->gameObject();
    auto* transitionGroup = transitionObject->AddComponent<Platform::Ui::CanvasGroup>();
    auto* transitionUI = transitionObject->AddComponent<GameStateTransitionUI>();
    transitionUI->anim = transitionObject->AddComponent<Platform::Animation>();
    // The object is activated before a fade is wanted in a known direction, so the clip is started
    // by name, not by waking.
    transitionUI->anim->playAutomatically = false;
    // Makes a clip's sampling function from two alphas; t is in seconds. For fade(0, 1), t = 0.15
    // gives 0.5; for fade(1, 0), t = 0.075 gives 0.75. The captures are copies because the
    // function outlives this builder.
    auto fade = [transitionGroup](float from, float to) {
        return [transitionGroup, from, to](GameObject&, float t) { transitionGroup->alpha(from + (to - from) * t / 0.3f); };
    };
    // The clip length must equal the 0.3 divisor in fade: a 0.6 s clip would run the alpha up to
    // 2. The names are read from the component, so the clips are stored under the names it holds.
    transitionUI->anim->AddClip({transitionUI->appearClipName, 0.3f, false, fade(0, 1), {}});
    transitionUI->anim->AddClip({transitionUI->disappearClipName, 0.3f, false, fade(1, 0), {}});
    transitionObject->SetActive(false);

    auto* manager = root->AddComponent<UIManager>();
    // Modules made further down are appended to this list. All of them must be in it before the
    // root is activated, because the manager initialises what it finds when it wakes.
    manager->modules = {control, cameraModule, inputBlocker, contextUI, transitionUI};
    // Flights draw over every screen; their canvas is the whole screen, outside the safe area.
    GameObject* flights = Layer(canvas, "FlyingObjects");
    auto* flyingModule = canvas->AddComponent<FlyingObjectModule>();
    // Flights are tied to the whole canvas and the board's camera, so positions on the board and
    // in the interface can be related.
    flyingModule->targetRoot = canvas;
    flyingModule->uiCamera = camera;
    flyingModule->layers = {{"Default", flights->transform()}};
    MetaLayouts::BuildFlightTargets(canvas->transform());
    ProgressionLayouts::BuildTrophyTarget(canvas->transform(), flyingModule);
    // After the targets: the layer of flights draws over them and over every screen.
    flights->transform()->SetAsLastSibling();
    manager->modules.push_back(flyingModule);
    // Rewards wait for the reward popup that is open to close.
    auto* popupQueue = canvas->AddComponent<UIPopupQueueModule>();
    manager->modules.push_back(popupQueue);
    // The input blocker covers even the flights.
    blocker->transform()->SetAsLastSibling();
    // Tutorial steps and their darkening, over the screens.
    manager->modules.push_back(TutorialLayout::Build(root->transform(), canvas->transform()));
    // Wakes the tree in one go. The dim, the input blocker and the transition stay off, because
    // each was deactivated on its own object.
    root->SetActive(true);

    // The board game's owner lives beside the screens that start and end its games.
    GameObject::Create("Main")->AddComponent<Main>();
    // The session calls this later to swap screens. It captures nothing, since the views are
    // reached by global name; the Main hidden here is the popup, not the component created just
    // above.
    GameSessionServices::SetShowIngamePopup([] {
        UIViews::Popup::Main.Hide();
        UIViews::Popup::Ingame.Show();
    });
}

// Draws in creation order: background, logo and title, bar, error card. The view model and the
// view are added last, when the parts they point to exist.
GameObject* GameScenes::BuildSplash(Platform::Transform* parent) {
    GameObject* root = UiKit::Canvas(parent, "SplashScreen", SplashCanvasOrder);
    // One group over the whole canvas lets the view model fade all of the splash through a single
    // alpha.
    auto* group = root->AddComponent<Platform::Ui::CanvasGroup>();
    auto* bg = Box(root, "Background", "background", nullptr);
    Stretch(bg->gameObject());

    auto* logo = Box(root, "Logo", "primary", nullptr);
    logo->sprite(Zelt::UI::SpriteLoader::GetSprite("UI#Logo"));
    // Fits the picture inside the 170x170 square without stretching it.
    logo->preserveAspect(true);
    Place(logo->gameObject(), Middle, {0, 150}, {170, 170});
    auto* title = Label(root, "Title", "Tessera", 80, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Middle, {0, -10}, {500, 110});

    // Groups the track and its caption under one node, so the view model can hide both together.
    GameObject* bar = Node(root->transform(), "Bar");
    Place(bar, Bottom, {0, 150}, {360, 90});
    // The helper's result is the moving part, which the view receives as its fill; the track
    // itself needs no reference.
    auto* fill = Bar(bar, "Track", Top, {0, 0}, {360, 18});
    auto* label = Label(bar, "Progress", "Loading\u2026", 22, "textMuted");
    Place(label->gameObject(), Bottom, {0, 0}, {360, 40});

    // Takes the bar's place when start-up stops: what is wrong and where, for the player to read.
    auto* error = Box(root, "Error", "surface");
    Place(error->gameObject(), Middle, {0, -230}, {490, 290});
    auto* heading = Label(error->gameObject(), "Heading", "Tessera cannot start", 26, "danger",
                          TextAnchor::MiddleCenter, true);
    Place(heading->gameObject(), Top, {0, -20}, {450, 40});
    // Empty until start-up fails, when the view supplies the text. Wrapping keeps a long message
    // within the 450 wide area.
    auto* reason = Label(error->gameObject(), "Reason", "", 18, "text", TextAnchor::UpperCenter);
    reason->wrap(true);
    reason->richText(false);  // names from files and rows are shown as written, never as markup
    Place(reason->gameObject(), Top, {0, -72}, {450, 200});
    error->gameObject()->SetActive(false);

    auto* viewModel = root->AddComponent<SplashScreenViewModel>();
    viewModel->canvasGroup = group;
    viewModel->bar = bar;
    auto* view = root->AddComponent<SplashProgressView>();
    view->viewModel = viewModel;
    view->fill = fill;
    view->label = label;
    view->errorPanel = error->gameObject();
    view->errorText = reason;
    return root;
}

// Builds both cards at once and gives their transforms to the menu, which is added first because
// the cards' buttons capture it.
GameObject* GameScenes::BuildConsentMenu(Platform::Transform* parent) {
    GameObject* root = UiKit::Canvas(parent, "GdprMenu", ConsentCanvasOrder);
    auto* menu = root->AddComponent<Zelt::Framework::Services::Consent::GdprMenu>();
    // Must come before the cards: as a later sibling it would lie over them and take the touches
    // meant for their buttons.
    Overlay(root);
    menu->consentTransform = ConsentPanel(root, menu)->transform();
    menu->privacyTransform = PrivacyPanel(root, menu)->transform();
    return root;
}
