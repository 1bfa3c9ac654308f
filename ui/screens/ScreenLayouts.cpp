/*
 * Builds each screen as a tree of objects from the UiKit helpers and returns its frame. Button
 * lambdas hold the bare popup pointer and call its handlers, while parts that the popup itself has
 * to reach later are stored in its fields. Text that changes arrives in two ways: score labels are
 * bound to a ScoreViewModel on the frame, and the revive and generic popups listen to their own
 * property changes. Positions are fixed offsets from an anchor, so moving or resizing one element
 * usually means adjusting its neighbours.
 */
#include "ui/screens/ScreenLayouts.h"

#include <string>

#include "board/score/ScoreViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/binding/BindText.h"
#include "ui/framework/SpriteLoader.h"
#include "ui/screens/GameOverPopup.h"
#include "ui/screens/GenericPopup.h"
#include "ui/screens/InGamePopup.h"
#include "ui/screens/MainPopup.h"
#include "ui/screens/RevivePopup.h"
#include "ui/screens/SettingsPopup.h"
#include "ui/shop/ShopLayouts.h"
#include "ui/widgets/AnimatedToggle.h"
#include "ui/widgets/UiFrames.h"
#include "ui/widgets/UiKit.h"

using Platform::GameObject;
using Platform::float2;
using Platform::Render::TextAnchor;
using namespace UiKit;

namespace {

// One sprite name serves twice: "Gear" names the object "IconGear" and loads the sprite "UI#Gear".
Platform::Ui::Image* Icon(GameObject* parent, const char* sprite, const std::string& colorKey, float2 size) {
    return SpriteIcon(parent, std::string("Icon") + sprite, Zelt::UI::SpriteLoader::GetSprite(std::string("UI#") + sprite),
                      colorKey, Middle, {0, 0}, size);
}

// A round button showing an icon.
Platform::Ui::Button* IconButton(GameObject* parent, const std::string& name, const char* sprite,
                                 const std::string& handler, std::function<void()> call) {
    // The caption is empty, so the icon added as a child is what tells the player what the button
    // does.
    auto* button = MakeButton(parent, name, "", handler, std::move(call), "secondary", "secondaryText");
    Icon(button->gameObject(), sprite, "secondaryText", {40, 40});
    return button;
}

// A label that shows `property` of the screen's ScoreViewModel through `format`. The model is set
// rather than searched for: the frame on the same object is a view model too.
Zelt::UI::UITextBinder* BindScore(ScoreViewModel* model, Platform::Ui::Text* label, const char* property,
                                  const char* format = "{0}") {
    return Zelt::UI::BindText(label, model, {property}, format);
}

// The score view model of a screen, on the frame's own object: it lives while the screen shows.
ScoreViewModel* AddScoreViewModel(GameObject* frame, bool animated) {
    auto* model = frame->AddComponent<ScoreViewModel>();
    model->isAnimatedScoreUpdate = animated;
    return model;
}

// A small box with a caption at the top and a bound number at the bottom. Both labels follow the
// box's width, but their heights are fixed, so a much lower box would make them overlap. The "0"
// is only what the label holds until the binding writes to it.
Platform::Ui::Text* ScoreBox(ScoreViewModel* model, GameObject* parent, const std::string& name,
                             const std::string& caption, const char* property, float2 anchor, float2 position,
                             float2 size) {
    auto* box = Box(parent, name, "surfaceAlt");
    Place(box->gameObject(), anchor, position, size);
    auto* cap = Label(box->gameObject(), "Caption", caption, 18, "textMuted", TextAnchor::MiddleCenter, true);
    Place(cap->gameObject(), Top, {0, -8}, {size.x, 26});
    auto* value = Label(box->gameObject(), "Value", "0", 36, "text", TextAnchor::MiddleCenter, true);
    Place(value->gameObject(), Bottom, {0, 8}, {size.x, 48});
    BindScore(model, value, property);
    return value;
}

}  // namespace

namespace ScreenLayouts {

MainPopup* BuildMain(Platform::Transform* parent) {
    auto* popup = FrameRoot<MainPopup>(parent, "MainPopup", "main_popup");
    // This screen brings its own background, so the frame's is switched off, and a click beside
    // the buttons must not close it.
    popup->defaultProperties->background = false;
    popup->defaultProperties->closeOnBackgroundClicked = false;
    GameObject* go = popup->gameObject();
    auto* bg = Box(go, "Background", "background", nullptr);
    Stretch(bg->gameObject(), -400);  // past the safe area to the screen's edges

    auto* logo = Icon(go, "Logo", "primary", {150, 150});
    Place(logo->gameObject(), Top, {0, -170}, {150, 150});
    auto* title = Label(go, "Title", "Tessera", 84, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -340}, {500, 110});
    auto* tagline = Label(go, "Tagline", "Slide. Merge. Grow.", 28, "textMuted");
    Place(tagline->gameObject(), Top, {0, -440}, {500, 40});

    // One model on the frame feeds both labels below; each binding picks its own property from it.
    auto* scores = AddScoreViewModel(go, false);
    auto* best = Label(go, "Best", "", 30, "text", TextAnchor::MiddleCenter, true);
    Place(best->gameObject(), Middle, {0, -40}, {400, 44});
    // The value replaces {0}, so a high score of 120 reads "Best  120".
    BindScore(scores, best, "HighScore", "Best  {0}");
    auto* last = Label(go, "Last", "", 24, "textMuted", TextAnchor::MiddleCenter);
    Place(last->gameObject(), Middle, {0, -90}, {400, 36});
    BindScore(scores, last, "LastScore", "Last game  {0}");

    auto* play = MakeButton(go, "PlayButton", "Play", "OnPlay", [popup] { popup->OnPlay(); }, "primary", "primaryText", 40);
    Place(play->gameObject(), Bottom, {0, 250}, {320, 104});
    auto* settings = IconButton(go, "SettingsButton", "Gear", "OpenSettings", [popup] { popup->OpenSettings(); });
    Place(settings->gameObject(), Bottom, {55, 110}, {84, 84});
    // The shop entry mirrors the settings button around the bottom centre, at -55 against 55.
    // Their centres are 110 apart and the settings button is 84 wide, so a larger button eats into
    // the space between them.
    ShopLayouts::BuildShopEntry(go, Bottom, {-55, 110});
    return popup;
}

InGamePopup* BuildInGame(Platform::Transform* parent) {
    auto* popup = FrameRoot<InGamePopup>(parent, "InGamePopup", "ingame_popup");
    // A frame background would lie over the board, and closing on a background click would end the
    // screen at a stray tap.
    popup->defaultProperties->background = false;
    popup->defaultProperties->closeOnBackgroundClicked = false;
    GameObject* go = popup->gameObject();
    // Nothing here covers the board: swipes over it must reach the board, not the UI.
    auto* title = Label(go, "Title", "Tessera", 44, "text", TextAnchor::MiddleLeft, true);
    Place(title->gameObject(), {0, 1}, {28, -28}, {220, 64});
    auto* scores = AddScoreViewModel(go, true);  // the score counts up to each new value
    // Both boxes hang from the top right corner and share one model. They are offset by 170 - 24 =
    // 146 and are 136 wide, which leaves a gap of 10; a wider box needs a larger offset for this
    // one.
    ScoreBox(scores, go, "ScoreBox", "SCORE", "Score", {1, 1}, {-170, -24}, {136, 88});
    ScoreBox(scores, go, "BestBox", "BEST", "HighScore", {1, 1}, {-24, -24}, {136, 88});

    auto* restart = IconButton(go, "RestartButton", "Restart", "OnRestart", [popup] { popup->OnRestart(); });
    Place(restart->gameObject(), {0, 1}, {28, -128}, {72, 72});
    auto* settings = IconButton(go, "SettingsButton", "Gear", "OpenSettings", [popup] { popup->OpenSettings(); });
    Place(settings->gameObject(), {1, 1}, {-28, -128}, {72, 72});

    auto* banner = Box(go, "NoSpaceLeft", "surface");
    Place(banner->gameObject(), Bottom, {0, 40}, {470, 190});
    auto* msg = Label(banner->gameObject(), "Message", "No space left!", 36, "text", TextAnchor::MiddleCenter, true);
    Place(msg->gameObject(), Top, {0, -18}, {440, 56});
    auto* over = MakeButton(banner->gameObject(), "GameOverButton", "See result", "OnGameOver",
                            [popup] { popup->OnGameOver(); }, "accent", "primaryText", 32);
    Place(over->gameObject(), Bottom, {0, 24}, {300, 84});
    // The banner is built along with the screen but starts inactive. This field is the popup's
    // handle to it, so it has to point at the whole banner, with message and button inside.
    popup->noSpaceLeft = banner->gameObject();
    banner->gameObject()->SetActive(false);
    return popup;
}

GameOverPopup* BuildGameOver(Platform::Transform* parent) {
    auto* popup = FrameRoot<GameOverPopup>(parent, "GameOverPopup", "gameover_popup");
    // A click beside the card does not close this popup, so the player leaves it through one of
    // the two buttons.
    popup->defaultProperties->closeOnBackgroundClicked = false;
    GameObject* card = Card(popup->gameObject(), {440, 520})->gameObject();
    auto* title = Label(card, "Title", "Game over", 52, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -36}, {400, 70});
    auto* scores = AddScoreViewModel(popup->gameObject(), false);
    // The game that has just ended.
    ScoreBox(scores, card, "ScoreBox", "SCORE", "LastScore", Top, {-84, -130}, {150, 96});
    // The boxes sit 84 to either side of the middle, so 168 apart; at a width of 150 that leaves a
    // gap of 18.
    ScoreBox(scores, card, "BestBox", "BEST", "HighScore", Top, {84, -130}, {150, 96});
    auto* restart = MakeButton(card, "RestartButton", "Play again", "OnRestart", [popup] { popup->OnRestart(); },
                               "primary", "primaryText", 34);
    Place(restart->gameObject(), Bottom, {0, 130}, {320, 92});
    auto* home = MakeButton(card, "HomeButton", "Home", "OnHome", [popup] { popup->OnHome(); }, "secondary",
                            "secondaryText", 30);
    Place(home->gameObject(), Bottom, {0, 30}, {320, 80});
    return popup;
}

SettingsPopup* BuildSettings(Platform::Transform* parent) {
    // The default for closing on a background click is kept here, unlike on the game-over and
    // revive popups.
    auto* popup = FrameRoot<SettingsPopup>(parent, "SettingsPopup", "settings_popup");
    GameObject* card = Card(popup->gameObject(), {480, 820})->gameObject();
    CardTitle(card, "Settings", 46, {400, 64});
    CloseButton(card, [popup] { popup->Close(); });

    // Rows follow each other in steps of 94, from -118 down to -494, so adding or removing one
    // means shifting those below it. SettingsPopup::Awake adds listeners only to the toggles it
    // finds in these fields, so they have to be filled before it runs.
    popup->soundEffectsToggle = MakeSwitchRow(card, "EffectsRow", "Sound effects", -118);
    popup->musicToggle = MakeSwitchRow(card, "MusicRow", "Music", -212);
    popup->notificationToggle = MakeSwitchRow(card, "NotificationsRow", "Notifications", -306);
    auto* dark = MakeSwitchRow(card, "DarkModeRow", "Dark mode", -400);
    popup->darkModeToggle = dark;
    // Dark mode is wired here, while the other four switches get their listeners in
    // SettingsPopup::Awake. Wiring it there as well would run OnDarkMode twice for each change.
    dark->OnChange().AddPersistentListener("OnDarkMode", [popup](bool v) { popup->OnDarkMode(v); });
    popup->hapticToggle = MakeSwitchRow(card, "HapticRow", "Vibration", -494);
    // SettingsPopup::OnBeforeAppear hides this whole object, so it must contain the vibration row
    // and nothing else.
    popup->hapticContainer = popup->hapticToggle->transform()->parent();

    auto* privacy = MakeButton(card, "PrivacyButton", "Privacy", "OnPrivacy", [popup] { popup->OnPrivacy(); },
                               "secondary", "secondaryText", 28);
    Place(privacy->gameObject(), Bottom, {0, 170}, {300, 72});

    // Restart and Home share a parent so that the popup can hide both with one call when no game
    // session exists.
    GameObject* session = Node(card->transform(), "SessionButtons");
    Place(session, Bottom, {0, 70}, {440, 84});
    auto* restart = MakeButton(session, "RestartButton", "Restart", "OnRestart", [popup] { popup->OnRestart(); },
                               "primary", "primaryText", 28);
    Place(restart->gameObject(), {0, 0.5f}, {10, 0}, {200, 76});
    auto* home = MakeButton(session, "HomeButton", "Home", "OnHome", [popup] { popup->OnHome(); }, "secondary",
                            "secondaryText", 28);
    Place(home->gameObject(), {1, 0.5f}, {-10, 0}, {200, 76});
    popup->sessionButtons = session->transform();

    // Left empty here; SettingsPopup::Awake writes the version and build number into it if
    // buildInfo is set by then.
    auto* build = Label(card, "BuildInfo", "", 16, "textMuted");
    Place(build->gameObject(), Bottom, {0, 18}, {440, 28});
    popup->buildInfo = build;
    return popup;
}

RevivePopup* BuildRevive(Platform::Transform* parent) {
    auto* popup = FrameRoot<RevivePopup>(parent, "RevivePopup", "revive_popup");
    // A click beside the card must not dismiss the offer while the count-down runs.
    popup->defaultProperties->closeOnBackgroundClicked = false;
    GameObject* card = Card(popup->gameObject(), {440, 460})->gameObject();
    auto* title = Label(card, "Title", "Keep going?", 46, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -40}, {400, 64});
    auto* timer = Label(card, "Timer", "5", 110, "primary", TextAnchor::MiddleCenter, true);
    Place(timer->gameObject(), Middle, {0, 20}, {200, 140});
    // The label changes only when a change of "timerText" is announced. The string has to match
    // the field name reflected in RevivePopup; if one is renamed without the other, the label
    // stays at "5".
    popup->AddPropertyChanged([popup, timer](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
        if (e.PropertyName == "timerText") timer->text(popup->timerText);
    });
    auto* watch = MakeButton(card, "WatchButton", "Watch an ad", "OnRewardedWatch",
                             [popup] { popup->OnRewardedWatch(); }, "accent", "primaryText", 32);
    Place(watch->gameObject(), Bottom, {0, 40}, {320, 90});
    return popup;
}

GenericPopup* BuildGeneric(Platform::Transform* parent) {
    auto* popup = FrameRoot<GenericPopup>(parent, "GenericPopup", "generic_popup");
    GameObject* card = Card(popup->gameObject(), {440, 420})->gameObject();
    auto* title = Label(card, "Title", "", 40, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -36}, {400, 60});
    auto* text = Label(card, "Text", "", 26, "textMuted");
    // The message can be of any length, so it breaks into lines within the 380 width.
    text->wrap(true);
    Place(text->gameObject(), Middle, {0, 10}, {380, 180});
    auto* button = MakeButton(card, "Button", "OK", "Close", [popup] { popup->Close(); }, "primary", "primaryText", 30);
    Place(button->gameObject(), Bottom, {0, 36}, {280, 84});
    // MakeButton returns the button and not its label, so the label is looked up among the
    // children. The search may find none, which is why the listener tests it before writing.
    auto* buttonLabel = button->GetComponentInChildren<Platform::Ui::Text>(true);
    popup->AddPropertyChanged([popup, title, text, buttonLabel](Zelt::UI::AViewModel*,
                                                                  const Zelt::UI::PropertyChangedEventArgs& e) {
        // The event only tells which property changed; the text is read from the current record,
        // and without a record the labels keep what they show. The names carry the "Properties."
        // prefix because these fields belong to the record, unlike "timerText", which is the
        // revive popup's own.
        auto p = popup->Properties();
        if (!p) return;
        if (e.PropertyName == "Properties.title") title->text(p->title);
        if (e.PropertyName == "Properties.text") text->text(p->text);
        if (e.PropertyName == "Properties.buttonText" && buttonLabel) buttonLabel->text(p->buttonText);
    });
    return popup;
}

}  // namespace ScreenLayouts
