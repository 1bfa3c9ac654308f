/*
 * Builds the shop's UI object trees in code: popups, category rows, product cards, price options,
 * daily offers and the entry button. The builders create nodes, add the view models that feed them
 * and connect the two with binders that look properties up by name, so a name used here must match
 * one the view model reflects. RegisterTemplates files the row and card builders under prefab
 * paths, from which lists create them, one level inside the next. It has to run before a card is
 * built, since building a card looks up further templates.
 */
#include "ui/shop/ShopLayouts.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/binding/BindText.h"
#include "ui/binding/UIImageSpriteBinder.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/UIStateBinder.h"
#include "ui/binding/UIViewModelBinder.h"
#include "ui/shop/CurrencyShopProductViewModel.h"
#include "ui/shop/DailyShopViewModels.h"
#include "ui/shop/ShopCategoryViewModel.h"
#include "ui/shop/ShopConfirmationPopup.h"
#include "ui/shop/ShopPopup.h"
#include "ui/shop/ShopProductViewModel.h"
#include "ui/shop/ShopRewardText.h"
#include "ui/shop/ShopTimerViewModels.h"
#include "ui/shop/ShopViewModel.h"
#include "ui/widgets/UIHighlighter.h"
#include "ui/widgets/UiFrames.h"
#include "ui/widgets/UiKit.h"
#include "ui/widgets/UiPalette.h"

using Platform::GameObject;
using Platform::float2;
using Platform::Render::TextAnchor;
using namespace UiKit;
using namespace Zelt::UI;

namespace {

// The inline sprites of prices and rewards: one per currency id.
constexpr const char* IconAtlas = "Currencies";
// Three cards side by side fill a category row; tall enough for two purchase sizes or six daily
// offers under the name and description.
constexpr float2 CardSize{150, 346};
// Leaves a margin of 8 on each side of the card: 150 - 16 = 134.
constexpr float CardInner = CardSize.x - 16;
constexpr float2 OptionSize{CardInner, 56};
constexpr float2 OfferSize{CardInner, 36};
// Three cards and two gaps of 12 need 3 * 150 + 2 * 12 = 474, which fits in 480. A wider card or
// gap has to be checked against this.
constexpr float RowWidth = 480;
// The extra 56 make room for the title: the cards start 48 below the row's top and end at 48 + 346
// = 394 of 402.
constexpr float RowHeight = CardSize.y + 56;
// RegisterTemplates files BuildPriceOption under this path and PurchaseArea finds it there.
constexpr const char* PriceOptionTemplate = "Prefabs/UI/Shop/PriceOption";

// Selects the variant in BuildCard. Chest changes the icon, Timed and Refreshing fill the extra
// line with a countdown, and Daily replaces everything below the description with a list of
// offers. Product is the plain form.
enum class CardKind { Product, Chest, Timed, Refreshing, Daily };

Platform::Ui::Image* Icon(GameObject* parent, const std::string& reference, const std::string& colorKey, float2 anchor,
                          float2 position, float2 size) {
    return SpriteIcon(parent, "Icon", Platform::Render::Sprite::FromReference(reference), colorKey, anchor, position,
                      size);
}

// Makes `target` follow a property of `source`. The cards use it to pass a product's Id on to the
// view models of their parts. The binder sits on `on`, which need not be the object that holds
// `target`.
void BindViewModel(GameObject* on, AViewModel* source, const std::string& property, ViewModelBase* target) {
    auto* binder = on->AddComponent<UIViewModelBinder>();
    binder->viewModelBase = source;
    binder->bindingProperty.name = property;
    binder->targetViewModel = target;
}

// Puts the list controller and its binder on the same object, and returns the binder so that a
// caller can still set the controller's templates.
UIListBinder* BindList(GameObject* on, AViewModel* source, const std::string& property) {
    auto* list = on->AddComponent<Zelt::Framework::Utils::ListController>();
    auto* binder = on->AddComponent<UIListBinder>();
    binder->viewModelBase = source;
    binder->listController = list;
    binder->listBindingProperty.name = property;
    return binder;
}

// A state binder on `on` that follows `property` of `source`; the caller adds its states.
UIStateBinder* StateBinder(GameObject* on, AViewModel* source, const std::string& property) {
    auto* binder = on->AddComponent<UIStateBinder>();
    binder->viewModelBase = source;
    binder->stateBindingProperty.name = property;
    return binder;
}

// Shows `object` only while the bound bool is true.
void ShowWhen(GameObject* on, AViewModel* source, const std::string& property, GameObject* object) {
    auto* binder = StateBinder(on, source, property);
    UIBinderState shown;
    shown.stateId.idBool = true;
    shown.objects = {object};
    binder->states.push_back(shown);
}

// Shows `whenTrue` while the bound bool is true and `whenFalse` otherwise.
void ShowEither(GameObject* on, AViewModel* source, const std::string& property, GameObject* whenTrue,
                GameObject* whenFalse) {
    auto* binder = StateBinder(on, source, property);
    UIBinderState yes;
    yes.stateId.idBool = true;
    yes.objects = {whenTrue};
    UIBinderState no;
    // False needs a state of its own here, unlike in ShowWhen, where the lack of one is what hides
    // the object.
    no.stateId.idBool = false;
    no.objects = {whenFalse};
    binder->states.push_back(yes);
    binder->states.push_back(no);
}

// Prices and rewards carry sprite tags inside their text. Rich text makes the tags count as tags,
// and the atlas is where the named sprites are looked up.
Platform::Ui::Text* RichLabel(GameObject* parent, const std::string& name, float size, const std::string& colorKey) {
    auto* text = Label(parent, name, "", size, colorKey, TextAnchor::MiddleCenter, true);
    text->richText(true);
    text->spriteAtlas(IconAtlas);
    return text;
}

// A size of its own that a layout group keeps too.
void FixedSize(GameObject* go, float2 size) {
    // Both are needed: sizeDelta sets the size where no layout group is in charge, and the
    // preferred size is what a layout group asks for when it arranges its children.
    RectOf(go)->sizeDelta(size);
    auto* layout = go->AddComponent<Platform::Ui::LayoutElement>();
    layout->preferredWidth = size.x;
    layout->preferredHeight = size.y;
}

// One purchase size of a currency-shop card: its size and the balance of the price's currency
// over the price button.
GameObject* BuildPriceOption(Platform::Transform* parent) {
    GameObject* go = Node(parent, "PriceOption");
    FixedSize(go, OptionSize);
    auto* option = go->AddComponent<CurrencyShopProductElementViewModel>();

    auto* size = Label(go, "Size", "", 15, "text", TextAnchor::MiddleLeft, true);
    Place(size->gameObject(), {0, 1}, {2, 0}, {44, 18});
    BindText(size, option, {"OpenAmount"}, "x{0}");
    auto* balance = Label(go, "Balance", "", 13, "textMuted", TextAnchor::MiddleRight);
    // The balance takes what the size label leaves: 134 - 48 = 86 wide and 2 from the right edge,
    // so it starts at 46, just where the size label ends (2 + 44).
    Place(balance->gameObject(), {1, 1}, {-2, 0}, {OptionSize.x - 48, 18});
    BindText(balance, option, {"CurrentAmount"}, "have {0}");

    auto* buy = MakeButton(go, "BuyButton", "", "Purchase", [option] { option->Purchase(true); }, "primary",
                           "primaryText", 22);
    // The labels take the top 18, so the button gets 56 - 18 = 38 of the height.
    Place(buy->gameObject(), Bottom, {0, 0}, {OptionSize.x, OptionSize.y - 18});
    // MakeButton creates this label itself, so it is fetched afterwards to get the rich text and
    // atlas that RichLabel sets elsewhere.
    auto* price = buy->gameObject()->GetComponentInChildren<Platform::Ui::Text>();
    price->richText(true);
    price->spriteAtlas(IconAtlas);
    BindText(price, option, {"CostCurrency", "CurrentCost"}, "{0} {1}");
    return go;
}

// The purchase part of a currency-shop card: one price option per purchase size, the largest
// last, stacked up from the card's bottom edge, with the free tag.
void PurchaseArea(GameObject* card, ShopProductViewModel* product) {
    GameObject* purchase = Node(card->transform(), "Purchase");
    // Holds two options and the gap between them: 2 * 56 + 6 = 118. With the 8 below, it reaches
    // 126 up the card, so its top is 346 - 126 = 220 from the card's top, clear of the extra line
    // that ends at 190 + 22 = 212.
    Place(purchase, Bottom, {0, 8}, {CardInner, 2 * OptionSize.y + 6});
    auto* options = purchase->AddComponent<CurrencyShopProductViewModel>();
    BindViewModel(card, product, "Id", options);

    GameObject* list = Node(purchase->transform(), "Options");
    Stretch(list);
    auto* column = list->AddComponent<Platform::Ui::VerticalLayoutGroup>();
    column->spacing = 6;
    // Lower alignment keeps a single option at the bottom edge, where the free tag is placed, and
    // leaves the empty space above it.
    column->childAlignment = TextAnchor::LowerCenter;
    BindList(list, options, "CurrencyOptions")->listController->templates = {Platform::Prefab::Find(PriceOptionTemplate)};

    // A child of the purchase area and not of the list, so the layout group does not move it. It
    // covers heights 26 to 52, across the lowest button's top edge at 38.
    auto* free = Box(purchase, "FreeBadge", "accent", PillSprite);
    // A tag on the lowest button's top-left corner, over its size.
    Place(free->gameObject(), {0, 0}, {-6, OptionSize.y - 30}, {74, 26});
    auto* freeLabel = Label(free->gameObject(), "Label", "FREE", 16, "primaryText", TextAnchor::MiddleCenter, true);
    Stretch(freeLabel->gameObject());
    auto* freeState = StateBinder(purchase, options, "FreeState");
    UIBinderState isFree;
    // The state is matched as a number, so the cast must use the same enum that FreeState reports.
    // With no state for other values, the tag shows for Free alone.
    isFree.stateId.idEnum = static_cast<int>(CurrencyShopProductViewModel::FreeStatus::Free);
    isFree.objects = {free->gameObject()};
    freeState->states.push_back(isFree);
    free->transform()->SetAsLastSibling();  // drawn over the buttons
}

GameObject* BuildCard(Platform::Transform* parent, CardKind kind) {
    const float2 size = CardSize;
    auto* box = Box(parent->gameObject(), "ProductCard", "surfaceAlt");
    GameObject* card = box->gameObject();
    FixedSize(card, size);
    // Added before the parts below because their binders take it as their source.
    auto* product = card->AddComponent<ShopProductViewModel>();

    auto* name = Label(card, "Name", "", 20, "text", TextAnchor::MiddleCenter, true);
    name->wrap(true);
    Place(name->gameObject(), Top, {0, -6}, {size.x - 12, 48});
    BindText(name, product, {"Name"});
    auto* description = Label(card, "Description", "", 14, "textMuted", TextAnchor::UpperCenter);
    description->wrap(true);
    Place(description->gameObject(), Top, {0, -56}, {size.x - 14, 52});
    BindText(description, product, {"Description"});

    // The daily card sells through its offers, so it returns before the icon, rewards, extra line
    // and purchase area are made.
    if (kind == CardKind::Daily) {
        GameObject* offers = Node(card->transform(), "Offers");
        // Room for six offers with gaps of 3: 6 * 36 + 5 * 3 = 231, within 346 - 114 = 232.
        Place(offers, Top, {0, -106}, {CardInner, size.y - 114});
        auto* daily = offers->AddComponent<DailyShopViewModel>();
        auto* column = offers->AddComponent<Platform::Ui::VerticalLayoutGroup>();
        column->spacing = 3;
        column->childAlignment = TextAnchor::UpperCenter;
        BindList(offers, daily, "Products")->listController->templates = {Platform::Prefab::Find(ShopLayouts::DailyOfferTemplate)};
        return card;
    }

    const std::string icon = kind == CardKind::Chest ? "Shop#Chest" : "Shop#Cart";
    // The chest keeps its own colours; the cart takes the theme's muted text colour.
    auto* picture = Icon(card, icon, "textMuted", Top, {0, -118}, {40, 40});
    if (kind == CardKind::Chest) {
        // The theme component goes first so that it cannot tint the picture again; white then
        // leaves the sprite's colours as they are.
        Platform::Object::DestroyImmediate(picture->GetComponent<ThemeColor>());
        picture->color({1, 1, 1, 1});
    }
    auto* rewards = RichLabel(card, "Rewards", 20, "text");
    Place(rewards->gameObject(), Top, {0, -160}, {size.x - 12, 28});
    auto* rewardText = rewards->gameObject()->AddComponent<ShopRewardText>();
    rewardText->viewModelBase = product;
    rewardText->rewardsProperty.name = "Rewards";
    rewardText->text = rewards;

    auto* extra = Label(card, "Extra", "", 15, "text", TextAnchor::MiddleCenter);
    Place(extra->gameObject(), Top, {0, -190}, {size.x - 12, 22});
    if (kind == CardKind::Timed) {
        // The timer view model lives on the label it fills, while its binder goes on the card next
        // to the product it reads. Product and Chest cards leave this line empty.
        auto* timer = extra->gameObject()->AddComponent<TimedShopProductViewModel>();
        BindViewModel(card, product, "Id", timer);
        BindText(extra, timer, {"RemainingTime"}, "Ends in {0}");
    } else if (kind == CardKind::Refreshing) {
        auto* timer = extra->gameObject()->AddComponent<RefreshingShopProductViewModel>();
        BindViewModel(card, product, "Id", timer);
        BindText(extra, timer, {"RemainingTime"}, "New in {0}");
    }
    PurchaseArea(card, product);
    return card;
}

GameObject* BuildCategory(Platform::Transform* parent) {
    GameObject* row = Node(parent, "Category");
    FixedSize(row, {RowWidth, RowHeight});
    auto* category = row->AddComponent<ShopCategoryViewModel>();
    auto* title = Label(row, "Title", "", 28, "text", TextAnchor::MiddleLeft, true);
    Place(title->gameObject(), {0, 1}, {10, -4}, {440, 40});
    BindText(title, category, {"Name"});
    GameObject* cards = Node(row->transform(), "Cards");
    Place(cards, Top, {0, -48}, {RowWidth, CardSize.y});
    auto* line = cards->AddComponent<Platform::Ui::HorizontalLayoutGroup>();
    line->spacing = 12;
    line->childAlignment = TextAnchor::UpperCenter;
    // No templates are set: each element from ShopCategoryViewModel brings its own prefab, so
    // different card kinds can share one row.
    BindList(cards, category, "Elements");
    return row;
}

// One daily offer: what it gives beside its price button, which gives way to "Bought".
GameObject* BuildDailyOffer(Platform::Transform* parent) {
    auto* box = Box(parent->gameObject(), "DailyOffer", "surface");
    GameObject* go = box->gameObject();
    FixedSize(go, OfferSize);
    auto* offer = go->AddComponent<DailyShopProductViewModel>();
    auto* reward = RichLabel(go, "Reward", 17, "text");
    reward->alignment(TextAnchor::MiddleLeft);
    Place(reward->gameObject(), {0, 0.5f}, {4, 0}, {54, OfferSize.y - 4});
    auto* rewardText = reward->gameObject()->AddComponent<ShopRewardText>();
    rewardText->viewModelBase = offer;
    rewardText->rewardsProperty.name = "RewardData";
    rewardText->text = reward;
    auto* buy = MakeButton(go, "BuyButton", "", "PurchaseWithConfirmation", [offer] { offer->PurchaseWithConfirmation(); },
                           "primary", "primaryText", 16);
    // The reward ends at 4 + 54 = 58. The button is 134 - 62 = 72 wide and 3 from the right edge,
    // so it starts at 59. The "Bought" label has the same place because it takes the button's
    // turn.
    Place(buy->gameObject(), {1, 0.5f}, {-3, 0}, {OfferSize.x - 62, OfferSize.y - 6});
    auto* price = buy->gameObject()->GetComponentInChildren<Platform::Ui::Text>();
    price->richText(true);
    price->spriteAtlas(IconAtlas);
    BindText(price, offer, {"Cost"});
    auto* bought = Label(go, "Bought", "Bought", 16, "textMuted", TextAnchor::MiddleCenter, true);
    Place(bought->gameObject(), {1, 0.5f}, {-3, 0}, {OfferSize.x - 62, OfferSize.y - 6});
    // The binder sits on the offer itself and not on either of the two objects, so switching one
    // off leaves the binder's object active.
    ShowEither(go, offer, "IsPurchased", bought->gameObject(), buy->gameObject());
    return go;
}

}  // namespace

namespace ShopLayouts {

// Price options and daily offers are looked up while a card is being built, so they must be
// registered by then. The five card paths share BuildCard and differ in the kind passed.
void RegisterTemplates() {
    Platform::Prefab::Register(CategoryTemplate, [](Platform::Transform* parent) { return BuildCategory(parent); });
    Platform::Prefab::Register(DailyOfferTemplate, [](Platform::Transform* parent) { return BuildDailyOffer(parent); });
    Platform::Prefab::Register(PriceOptionTemplate, [](Platform::Transform* parent) { return BuildPriceOption(parent); });
    Platform::Prefab::Register(ProductCardTemplate, [](Platform::Transform* p) { return BuildCard(p, CardKind::Product); });
    Platform::Prefab::Register(ChestCardTemplate, [](Platform::Transform* p) { return BuildCard(p, CardKind::Chest); });
    Platform::Prefab::Register(TimedCardTemplate, [](Platform::Transform* p) { return BuildCard(p, CardKind::Timed); });
    Platform::Prefab::Register(RefreshingCardTemplate, [](Platform::Transform* p) { return BuildCard(p, CardKind::Refreshing); });
    Platform::Prefab::Register(DailyShopTemplate, [](Platform::Transform* p) { return BuildCard(p, CardKind::Daily); });
}

ShopPopup* BuildShopPopup(Platform::Transform* parent) {
    auto* popup = FrameRoot<ShopPopup>(parent, "ShopPopup", "shop_popup");
    GameObject* go = popup->gameObject();
    auto* shop = go->AddComponent<ShopViewModel>();
    GameObject* card = Card(go, {510, 880})->gameObject();
    CardTitle(card, "Shop", 46, {400, 64});
    CloseButton(card, [popup] { popup->Close(); });

    GameObject* viewport = Node(card->transform(), "Viewport");
    Place(viewport, Top, {0, -110}, {490, 750});
    // Clips the rows that scroll beyond the viewport's edges.
    viewport->AddComponent<Platform::Ui::RectMask2D>();
    // The shop's introduction lifts the product list above its darkening, on a backing of the
    // card's colour so its texts stay on the surface they were made for.
    viewport->AddComponent<UIHighlighter>()->id = ProductsHighlight;
    // Created before the content, so it is drawn behind it. It takes no raycasts, so it does not
    // catch pointer input itself.
    auto* backing = Box(viewport, "Backing", "surface", nullptr);
    Stretch(backing->gameObject());
    backing->raycastTarget(false);
    GameObject* content = Node(viewport->transform(), "Content");
    auto* contentRect = RectOf(content);
    // With anchors and pivot at the top centre, the content hangs from the viewport's top edge and
    // grows downward. A y of 0 shows the top and a larger y shows what lies further down;
    // ShopPopup's reset and category focus rely on this.
    contentRect->anchorMin({0.5f, 1});
    contentRect->anchorMax({0.5f, 1});
    contentRect->pivot({0.5f, 1});
    contentRect->anchoredPosition({0, 0});
    contentRect->sizeDelta({480, 0});
    auto* column = content->AddComponent<Platform::Ui::VerticalLayoutGroup>();
    column->spacing = 16;
    column->childAlignment = TextAnchor::UpperCenter;
    auto* fitter = content->AddComponent<Platform::Ui::ContentSizeFitter>();
    // The height starts at 0 and follows the rows: two rows with one gap give 2 * 402 + 16 = 820.
    fitter->verticalFit = Platform::Ui::ContentSizeFitter::FitMode::PreferredSize;
    BindList(content, shop, "Elements");
    auto* scroll = viewport->AddComponent<Platform::Ui::ScrollRect>();
    scroll->content = contentRect;
    scroll->viewport = RectOf(viewport);
    // ShopPopup needs this to reset the scroll position and to move to a category; without it,
    // both are skipped.
    popup->scrollView = scroll;
    return popup;
}

ShopConfirmationPopup* BuildShopConfirmation(Platform::Transform* parent) {
    auto* popup = FrameRoot<ShopConfirmationPopup>(parent, "ShopConfirmationPopup", "shop_confirmation_popup");
    popup->defaultProperties->priority = UIPopupPriority::Top;
    GameObject* card = Card(popup->gameObject(), {440, 490})->gameObject();
    auto* title = Label(card, "Title", "", 38, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -30}, {400, 56});
    // The dotted path reads straight from the popup's properties record, while Cost and HasSprite
    // are values the popup works out in OnPropertiesSet.
    BindText(title, popup, {"Properties.name"});

    // What the purchase gives, then what it costs, each under its own caption.
    auto* gives = Label(card, "GivesCaption", "You get", 22, "textMuted");
    Place(gives->gameObject(), Top, {0, -92}, {400, 30});
    auto* picture = Box(card, "Picture", "surface", nullptr);
    Place(picture->gameObject(), Top, {0, -128}, {110, 110});
    picture->preserveAspect(true);
    // The product's picture keeps its own colours in both themes.
    Platform::Object::DestroyImmediate(picture->GetComponent<ThemeColor>());
    // White leaves the sprite's colours unchanged once the theme component is gone.
    picture->color({1, 1, 1, 1});
    auto* pictureBinder = picture->gameObject()->AddComponent<UIImageSpriteBinder>();
    pictureBinder->viewModelBase = popup;
    pictureBinder->spriteBindingProperty.name = "Properties.sprite";
    pictureBinder->image = picture;
    auto* rewards = RichLabel(card, "Rewards", 34, "text");
    Place(rewards->gameObject(), Top, {0, -150}, {400, 60});
    auto* rewardText = rewards->gameObject()->AddComponent<ShopRewardText>();
    rewardText->viewModelBase = popup;
    rewardText->rewardsProperty.name = "Properties.rewards";
    rewardText->text = rewards;
    // The binder is on the card, which stays active when the picture is hidden.
    ShowWhen(card, popup, "HasSprite", picture->gameObject());

    auto* priceBand = Box(card, "PriceBand", "surfaceAlt");
    Place(priceBand->gameObject(), Bottom, {0, 128}, {360, 100});
    // The band is decoration, so it stays out of pointer hits.
    priceBand->raycastTarget(false);
    auto* costs = Label(priceBand->gameObject(), "PriceCaption", "Price", 22, "textMuted");
    Place(costs->gameObject(), Top, {0, -8}, {340, 30});
    auto* cost = RichLabel(priceBand->gameObject(), "Cost", 32, "text");
    Place(cost->gameObject(), Bottom, {0, 10}, {340, 48});
    BindText(cost, popup, {"Cost"});
    // Confirming runs the record's purchase and then closes the popup; the cancel button below
    // just closes it, so the purchase is not run.
    auto* buy = MakeButton(card, "ConfirmButton", "Buy", "Purchase", [popup] { popup->Purchase(); }, "primary",
                           "primaryText", 32);
    // The two buttons are centred at -100 and 100 and are 180 wide, so their inner edges lie at
    // -10 and 10, a gap of 20.
    Place(buy->gameObject(), Bottom, {-100, 36}, {180, 80});
    auto* cancel = MakeButton(card, "CancelButton", "Cancel", "Close", [popup] { popup->Close(); }, "secondary",
                              "secondaryText", 28);
    Place(cancel->gameObject(), Bottom, {100, 36}, {180, 80});
    return popup;
}

GameObject* BuildShopEntry(GameObject* parent, float2 anchor, float2 position) {
    GameObject* entry = Node(parent->transform(), "ShopEntry");
    Place(entry, anchor, position, {84, 84});
    auto* shop = entry->AddComponent<ShopViewModel>();
    // The entry binds just HasNotification and IsUnlocked, so it has no use for the list of
    // category rows.
    shop->populateElements = false;
    auto* button = MakeButton(entry, "ShopButton", "", "OpenShopPopup", [] { ShopViewModel::OpenShopPopup("main_menu"); },
                              "secondary", "secondaryText");
    Stretch(button->gameObject());
    Icon(button->gameObject(), "Shop#Cart", "secondaryText", Middle, {0, 0}, {44, 44});
    auto* badge = Box(button->gameObject(), "Badge", "accent", CircleSprite);
    // Anchored to the top right corner and shifted by 6 both ways, so the badge sticks out over
    // the button's edge.
    Place(badge->gameObject(), {1, 1}, {6, 6}, {26, 26});
    badge->raycastTarget(false);
    ShowWhen(button->gameObject(), shop, "HasNotification", badge->gameObject());
    // This binder belongs on the entry: on the button it would sit on the very object it hides.
    // The badge's binder can be on the button, since the badge is not needed while the button is
    // hidden.
    ShowWhen(entry, shop, "IsUnlocked", button->gameObject());
    return entry;
}

}  // namespace ShopLayouts
