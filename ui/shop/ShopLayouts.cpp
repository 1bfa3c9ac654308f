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
#include "ui/binding/UIImageSpriteBinder.h"
#include "ui/binding/UIListBinder.h"
#include "ui/binding/UIStateBinder.h"
#include "ui/binding/UITextBinder.h"
#include "ui/binding/UIViewModelBinder.h"
#include "ui/screens/TutorialLayout.h"
#include "ui/screens/UiFrames.h"
#include "ui/screens/UiKit.h"
#include "ui/screens/UiPalette.h"
#include "ui/shop/CurrencyShopProductViewModel.h"
#include "ui/shop/DailyShopViewModels.h"
#include "ui/shop/ItemChestViewModel.h"
#include "ui/shop/ShopCategoryViewModel.h"
#include "ui/shop/ShopConfirmationPopup.h"
#include "ui/shop/ShopPopup.h"
#include "ui/shop/ShopProductViewModel.h"
#include "ui/shop/ShopRewardText.h"
#include "ui/shop/ShopTimerViewModels.h"
#include "ui/shop/ShopViewModel.h"
#include "ui/widgets/UIHighlighter.h"

using Platform::GameObject;
using Platform::float2;
using Platform::Render::TextAnchor;
using namespace UiKit;
using namespace Zelt::UI;

namespace {

// The inline sprites of prices and rewards: one per currency id.
constexpr const char* IconAtlas = "Currencies";
constexpr float2 CardSize{150, 280};

enum class CardKind { Product, Chest, Timed, Refreshing, Daily };

Platform::Ui::Image* Icon(GameObject* parent, const std::string& reference, const std::string& colorKey, float2 anchor,
                          float2 position, float2 size) {
    return SpriteIcon(parent, "Icon", Platform::Render::Sprite::FromReference(reference), colorKey, anchor, position,
                      size);
}

UITextBinder* BindText(Platform::Ui::Text* text, AViewModel* viewModel, std::vector<std::string> names,
                       const std::string& format = "{0}") {
    auto* binder = text->gameObject()->AddComponent<UITextBinder>();
    binder->viewModelBase = viewModel;
    binder->text = text;
    binder->format = format;
    for (auto& name : names) binder->bindProperties.emplace_back(std::move(name));
    return binder;
}

void BindViewModel(GameObject* on, AViewModel* source, const std::string& property, ViewModelBase* target) {
    auto* binder = on->AddComponent<UIViewModelBinder>();
    binder->viewModelBase = source;
    binder->bindingProperty.name = property;
    binder->targetViewModel = target;
}

UIListBinder* BindList(GameObject* on, AViewModel* source, const std::string& property) {
    auto* list = on->AddComponent<Zelt::Framework::Utils::ListController>();
    auto* binder = on->AddComponent<UIListBinder>();
    binder->viewModelBase = source;
    binder->listController = list;
    binder->listBindingProperty.name = property;
    return binder;
}

// Shows `object` only while the bound bool is true.
void ShowWhen(GameObject* on, AViewModel* source, const std::string& property, GameObject* object) {
    auto* binder = on->AddComponent<UIStateBinder>();
    binder->viewModelBase = source;
    binder->stateBindingProperty.name = property;
    UIBinderState shown;
    shown.stateId.idBool = true;
    shown.objects = {object};
    binder->states.push_back(shown);
}

Platform::Ui::Text* RichLabel(GameObject* parent, const std::string& name, float size, const std::string& colorKey) {
    auto* text = Label(parent, name, "", size, colorKey, TextAnchor::MiddleCenter, true);
    text->richText(true);
    text->spriteAtlas(IconAtlas);
    return text;
}

// The price button of a currency-shop card, under `parent`, with its purchase view models.
void PurchaseArea(GameObject* card, ShopProductViewModel* product) {
    GameObject* purchase = Node(card->transform(), "Purchase");
    Place(purchase, Bottom, {0, 10}, {CardSize.x - 16, 60});
    auto* options = purchase->AddComponent<CurrencyShopProductViewModel>();
    BindViewModel(card, product, "Id", options);

    auto* free = Box(purchase, "FreeBadge", "accent", PillSprite);
    // A tag on the button's top-left corner, clear of the texts above it.
    Place(free->gameObject(), {0, 1}, {-6, 14}, {74, 26});
    auto* freeLabel = Label(free->gameObject(), "Label", "FREE", 16, "primaryText", TextAnchor::MiddleCenter, true);
    Stretch(freeLabel->gameObject());
    auto* freeState = purchase->AddComponent<UIStateBinder>();
    freeState->viewModelBase = options;
    freeState->stateBindingProperty.name = "FreeState";
    UIBinderState isFree;
    isFree.stateId.idEnum = static_cast<int>(CurrencyShopProductViewModel::FreeStatus::Free);
    isFree.objects = {free->gameObject()};
    freeState->states.push_back(isFree);

    GameObject* element = Node(purchase->transform(), "Element");
    Place(element, Bottom, {0, 0}, {CardSize.x - 16, 60});
    auto* option = element->AddComponent<CurrencyShopProductElementViewModel>();
    BindViewModel(purchase, options, "CurrentOption", option);
    auto* buy = MakeButton(element, "BuyButton", "", "Purchase", [option] { option->Purchase(true); }, "primary",
                           "primaryText", 24);
    Stretch(buy->gameObject());
    auto* price = buy->gameObject()->GetComponentInChildren<Platform::Ui::Text>();
    price->richText(true);
    price->spriteAtlas(IconAtlas);
    BindText(price, option, {"CostCurrency", "CurrentCost"}, "{0} {1}");
    free->transform()->SetAsLastSibling();  // drawn over the button
}

GameObject* BuildCard(Platform::Transform* parent, CardKind kind) {
    const float2 size = kind == CardKind::Daily ? float2{470, CardSize.y} : CardSize;
    auto* box = Box(parent->gameObject(), "ProductCard", "surfaceAlt");
    GameObject* card = box->gameObject();
    RectOf(card)->sizeDelta(size);
    auto* layout = card->AddComponent<Platform::Ui::LayoutElement>();
    layout->preferredWidth = size.x;
    layout->preferredHeight = size.y;
    auto* product = card->AddComponent<ShopProductViewModel>();

    auto* name = Label(card, "Name", "", 22, "text", TextAnchor::MiddleCenter, true);
    name->wrap(true);
    Place(name->gameObject(), Top, {0, -10}, {size.x - 12, 56});
    BindText(name, product, {"Name"});

    if (kind == CardKind::Daily) {
        GameObject* offers = Node(card->transform(), "Offers");
        Place(offers, Top, {0, -76}, {size.x - 20, 190});
        auto* daily = offers->AddComponent<DailyShopViewModel>();
        auto* row = offers->AddComponent<Platform::Ui::HorizontalLayoutGroup>();
        row->spacing = 10;
        row->childAlignment = TextAnchor::UpperCenter;
        BindList(offers, daily, "Products")->listController->templates = {Platform::Prefab::Find(ShopLayouts::DailyOfferTemplate)};
        return card;
    }

    const std::string icon = kind == CardKind::Chest ? "Shop#Chest" : "Shop#Cart";
    // The chest keeps its own colours; the cart takes the theme's muted text colour.
    auto* picture = Icon(card, icon, "textMuted", Top, {0, -70}, {56, 56});
    if (kind == CardKind::Chest) {
        Platform::Object::DestroyImmediate(picture->GetComponent<ThemeColor>());
        picture->color({1, 1, 1, 1});
    }
    auto* rewards = RichLabel(card, "Rewards", 22, "text");
    Place(rewards->gameObject(), Top, {0, -132}, {size.x - 12, 32});
    auto* rewardText = rewards->gameObject()->AddComponent<ShopRewardText>();
    rewardText->viewModelBase = product;
    rewardText->rewardsProperty.name = "Rewards";
    rewardText->text = rewards;

    auto* extra = Label(card, "Extra", "", 16, "text", TextAnchor::MiddleCenter);
    Place(extra->gameObject(), Top, {0, -164}, {size.x - 12, 24});
    if (kind == CardKind::Chest) {
        auto* chest = extra->gameObject()->AddComponent<ItemChestViewModel>();
        BindViewModel(card, product, "Id", chest);
        BindText(extra, chest, {"RemainingUnlocksToGetSpecial", "RemainingUnlocksToGetSpecial2"}, "Bonus in {0} / {1}");
    } else if (kind == CardKind::Timed) {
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
    RectOf(row)->sizeDelta({480, 330});
    auto* layout = row->AddComponent<Platform::Ui::LayoutElement>();
    layout->preferredWidth = 480;
    layout->preferredHeight = 330;
    auto* category = row->AddComponent<ShopCategoryViewModel>();
    auto* title = Label(row, "Title", "", 28, "text", TextAnchor::MiddleLeft, true);
    Place(title->gameObject(), {0, 1}, {10, -4}, {440, 40});
    BindText(title, category, {"Name"});
    GameObject* cards = Node(row->transform(), "Cards");
    Place(cards, Top, {0, -48}, {480, CardSize.y});
    auto* line = cards->AddComponent<Platform::Ui::HorizontalLayoutGroup>();
    line->spacing = 12;
    line->childAlignment = TextAnchor::UpperCenter;
    BindList(cards, category, "Elements");
    return row;
}

GameObject* BuildDailyOffer(Platform::Transform* parent) {
    auto* box = Box(parent->gameObject(), "DailyOffer", "surface");
    GameObject* go = box->gameObject();
    RectOf(go)->sizeDelta({140, 180});
    auto* layout = go->AddComponent<Platform::Ui::LayoutElement>();
    layout->preferredWidth = 140;
    layout->preferredHeight = 180;
    auto* offer = go->AddComponent<DailyShopProductViewModel>();
    auto* reward = RichLabel(go, "Reward", 24, "text");
    Place(reward->gameObject(), Top, {0, -20}, {130, 40});
    auto* rewardText = reward->gameObject()->AddComponent<ShopRewardText>();
    rewardText->viewModelBase = offer;
    rewardText->rewardsProperty.name = "RewardData";
    rewardText->text = reward;
    auto* buy = MakeButton(go, "BuyButton", "", "PurchaseWithConfirmation", [offer] { offer->PurchaseWithConfirmation(); },
                           "primary", "primaryText", 22);
    Place(buy->gameObject(), Bottom, {0, 12}, {124, 56});
    auto* price = buy->gameObject()->GetComponentInChildren<Platform::Ui::Text>();
    price->richText(true);
    price->spriteAtlas(IconAtlas);
    BindText(price, offer, {"Cost"});
    auto* bought = Label(go, "Bought", "Bought", 20, "text", TextAnchor::MiddleCenter, true);
    Place(bought->gameObject(), Middle, {0, 0}, {130, 30});
    ShowWhen(go, offer, "IsPurchased", bought->gameObject());
    return go;
}

}  // namespace

namespace ShopLayouts {

void RegisterTemplates() {
    Platform::Prefab::Register(CategoryTemplate, [](Platform::Transform* parent) { return BuildCategory(parent); });
    Platform::Prefab::Register(DailyOfferTemplate, [](Platform::Transform* parent) { return BuildDailyOffer(parent); });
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
    viewport->AddComponent<Platform::Ui::RectMask2D>();
    // The shop's introduction lifts the product list above its darkening, on a backing of the
    // card's colour so its texts stay on the surface they were made for.
    viewport->AddComponent<UIHighlighter>()->id = TutorialLayout::ShopProductsHighlight;
    auto* backing = Box(viewport, "Backing", "surface", nullptr);
    Stretch(backing->gameObject());
    backing->raycastTarget(false);
    GameObject* content = Node(viewport->transform(), "Content");
    auto* contentRect = RectOf(content);
    contentRect->anchorMin({0.5f, 1});
    contentRect->anchorMax({0.5f, 1});
    contentRect->pivot({0.5f, 1});
    contentRect->anchoredPosition({0, 0});
    contentRect->sizeDelta({480, 0});
    auto* column = content->AddComponent<Platform::Ui::VerticalLayoutGroup>();
    column->spacing = 16;
    column->childAlignment = TextAnchor::UpperCenter;
    auto* fitter = content->AddComponent<Platform::Ui::ContentSizeFitter>();
    fitter->verticalFit = Platform::Ui::ContentSizeFitter::FitMode::PreferredSize;
    BindList(content, shop, "Elements");
    auto* scroll = viewport->AddComponent<Platform::Ui::ScrollRect>();
    scroll->content = contentRect;
    scroll->viewport = RectOf(viewport);
    popup->scrollView = scroll;
    return popup;
}

ShopConfirmationPopup* BuildShopConfirmation(Platform::Transform* parent) {
    auto* popup = FrameRoot<ShopConfirmationPopup>(parent, "ShopConfirmationPopup", "shop_confirmation_popup");
    popup->defaultProperties->priority = UIPopupPriority::Top;
    GameObject* card = Card(popup->gameObject(), {440, 480})->gameObject();
    auto* title = Label(card, "Title", "", 38, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -36}, {400, 56});
    BindText(title, popup, {"Properties.name"});
    auto* question = Label(card, "Question", "Buy this?", 24, "text");
    Place(question->gameObject(), Top, {0, -92}, {400, 34});

    auto* picture = Box(card, "Picture", "surface", nullptr);
    Place(picture->gameObject(), Middle, {0, 40}, {120, 120});
    picture->preserveAspect(true);
    // The product's picture keeps its own colours in both themes.
    Platform::Object::DestroyImmediate(picture->GetComponent<ThemeColor>());
    picture->color({1, 1, 1, 1});
    auto* pictureBinder = picture->gameObject()->AddComponent<UIImageSpriteBinder>();
    pictureBinder->viewModelBase = popup;
    pictureBinder->spriteBindingProperty.name = "Properties.sprite";
    pictureBinder->image = picture;
    auto* rewards = RichLabel(card, "Rewards", 34, "text");
    Place(rewards->gameObject(), Middle, {0, 40}, {400, 60});
    auto* rewardText = rewards->gameObject()->AddComponent<ShopRewardText>();
    rewardText->viewModelBase = popup;
    rewardText->rewardsProperty.name = "Properties.rewards";
    rewardText->text = rewards;
    ShowWhen(card, popup, "HasSprite", picture->gameObject());

    auto* cost = RichLabel(card, "Cost", 30, "text");
    Place(cost->gameObject(), Middle, {0, -60}, {400, 44});
    BindText(cost, popup, {"Cost"});
    auto* buy = MakeButton(card, "ConfirmButton", "Buy", "Purchase", [popup] { popup->Purchase(); }, "primary",
                           "primaryText", 32);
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
    shop->populateElements = false;
    auto* button = MakeButton(entry, "ShopButton", "", "OpenShopPopup", [] { ShopViewModel::OpenShopPopup("main_menu"); },
                              "secondary", "secondaryText");
    Stretch(button->gameObject());
    Icon(button->gameObject(), "Shop#Cart", "secondaryText", Middle, {0, 0}, {44, 44});
    auto* badge = Box(button->gameObject(), "Badge", "accent", CircleSprite);
    Place(badge->gameObject(), {1, 1}, {6, 6}, {26, 26});
    badge->raycastTarget(false);
    ShowWhen(button->gameObject(), shop, "HasNotification", badge->gameObject());
    ShowWhen(entry, shop, "IsUnlocked", button->gameObject());
    return entry;
}

}  // namespace ShopLayouts
