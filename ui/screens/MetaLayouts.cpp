/*
 * Builds the reward and currency screens in code: objects are created, placed, given components
 * and wired to view models by binding names. RegisterTemplates stores builders under prefab paths,
 * to be run when an instance is wanted, while the other public functions build their objects at
 * once. BuildRewardPopup looks up the reward entry template as it builds, so registration has to
 * come first. Currency ids link the pieces: the same string picks a coin's picture, a counter's
 * view model and the target that flights head for.
 */
#include "ui/screens/MetaLayouts.h"

#include <cmath>
#include <string>

#include "framework/pools/ListController.h"
#include "meta/currencyview/CurrencyFlyingObject.h"
#include "meta/currencyview/CurrencyViewModel.h"
#include "meta/rewards/RewardViewModel.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/binding/BindText.h"
#include "ui/binding/UIImageSpriteBinder.h"
#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/flying/TextFlyingObject.h"
#include "ui/framework/UIFadeTransition.h"
#include "ui/framework/UIScaleTransition.h"
#include "ui/screens/CurrencyPanel.h"
#include "ui/screens/RewardChestAnimation.h"
#include "ui/screens/RewardPopup.h"
#include "ui/widgets/UiFrames.h"
#include "ui/widgets/UiKit.h"
#include "ui/widgets/UiPalette.h"

using Platform::GameObject;
using Platform::float2;
using Platform::Render::TextAnchor;
using namespace UiKit;

namespace {

// Pairs a currency id with the prefab path its flying coin is registered under. The id also
// becomes part of the sprite reference and the object name.
struct CoinTemplate {
    const char* currency;
    const char* path;
};
// The configuration's floatingImageAsset of each currency.
constexpr CoinTemplate Coins[] = {
    {"xp", "Prefabs/UI/FlyingObjects/Xp"},         {"energy", "Prefabs/UI/FlyingObjects/Energy"},
    {"gold", "Prefabs/UI/FlyingObjects/Gold"},     {"diamond", "Prefabs/UI/FlyingObjects/Diamond"},
    {"star", "Prefabs/UI/FlyingObjects/Star"},     {"normal_key", "Prefabs/UI/FlyingObjects/NormalKey"},
    {"golden_key", "Prefabs/UI/FlyingObjects/GoldenKey"},
};

Platform::Ui::Image* CurrencyIcon(GameObject* parent, const std::string& currency, float2 size) {
    GameObject* go = Node(parent->transform(), "Icon");
    auto* image = go->AddComponent<Platform::Ui::Image>();
    // The sprite reference is the atlas name, a hash sign and the currency id, so "gold" gives
    // "Currencies#gold". A new currency needs a sprite of that name.
    image->sprite(Platform::Render::Sprite::FromReference("Currencies#" + currency));
    image->preserveAspect(true);
    // Leaves taps to whatever lies behind the picture.
    image->raycastTarget(false);
    RectOf(go)->sizeDelta(size);
    return image;
}

GameObject* BuildCoin(Platform::Transform* parent, const std::string& currency) {
    GameObject* go = Node(parent, "Coin_" + currency);
    RectOf(go)->sizeDelta({52, 52});
    auto* group = go->AddComponent<Platform::Ui::CanvasGroup>();
    CurrencyIcon(go, currency, {52, 52});
    auto* flight = go->AddComponent<CurrencyFlyingObject>();
    // The flight component gets the group on the coin's root, which covers the icon below it as
    // well.
    flight->canvasGroup = group;
    return go;
}

// Builds a text that moves and fades out. The label starts empty, so the words have to be set on
// each instance through the flight component's text.
GameObject* BuildFlyingText(Platform::Transform* parent, const std::string& colorKey) {
    GameObject* go = Node(parent, "FlyingText");
    RectOf(go)->sizeDelta({320, 60});
    auto* group = go->AddComponent<Platform::Ui::CanvasGroup>();
    auto* label = Label(go, "Text", "", 34, colorKey, TextAnchor::MiddleCenter, true);
    Stretch(label->gameObject());
    auto* flight = go->AddComponent<TextFlyingObject>();
    flight->text = label;
    flight->canvasGroup = group;
    flight->movementScale = 90;
    // The movement reaches its end value at 0.7, while the text is still fading, so it comes to
    // rest before it vanishes.
    flight->movementCurve = Platform::AnimationCurve::EaseInOut(0, 0, 0.7f, 1);
    // With flat tangents the text stays opaque until 0.45, then fades to nothing at 0.9.
    flight->alphaCurve = Platform::AnimationCurve({{0, 1, 0, 0}, {0.45f, 1, 0, 0}, {0.9f, 0, 0, 0}});
    return go;
}

// The reward entry row: the view model stays on the row, its picture and amount are the first
// child, which the popup sends out of the chest.
GameObject* BuildRewardEntry(Platform::Transform* parent) {
    GameObject* row = Node(parent, "RewardEntry");
    RectOf(row)->sizeDelta({110, 130});
    auto* viewModel = row->AddComponent<RewardViewModel>();
    viewModel->initializationMode = Zelt::UI::ViewModelInitializationMode::None;
    // Add further visuals under Content rather than before it, so that it stays the row's first
    // child.
    GameObject* content = Node(row->transform(), "Content");
    Stretch(content);
    auto* tile = Box(content, "Tile", "surfaceAlt");
    // The tile's 96 and the amount's 34 fill the row's height of 130 exactly; enlarging one makes
    // them overlap.
    Place(tile->gameObject(), Top, {0, 0}, {96, 96});
    GameObject* iconObject = Node(tile->gameObject()->transform(), "Icon");
    Place(iconObject, Middle, {0, 0}, {72, 72});
    auto* icon = iconObject->AddComponent<Platform::Ui::Image>();
    icon->preserveAspect(true);
    icon->raycastTarget(false);
    auto* sprite = iconObject->AddComponent<Zelt::UI::UIImageSpriteBinder>();
    sprite->image = icon;
    // Binding names are plain strings, so renaming a published property of the view model means
    // changing them here too; the compiler does not notice a mismatch.
    sprite->spriteBindingProperty = Zelt::UI::BindingProperty("Sprite");
    auto* amount = Label(content, "Amount", "0", 28, "text", TextAnchor::MiddleCenter, true);
    Place(amount->gameObject(), Bottom, {0, 0}, {110, 34});
    Zelt::UI::BindText(amount, nullptr, {"Amount"});
    return row;
}

// A counter of the panel: icon (the flights' target), amount and, for energy, the recharge time.
GameObject* Counter(GameObject* bar, const std::string& name, const std::string& currency, float2 position,
                    float width, bool showTime) {
    auto* pill = Box(bar, name, "surface", PillSprite);
    Place(pill->gameObject(), {0.5f, 0.5f}, position, {width, 60});
    GameObject* go = pill->gameObject();
    auto* viewModel = go->AddComponent<CurrencyViewModel>();
    viewModel->currencyId = currency;
    auto* icon = CurrencyIcon(go, currency, {48, 48});
    Place(icon->gameObject(), {0, 0.5f}, {8, 0}, {48, 48});
    // With the pivot on the left edge, the 8 above is the gap to the pill's edge and the icon
    // covers 8 to 56.
    RectOf(icon->gameObject())->pivot({0, 0.5f});
    auto* target = icon->gameObject()->AddComponent<FlyingObjectTarget>();
    // The target carries the currency's own id, which ties it to the coins of that currency.
    target->id = currency;
    target->dynamic = true;
    // The callback holds a checked reference rather than a bare pointer, because a coin may land
    // after the icon has been destroyed.
    target->onReached.Add([iconTransform = Platform::Ref<Platform::Transform>(icon->transform())] {
        if (!iconTransform) return;
        // A small bump on each landing coin.
        iconTransform->localScale({1.15f, 1.15f, 1});
        // The scale jumps to 1.15 first and then eases back to 1, so coins landing in quick
        // succession restart the bump from the same size instead of adding up.
        Platform::Tweening::Tweens::Scale(iconTransform.Get(), 1.f, 0.12f);
    });

    auto* amount = Label(go, "Amount", "0", 24, "text", showTime ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter, true);
    Zelt::UI::BindText(amount, nullptr, {"Amount"});
    Platform::Ui::RectTransform* amountRect = RectOf(amount->gameObject());
    if (showTime) {
        // In this layout the amount gets a fixed 34 units from 62 on, which leaves the middle of
        // the pill to the time label.
        Place(amount->gameObject(), {0, 0.5f}, {62, 0}, {34, 40});
        amountRect->pivot({0, 0.5f});
        auto* time = Label(go, "Time", "Full", 20, "text", TextAnchor::MiddleRight, false);
        Place(time->gameObject(), {1, 0.5f}, {-44, 0}, {60, 36});
        RectOf(time->gameObject())->pivot({1, 0.5f});
        Zelt::UI::BindText(time, nullptr, {"Time"});
    } else {
        // Between the icon and the shop button.
        Place(amount->gameObject(), {0, 0.5f}, {58, 0}, {width - 58 - 42, 40});
        // For the gold counter, 164 wide, the amount gets 164 - 58 - 42 = 64 units and ends at
        // 122. The shop button starts at 164 - 6 - 32 = 126, so a wider button needs a larger
        // deduction.
        amountRect->pivot({0, 0.5f});
    }
    // The captured view model sits on the pill, the button's own parent, so the two belong to one
    // hierarchy.
    auto* plus = MakeButton(go, "ShopButton", "+", "OpenShop", [viewModel] { viewModel->OpenShop(); }, "primary",
                            "primaryText", 26);
    Place(plus->gameObject(), {1, 0.5f}, {-6, 0}, {32, 32});
    RectOf(plus->gameObject())->pivot({1, 0.5f});
    // Built inactive: the counter starts reading its currency when the panel first shows,
    // after the player data is restored.
    go->SetActive(false);
    return go;
}

// The chest: a body and a lid drawn from panels; it pops in, bobs, and opens by lifting the lid,
// sending the entries out part-way through.
RewardChestAnimation* BuildChest(GameObject* card) {
    GameObject* root = Node(card->transform(), "Chest_default");
    Place(root, Middle, {0, -120}, {200, 170});
    auto* chest = root->AddComponent<RewardChestAnimation>();
    chest->id = "default";
    auto* body = Box(root, "Body", "accent");
    // The body is 110 high and the lid below starts at 104, so the lid overlaps it by 6 and no gap
    // shows while the chest is closed.
    Place(body->gameObject(), Bottom, {0, 0}, {190, 110});
    auto* band = Box(body->gameObject(), "Band", "primary", nullptr);
    Place(band->gameObject(), Middle, {0, 8}, {190, 16});
    auto* lock = Box(body->gameObject(), "Lock", "surface");
    Place(lock->gameObject(), Middle, {0, 8}, {30, 34});
    auto* lid = Box(root, "Lid", "primary");
    Place(lid->gameObject(), Bottom, {0, 104}, {204, 56});
    GameObject* spawn = Node(root->transform(), "SpawnPoint");
    // Just above the body's top edge at 110, so the entries seem to rise out of the opening.
    Place(spawn, Bottom, {0, 120}, {10, 10});
    chest->spawnPoint = spawn->transform();

    auto* anim = root->AddComponent<Platform::Animation>();
    // Nothing plays until a clip is asked for. The three names given to the chest next must equal
    // the names of the clips added below.
    anim->playAutomatically = false;
    chest->anim = anim;
    chest->appearClipName = "appear";
    chest->idleClipName = "idle";
    chest->openClipName = "open";
    Platform::Transform* lidTransform = lid->transform();
    Platform::AnimationClip appear;
    appear.name = "appear";
    appear.length = 0.35f;
    appear.sample = [](GameObject& target, float t) {
        // BackOut overshoots full size a little before settling. At t = 0.35 the scale is exactly
        // 1, which is where the idle clip starts.
        const float s = Easing::Interpolate(Easing::EaseType::BackOut, 0, 1, t / 0.35f);
        target.transform()->localScale({s, s, 1});
    };
    anim->AddClip(appear);
    Platform::AnimationClip idle;
    idle.name = "idle";
    idle.length = 1.2f;
    idle.loop = true;
    idle.sample = [](GameObject& target, float t) {
        // One full sine wave per 1.2 seconds: 1.03 at t = 0.3, 0.97 at 0.9 and back to 1 at 1.2,
        // so the loop has no visible jump. Keep the divisor equal to the clip's length.
        const float s = 1.f + 0.03f * std::sin(t / 1.2f * 6.2831853f);
        target.transform()->localScale({s, s, 1});
    };
    anim->AddClip(idle);
    Platform::AnimationClip open;
    open.name = "open";
    open.length = 0.5f;
    open.sample = [lidTransform](GameObject& target, float t) {
        // Opening can interrupt the idle bob at any point, so the scale is put back to 1 first.
        target.transform()->localScale({1, 1, 1});
        // The lid takes the first 0.3 seconds of the 0.5 second clip; the clamp then holds it
        // open.
        const float e = Easing::Interpolate(Easing::EaseType::BackOut, 0, 1, std::min(t / 0.3f, 1.f));
        auto* rect = dynamic_cast<Platform::Ui::RectTransform*>(lidTransform);
        if (!rect) return;
        // Starts from the same 104 the lid was placed at and ends at 130, tilted by 12 degrees. If
        // the lid's placement changes, change this number too, or the lid jumps when the clip
        // begins.
        rect->anchoredPosition({0, 104 + 26 * e});
        rect->localEulerAngles({0, 0, 12 * e});
    };
    // Fires halfway through the clip, shortly before the lid settles at 0.3.
    open.events.push_back({0.25f, [chest] { chest->AnimateObjects(); }});
    anim->AddClip(open);
    return chest;
}

}  // namespace

namespace MetaLayouts {

void RegisterTemplates() {
    for (const CoinTemplate& coin : Coins) {
        // Each builder keeps its own copy of the id, because it runs long after this loop has
        // ended.
        const std::string currency = coin.currency;
        Platform::Prefab::Register(coin.path, [currency](Platform::Transform* parent) { return BuildCoin(parent, currency); });
    }
    Platform::Prefab::Register(FlyingObjectHelper::DefaultFlyingText,
                               [](Platform::Transform* parent) { return BuildFlyingText(parent, "text"); });
    // Both in the text colour: the theme's red is too faint on its background for a text.
    Platform::Prefab::Register(FlyingObjectHelper::CurrencySpentFlyingText,
                               [](Platform::Transform* parent) { return BuildFlyingText(parent, "text"); });
    Platform::Prefab::Register(RewardEntryTemplate, [](Platform::Transform* parent) { return BuildRewardEntry(parent); });
}

// Builds the currency bar hidden, with a fade in of 0.2 seconds and a slightly quicker fade out.
// Its counters start inactive too; the panel switches them on from the flags in its record.
CurrencyPanel* BuildCurrencyPanel(Platform::Transform* parent) {
    GameObject* go = Node(parent, "CurrencyPanel");
    Stretch(go);
    go->AddComponent<Platform::Ui::CanvasGroup>();
    auto* fade = go->AddComponent<Zelt::UI::UIFadeTransition>();
    fade->appearStart = 0;
    fade->appearTarget = 1;
    fade->appearData.duration = 0.2f;
    fade->disappearStart = 1;
    fade->disappearTarget = 0;
    fade->disappearData.duration = 0.15f;
    auto* panel = go->AddComponent<CurrencyPanel>();
    panel->id = "currency_panel";
    GameObject* bar = Node(go->transform(), "Bar");
    Place(bar, Top, {0, -20}, {520, 64});
    // The lives counter shows the "energy" currency and is the one with a recharge time. The three
    // pills fill the bar's 520 units: -260 to -64, -56 to 108 and 116 to 260, with gaps of 8.
    // Changing one width means moving its neighbours.
    panel->lives = Counter(bar, "Lives", "energy", {-162, 0}, 196, true);
    panel->gold = Counter(bar, "Gold", "gold", {26, 0}, 164, false);
    panel->star = Counter(bar, "Star", "star", {188, 0}, 144, false);
    go->SetActive(false);
    return panel;
}

RewardPopup* BuildRewardPopup(Platform::Transform* parent) {
    auto* popup = FrameRoot<RewardPopup>(parent, "RewardPopup", "reward_popup");
    GameObject* go = popup->gameObject();
    // Taps go to the popup's own tap area: the first may open the chest rather than close.
    popup->defaultProperties->closeOnBackgroundClicked = false;

    auto* card = Box(go, "Card", "surface");
    Place(card->gameObject(), Middle, {0, 0}, {470, 640});
    // The transition sits on the card and not on the popup's root, so the tap area, a child of the
    // root, keeps its size while the card pops.
    auto* scale = card->gameObject()->AddComponent<Zelt::UI::UIScaleTransition>();
    scale->appearStart = {0.85f, 0.85f, 1};
    scale->appearTarget = {1, 1, 1};
    scale->appearData.duration = 0.28f;
    scale->appearData.easeType = Easing::EaseType::BackOut;
    scale->disappearStart = {1, 1, 1};
    scale->disappearTarget = {0.92f, 0.92f, 1};
    scale->disappearData.duration = 0.15f;
    GameObject* cardObject = card->gameObject();

    GameObject* defaultTitle = Node(cardObject->transform(), "Title_default");
    Place(defaultTitle, Top, {0, -36}, {430, 64});
    auto* heading = Label(defaultTitle, "Heading", "Reward!", 48, "text", TextAnchor::MiddleCenter, true);
    Stretch(heading->gameObject());
    // Titles are looked up by key; a further style needs its own object and entry here.
    popup->titles = {{"default", defaultTitle}};
    auto* title = Label(cardObject, "TitleText", "", 28, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -104}, {430, 40});
    // The dotted path reaches through the popup's Properties into its record.
    Zelt::UI::BindText(title, nullptr, {"Properties.title"});
    auto* description = Label(cardObject, "Description", "", 22, "text", TextAnchor::MiddleCenter, false);
    description->wrap(true);
    Place(description->gameObject(), Top, {0, -146}, {410, 40});
    Zelt::UI::BindText(description, nullptr, {"Properties.description"});

    BuildChest(cardObject);

    GameObject* entries = Node(cardObject->transform(), "Entries");
    Place(entries, Middle, RewardPopup::ListWithChest, {440, 130});
    auto* row = entries->AddComponent<Platform::Ui::HorizontalLayoutGroup>();
    // Three entries at their built width take 3 * 110 + 2 * 14 = 358 of the 440 units.
    row->spacing = 14;
    row->childAlignment = TextAnchor::MiddleCenter;
    auto* list = entries->AddComponent<Zelt::Framework::Utils::ListController>();
    list->templates = {Platform::Prefab::Find(RewardEntryTemplate)};
    popup->listController = list;

    // Both hints are built on the same spot and start fully transparent, so at most one should be
    // faded in at a time.
    auto hint = [cardObject](const std::string& name, const std::string& text) {
        auto* label = Label(cardObject, name, text, 26, "text", TextAnchor::MiddleCenter, true);
        Place(label->gameObject(), Bottom, {0, 34}, {430, 40});
        auto* group = label->gameObject()->AddComponent<Platform::Ui::CanvasGroup>();
        group->alpha(0);
        group->interactable(false);
        return group;
    };
    popup->tapToOpenText = hint("TapToOpen", "Tap to open");
    popup->tapToClaimText = hint("TapToClaim", "Tap to claim");

    // The whole screen answers the tap, past the safe area.
    GameObject* tapArea = Node(go->transform(), "TapArea");
    // The negative inset pushes each edge 400 units outwards.
    Stretch(tapArea, -400);
    auto* tapImage = tapArea->AddComponent<Platform::Ui::Image>();
    // Invisible, but the button needs a graphic to receive taps. The area is added after the card,
    // so it lies over it and catches taps there too.
    tapImage->color({0, 0, 0, 0});
    auto* tap = tapArea->AddComponent<Platform::Ui::Button>();
    tap->targetGraphic(tapImage);
    tap->onClick().AddPersistentListener("ClosePopup", [popup] { popup->ClosePopup(); });
    // Handed back hidden, once everything is wired.
    go->SetActive(false);
    return popup;
}

// Adds landing points for the currencies that have no counter in the panel. With the energy, gold
// and star counters, they cover every id in the coin table. These markers have no picture and no
// landing callback, so nothing bumps when a coin arrives.
GameObject* BuildFlightTargets(Platform::Transform* canvas) {
    GameObject* root = Node(canvas, "FlightTargets");
    Stretch(root);
    const struct {
        const char* id;
        float2 position;
    } markers[] = {{"xp", {-200, -60}}, {"diamond", {200, -60}}, {"normal_key", {-60, -60}}, {"golden_key", {60, -60}}};
    for (const auto& marker : markers) {
        GameObject* go = Node(root->transform(), std::string("Target_") + marker.id);
        Place(go, Top, marker.position, {40, 40});
        go->AddComponent<FlyingObjectTarget>()->id = marker.id;
    }
    return root;
}

}  // namespace MetaLayouts
