/*
 * Builds the daily-reward and level-up popups and the trophy badge as object trees, and registers
 * the builders from which lists make their cells and rows. View models raise named property
 * changes, and handlers added by the builders copy the values into labels, bars and cell colours;
 * lists are filled through binders from the nearest view model. Clicks go the other way, as calls
 * on the view model or popup. The handlers hold plain pointers to the parts built beside them, so
 * those parts must live as long as the view model. Trophy flights drive the badge through module
 * events.
 */
#include "ui/screens/ProgressionLayouts.h"

#include <algorithm>
#include <string>

#include "framework/pools/ListController.h"
#include "meta/daily/DailyRewardCellViewModels.h"
#include "meta/daily/DailyRewardsViewModel.h"
#include "meta/rewards/RewardViewModel.h"
#include "meta/tasks/TaskSystems.h"
#include "meta/tasks/TaskViewModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "shell/constants/NumberExtensions.h"
#include "ui/binding/BindText.h"
#include "ui/binding/UIImageSpriteBinder.h"
#include "ui/binding/UIListBinder.h"
#include "ui/flying/DefaultFlyingObject.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectEventArgs.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/screens/DailyRewardPopup.h"
#include "ui/screens/LevelUpPopup.h"
#include "ui/screens/MetaLayouts.h"
#include "ui/widgets/UiFrames.h"
#include "ui/widgets/UiKit.h"
#include "ui/widgets/UiPalette.h"
#include "world/config/ConfigContext.h"
#include "world/contexts/Contexts.h"

using Platform::float2;
using Platform::GameObject;
using Platform::Render::TextAnchor;
using State = DailyRewardExtensions::State;
using namespace UiKit;

namespace {

// One short name gives both the object name and the sprite reference: "Trophy" becomes
// "IconTrophy" and "UI#Trophy". The icon starts in the middle of its parent, and callers that want
// it elsewhere call Place afterwards.
Platform::Ui::Image* Icon(GameObject* parent, const char* sprite, const std::string& colorKey, float2 size) {
    return SpriteIcon(parent, std::string("Icon") + sprite,
                      Platform::Render::Sprite::FromReference(std::string("UI#") + sprite), colorKey, Middle, {0, 0},
                      size);
}

// A template's root that is itself a rounded panel.
GameObject* RootBox(Platform::Transform* parent, const std::string& name, const std::string& colorKey) {
    GameObject* go = Node(parent, name);
    auto* image = go->AddComponent<Platform::Ui::Image>();
    image->sprite(Platform::Render::Sprite::FromReference(RoundedSprite));
    image->type(Platform::Ui::Image::Type::Sliced);
    // The component keeps the key for later changes; the image gets its first colour directly
    // below, without going through Apply.
    go->AddComponent<ThemeColor>()->key = colorKey;
    image->color(UiPalette::Get(colorKey));
    return go;
}

// Changes the stored palette key and then applies it. Setting only the image's colour would leave
// the old key behind for the next Apply. A graphic without a ThemeColor is left as it is.
void Recolor(Platform::Component* graphic, const std::string& key) {
    if (auto* theme = graphic->GetComponent<ThemeColor>()) {
        theme->key = key;
        theme->Apply();
    }
}

// A row of list items laid out side by side (or one under the other), drawn from `templates`
// and filled from the nearest view model's `property`.
Zelt::Framework::Utils::ListController* List(GameObject* parent, const std::string& name, const std::string& property,
                                             std::vector<const char*> templates, bool vertical, float spacing) {
    GameObject* go = Node(parent->transform(), name);
    // The cast gives both branches a common type, as the conditional operator cannot find one for
    // pointers to two sibling classes.
    Platform::Ui::LayoutGroup* layout =
        vertical ? static_cast<Platform::Ui::LayoutGroup*>(go->AddComponent<Platform::Ui::VerticalLayoutGroup>())
                 : go->AddComponent<Platform::Ui::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = vertical ? TextAnchor::UpperCenter : TextAnchor::MiddleCenter;
    auto* list = go->AddComponent<Zelt::Framework::Utils::ListController>();
    // Looked up while the list is being built and added in the order given: the days list gets the
    // plain day first and the week-end cell second.
    for (const char* path : templates) list->templates.push_back(Platform::Prefab::Find(path));
    auto* binder = go->AddComponent<Zelt::UI::UIListBinder>();
    binder->listController = list;
    binder->listBindingProperty.name = property;
    return list;
}

// A cell's look by state: a coloured frame around the claimable one, a tick on claimed ones.
struct CellLook {
    Platform::Ui::Image* frame = nullptr;
    Platform::Ui::Image* inner = nullptr;
    GameObject* tick = nullptr;

    // Only a claimable cell gives its two panels different colours, which makes the rim of the
    // frame visible. In every other state both are "surfaceAlt" and merge into one plain box, and
    // the tick alone tells claimed from the rest.
    void Show(State state) const {
        Recolor(frame, state == State::Claimable ? "primary" : "surfaceAlt");
        Recolor(inner, state == State::Claimable ? "surface" : "surfaceAlt");
        tick->SetActive(state == State::Claimed);
    }
};

// The frame fills the root and the inner panel is inset by 4, so the frame shows as a border 4
// wide. Frame, inner and tick are made first and in this order, giving them sibling indices 0, 1
// and 2; the chest builders count on that when they slip their icon under the tick.
CellLook Cell(GameObject* root, float2 size) {
    RectOf(root)->sizeDelta(size);
    CellLook look;
    look.frame = Box(root, "Frame", "surfaceAlt");
    Stretch(look.frame->gameObject());
    look.inner = Box(root, "Inner", "surfaceAlt");
    Stretch(look.inner->gameObject(), 4);
    auto* tick = Icon(root, "Tick", "primary", {30, 30});
    Place(tick->gameObject(), Bottom, {0, 8}, {30, 30});
    look.tick = tick->gameObject();
    look.tick->SetActive(false);
    return look;
}

// A small icon with its amount beside it. Both are fed by binders on "Sprite" and "Amount", so
// unlike the cells this row needs no property handler of its own.
GameObject* BuildRewardLine(Platform::Transform* parent) {
    GameObject* row = Node(parent, "RewardLine");
    RectOf(row)->sizeDelta({58, 30});
    auto* viewModel = row->AddComponent<RewardViewModel>();
    viewModel->initializationMode = Zelt::UI::ViewModelInitializationMode::None;
    viewModel->animateText = false;
    GameObject* iconObject = Node(row->transform(), "Icon");
    Place(iconObject, {0, 0.5f}, {0, 0}, {26, 26});
    auto* icon = iconObject->AddComponent<Platform::Ui::Image>();
    icon->preserveAspect(true);
    icon->raycastTarget(false);
    auto* sprite = iconObject->AddComponent<Zelt::UI::UIImageSpriteBinder>();
    sprite->image = icon;
    sprite->spriteBindingProperty = Zelt::UI::BindingProperty("Sprite");
    auto* amount = Label(row, "Amount", "", 18, "text", TextAnchor::MiddleLeft, true);
    Place(amount->gameObject(), {0, 0.5f}, {28, 0}, {32, 30});
    Zelt::UI::BindText(amount, nullptr, {"Amount"});
    return row;
}

// Makes both day templates. The week-end one adds a trophy from 34 to 58 below the top and starts
// its rewards at 62 instead of 40 to clear it; the 64-high list then ends at 126, still inside the
// 132-high cell. Two reward lines of 30 with a gap of 2 take 62 of those 64.
GameObject* BuildDayCell(Platform::Transform* parent, bool weekEnd) {
    GameObject* root = Node(parent, weekEnd ? "WeekEndCell" : "DayCell");
    const CellLook look = Cell(root, {62, 132});
    auto* viewModel = root->AddComponent<DailyRewardViewModel>();
    auto* day = Label(root, "Day", "", 17, "text", TextAnchor::MiddleCenter, true);
    Place(day->gameObject(), Top, {0, -8}, {58, 24});
    if (weekEnd) {
        auto* star = Icon(root, "Trophy", "accent", {24, 24});
        Place(star->gameObject(), Top, {0, -34}, {24, 24});
    }
    auto* rewards = List(root, "Rewards", "Rewards", {ProgressionLayouts::RewardLineTemplate}, true, 2);
    Place(rewards->gameObject(), Top, {0, weekEnd ? -62.f : -40.f}, {58, 64});
    // The day text and the look are set only here, so the cell stays blank and without a tick
    // until its view model raises these changes. The look is captured by value because the local
    // one ends with this function.
    viewModel->AddPropertyChanged(
        [viewModel, day, look](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
            if (e.PropertyName == "DayInWeek") day->text("Day " + std::to_string(viewModel->DayInWeek));
            if (e.PropertyName == "CurrentState") look.Show(viewModel->CurrentState);
        });
    return root;
}

GameObject* BuildChestCell(Platform::Transform* parent) {
    GameObject* root = Node(parent, "ChestCell");
    const CellLook look = Cell(root, {84, 150});
    auto* viewModel = root->AddComponent<DailyRewardChestViewModel>();
    auto* chest = Icon(root, "Chest", "accent", {36, 36});
    Place(chest->gameObject(), Top, {0, -6}, {36, 36});
    // Frame, inner and tick hold indices 0 to 2, so taking 2 pushes the tick to 3, where it is
    // drawn over the chest.
    chest->transform()->SetSiblingIndex(2);  // under the tick
    // What the chest holds: the preview its view model builds, the same the claim grants.
    auto* rewards = List(root, "Rewards", "Rewards", {ProgressionLayouts::RewardLineTemplate}, true, 2);
    Place(rewards->gameObject(), Top, {0, -44}, {58, 64});
    auto* day = Label(root, "Day", "", 18, "text", TextAnchor::MiddleCenter, true);
    Place(day->gameObject(), Bottom, {0, 6}, {80, 26});
    // Cell puts the tick at the bottom, where this cell has its day label. It moves onto the chest
    // icon instead: 8 + 32 / 2 and 6 + 36 / 2 both put the centre 24 below the top.
    Place(look.tick, Top, {0, -8}, {32, 32});
    viewModel->AddPropertyChanged(
        [viewModel, day, look](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
            if (e.PropertyName == "Day") day->text("Day " + std::to_string(viewModel->Day));
            if (e.PropertyName == "CurrentState") look.Show(viewModel->CurrentState);
        });
    return root;
}

GameObject* BuildTaskChest(Platform::Transform* parent) {
    GameObject* root = Node(parent, "TaskChest");
    const CellLook look = Cell(root, {84, 140});
    auto* viewModel = root->AddComponent<TaskChestViewModel>();
    auto* chest = Icon(root, "Chest", "accent", {34, 34});
    Place(chest->gameObject(), Top, {0, -6}, {34, 34});
    chest->transform()->SetSiblingIndex(2);  // under the tick
    auto* rewards = List(root, "Rewards", "Rewards", {ProgressionLayouts::RewardLineTemplate}, true, 2);
    Place(rewards->gameObject(), Top, {0, -42}, {58, 64});
    auto* points = Label(root, "RequiredPoint", "", 20, "text", TextAnchor::MiddleCenter, true);
    Place(points->gameObject(), Bottom, {0, 6}, {80, 28});
    // Centred on the chest icon, 23 below the top, since the points label takes the bottom.
    // Changing the icon's size or offset means changing this too.
    Place(look.tick, Top, {0, -7}, {32, 32});
    auto* button = look.inner->gameObject()->AddComponent<Platform::Ui::Button>();
    button->targetGraphic(look.inner);
    // The click is passed on whatever state the cell shows; what it does for a chest that cannot
    // be claimed is up to the view model.
    button->onClick().AddPersistentListener("Claim", [viewModel] { viewModel->Claim(); });
    viewModel->AddPropertyChanged(
        [viewModel, points, look](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
            if (e.PropertyName == "RequiredPoint") points->text(std::to_string(viewModel->RequiredPoint) + " pts");
            if (e.PropertyName == "CurrentState") look.Show(viewModel->CurrentState);
        });
    return root;
}

GameObject* BuildTask(Platform::Transform* parent) {
    GameObject* root = RootBox(parent, "Task", "surfaceAlt");
    RectOf(root)->sizeDelta({460, 112});
    auto* viewModel = root->AddComponent<TaskViewModel>();
    auto* description = Label(root, "Description", "", 22, "text", TextAnchor::MiddleLeft, true);
    Place(description->gameObject(), {0, 1}, {18, -10}, {300, 32});
    auto* fill = Bar(root, "Progress", {0, 0}, {18, 44}, {290, 16}, "surface");
    auto* amounts = Label(root, "Amounts", "", 18, "text", TextAnchor::MiddleLeft);
    Place(amounts->gameObject(), {0, 0}, {18, 12}, {200, 26});
    auto* rewards = List(root, "Rewards", "Rewards", {ProgressionLayouts::RewardLineTemplate}, false, 4);
    Place(rewards->gameObject(), {1, 1}, {-14, -10}, {124, 32});
    auto* claim = MakeButton(
        root, "CompleteButton", "Claim", "CompleteTask", [viewModel] { viewModel->CompleteTask(); }, "primary",
        "primaryText", 22);
    Place(claim->gameObject(), {1, 0}, {-14, 12}, {124, 52});
    auto* tick = Icon(root, "Tick", "primary", {40, 40});
    // Shares its spot with the claim button: 56 + 40 / 2 and 14 + 124 / 2 both put the centre 76
    // from the right edge, and both centres are 38 above the bottom. This works because the two
    // are never shown together.
    Place(tick->gameObject(), {1, 0}, {-56, 18}, {40, 40});
    tick->gameObject()->SetActive(false);
    // Button and tick both start hidden. CurrentStatus then shows the button for Ready, the tick
    // for Completed and neither for any other status.
    claim->gameObject()->SetActive(false);
    viewModel->AddPropertyChanged([=](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
        if (e.PropertyName == "Description") description->text(viewModel->Description);
        if (e.PropertyName == "ProgressionNormalized")
            fill->fillAmount(static_cast<float>(viewModel->ProgressionNormalized));
        // The text joins two fields but is rewritten only on this one change, so the current
        // amount must already be set when GoalAmountFormatted is raised.
        if (e.PropertyName == "GoalAmountFormatted")
            amounts->text(viewModel->CurrentAmountFormatted + " / " + viewModel->GoalAmountFormatted);
        if (e.PropertyName == "CurrentStatus") {
            claim->gameObject()->SetActive(viewModel->CurrentStatus == TaskViewModel::Status::Ready);
            tick->gameObject()->SetActive(viewModel->CurrentStatus == TaskViewModel::Status::Completed);
        }
    });
    return root;
}

GameObject* BuildTaskSet(Platform::Transform* parent) {
    GameObject* root = RootBox(parent, "TaskSet", "surface");
    RectOf(root)->sizeDelta({500, 780});
    auto* viewModel = root->AddComponent<TaskSetViewModel>();
    auto* title = Label(root, "Title", "Tasks", 40, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -24}, {460, 56});
    auto* remaining = Label(root, "RemainingTime", "", 22, "text");
    Place(remaining->gameObject(), Top, {0, -80}, {460, 30});
    auto* fill = Bar(root, "Points", Top, {0, -120}, {420, 20});
    auto* points = Label(root, "PointsText", "", 20, "text", TextAnchor::MiddleCenter, true);
    Place(points->gameObject(), Top, {0, -144}, {420, 28});
    // The chests come from the view model's "Rewards" property, not from one named after the
    // object. Five cells of 84 with gaps of 8 take 452 of the 460 width; a sixth would need 544.
    auto* chests = List(root, "Chests", "Rewards", {ProgressionLayouts::TaskChestTemplate}, false, 8);
    Place(chests->gameObject(), Top, {0, -178}, {460, 140});
    // Three tasks of 112 with gaps of 10 take 356 of the 430 height; a fourth would need 478.
    auto* tasks = List(root, "Tasks", "Tasks", {ProgressionLayouts::TaskTemplate}, true, 10);
    Place(tasks->gameObject(), Top, {0, -332}, {460, 430});
    viewModel->AddPropertyChanged([=](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
        // An empty time clears the label, so "Ends in" never stands there alone.
        if (e.PropertyName == "RemainingTime")
            remaining->text(viewModel->RemainingTime.empty() ? "" : "Ends in " + viewModel->RemainingTime);
        // A change of either number redraws both the text and the bar. The cast comes before the
        // division, so 30 of 120 points fills 0.25 rather than 0, and a maximum of 0 gives an
        // empty bar instead of a division by zero.
        if (e.PropertyName == "MaxPoint" || e.PropertyName == "CurrentPoint") {
            points->text("Points  " + std::to_string(viewModel->CurrentPoint) + " / " + std::to_string(viewModel->MaxPoint));
            fill->fillAmount(viewModel->MaxPoint > 0 ? static_cast<float>(viewModel->CurrentPoint) / viewModel->MaxPoint
                                                     : 0.f);
        }
    });
    return root;
}

GameObject* BuildTrophy(Platform::Transform* parent) {
    GameObject* go = Node(parent, "Trophy");
    RectOf(go)->sizeDelta({56, 56});
    auto* image = go->AddComponent<Platform::Ui::Image>();
    image->sprite(Platform::Render::Sprite::FromReference("UI#Trophy"));
    image->preserveAspect(true);
    // Without raycasts the trophy does not take clicks from the screen it flies over.
    image->raycastTarget(false);
    go->AddComponent<ThemeColor>()->key = "accent";
    image->color(UiPalette::Get("accent"));
    go->AddComponent<DefaultFlyingObject>()->speed = 900;
    return go;
}

}  // namespace

namespace ProgressionLayouts {

// Registers functions, not finished objects: each one builds a new copy under the parent it is
// given. The two day templates share a builder, so small lambdas fix its weekEnd flag.
void RegisterTemplates() {
    Platform::Prefab::Register(RewardLineTemplate, BuildRewardLine);
    Platform::Prefab::Register(DayCellTemplate, [](Platform::Transform* p) { return BuildDayCell(p, false); });
    Platform::Prefab::Register(WeekEndCellTemplate, [](Platform::Transform* p) { return BuildDayCell(p, true); });
    Platform::Prefab::Register(ChestCellTemplate, BuildChestCell);
    Platform::Prefab::Register(TaskChestTemplate, BuildTaskChest);
    Platform::Prefab::Register(TaskTemplate, BuildTask);
    Platform::Prefab::Register(TaskSetTemplate, BuildTaskSet);
    Platform::Prefab::Register(TrophyTemplate, BuildTrophy);
}

DailyRewardPopup* BuildDailyReward(Platform::Transform* parent) {
    auto* popup = FrameRoot<DailyRewardPopup>(parent, "DailyRewardPopup", "daily_reward_popup");
    GameObject* card = Card(popup->gameObject(), {500, 820})->gameObject();
    CardTitle(card, "Daily rewards", 40, {340, 56});
    CloseButton(card, [popup] { popup->Close(); });

    GameObject* content = Node(card->transform(), "Content");
    Stretch(content);
    // The view model sits on the content node, above both lists, so it is the nearest one their
    // binders find. The title, the close button and the locked notice hang on the card, outside
    // it.
    auto* viewModel = content->AddComponent<DailyRewardsViewModel>();
    auto* subtitle = Label(content, "Subtitle", "", 24, "text");
    Place(subtitle->gameObject(), Top, {0, -96}, {460, 34});
    // A full week fits: seven cells of 62 with gaps of 5 take 464 of the 480 width.
    auto* days = List(content, "Days", "Rewards", {DayCellTemplate, WeekEndCellTemplate}, false, 5);
    Place(days->gameObject(), Top, {0, -146}, {480, 132});
    auto* claim = MakeButton(
        content, "ClaimButton", "Claim", "ClaimDayRewards", [viewModel] { viewModel->ClaimDayRewards(); }, "primary",
        "primaryText", 32);
    Place(claim->gameObject(), Top, {0, -300}, {300, 84});

    auto* chestsTitle = Label(content, "ChestsTitle", "Chests", 34, "text", TextAnchor::MiddleCenter, true);
    Place(chestsTitle->gameObject(), Top, {0, -400}, {400, 48});
    auto* hint = Label(content, "ChestsHint", "One chest every 7 days of rewards", 22, "text");
    Place(hint->gameObject(), Top, {0, -446}, {460, 30});
    auto* fill = Bar(content, "ChestProgress", Top, {0, -488}, {440, 20});
    // Five chests of 84 with gaps of 8 take 452 of the 470 width.
    auto* chests = List(content, "Chests", "Chests", {ChestCellTemplate}, false, 8);
    Place(chests->gameObject(), Top, {0, -520}, {470, 150});
    auto* open = MakeButton(
        content, "OpenChestsButton", "Open chests", "ClaimChestRewards",
        [viewModel] { viewModel->ClaimChestRewards(); }, "accent", "primaryText", 30);
    Place(open->gameObject(), Bottom, {0, 40}, {300, 84});

    auto* locked = Label(card, "Locked", "Daily rewards unlock at a higher level", 26, "text");
    locked->wrap(true);
    Place(locked->gameObject(), Middle, {0, 0}, {420, 120});
    // Hidden until an IsUnlocked change arrives, which then shows either this notice or the normal
    // content.
    locked->gameObject()->SetActive(false);

    viewModel->AddPropertyChanged([=](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
        if (e.PropertyName == "CurrentDay" || e.PropertyName == "RemainingTime")
            subtitle->text("Day " + std::to_string(viewModel->CurrentDay) + "  \u00b7  next day in " +
                           viewModel->RemainingTime);
        if (e.PropertyName == "ChestProgression") fill->fillAmount(viewModel->ChestProgression);
        if (e.PropertyName == "IsUnlocked") {
            // The interval is read when the unlock state arrives. Without a daily reward config
            // the hint keeps the text it was built with.
            if (const auto* config = Contexts::sharedInstance().config->dailyRewardConfig())
                hint->text("One chest every " + std::to_string(config->chestDayInterval) + " days of rewards");
            locked->gameObject()->SetActive(!viewModel->IsUnlocked);
            // Bar hands back its fill image, so the fill's parent is switched to take the whole
            // bar along. The title and close button are left out of this set, so a locked popup
            // can still be closed.
            for (auto* part : {subtitle->gameObject(), days->gameObject(), claim->gameObject(),
                               chestsTitle->gameObject(), hint->gameObject(), fill->transform()->parent()->gameObject(),
                               chests->gameObject(), open->gameObject()})
                part->SetActive(viewModel->IsUnlocked);
        }
    });
    return popup;
}

// Here the popup is itself the view model: the reward list finds it as the nearest one, and its
// own HasReward change drives the labels.
LevelUpPopup* BuildLevelUp(Platform::Transform* parent) {
    auto* popup = FrameRoot<LevelUpPopup>(parent, "LevelUpPopup", "level_up_popup");
    // A click beside the card does not dismiss the popup; the Collect button does, through
    // ClosePopup.
    popup->defaultProperties->closeOnBackgroundClicked = false;
    GameObject* card = Card(popup->gameObject(), {440, 560})->gameObject();
    auto* badge = Icon(card, "Trophy", "accent", {96, 96});
    Place(badge->gameObject(), Top, {0, -30}, {96, 96});
    auto* title = Label(card, "Title", "Level up!", 50, "text", TextAnchor::MiddleCenter, true);
    Place(title->gameObject(), Top, {0, -136}, {400, 64});
    auto* level = Label(card, "Level", "", 32, "text", TextAnchor::MiddleCenter, true);
    Place(level->gameObject(), Top, {0, -196}, {400, 44});
    // This row template is registered by MetaLayouts, so its RegisterTemplates is needed as well
    // as the one here.
    auto* rewards = List(card, "Rewards", "Rewards", {MetaLayouts::RewardEntryTemplate}, false, 12);
    Place(rewards->gameObject(), Top, {0, -250}, {420, 130});
    popup->rewardList = rewards;
    auto* none = Label(card, "NoReward", "Keep playing to earn more", 24, "text");
    // Lies within the rewards area, which spans 250 to 380 below the top, because it is shown only
    // when there is no reward.
    Place(none->gameObject(), Top, {0, -300}, {400, 40});
    none->gameObject()->SetActive(false);
    auto* collect = MakeButton(
        card, "CollectButton", "Collect", "ClosePopup", [popup] { popup->ClosePopup(); }, "primary", "primaryText", 34);
    Place(collect->gameObject(), Bottom, {0, 36}, {300, 90});
    popup->AddPropertyChanged([popup, level, none](Zelt::UI::AViewModel*, const Zelt::UI::PropertyChangedEventArgs& e) {
        // HasReward is the single trigger for both labels, so the popup's properties must be in
        // place before it is raised. With no record, or a level of 0 or less, the level label is
        // left empty.
        if (e.PropertyName != "HasReward") return;
        none->gameObject()->SetActive(!popup->HasReward);
        const auto record = popup->Properties();
        level->text(record && record->level > 0 ? "Level " + std::to_string(record->level) : "");
    });
    return popup;
}

GameObject* BuildTrophyTarget(Platform::Transform* canvas, FlyingObjectModule* module) {
    GameObject* go = Node(canvas, "TrophyTarget");
    // Under the currency bar, at the top centre.
    Place(go, Top, {0, -130}, {64, 64});
    auto* target = go->AddComponent<FlyingObjectTarget>();
    target->id = CompleteTaskSystem::TrophyTarget;
    // The trophies land on a badge that shows while they fly and bumps at each landing.
    GameObject* badge = Icon(go, "Trophy", "accent", {64, 64})->gameObject();
    badge->SetActive(false);
    // The callbacks below can run long after this function has returned, so they hold a Ref and
    // test it before touching the badge.
    const Platform::Ref<GameObject> shown(badge);
    target->onReached.Add([shown] {
        if (!shown) return;
        // Jumps to 1.2 at once and eases back to 1 in 0.15 seconds; a landing during that time
        // starts again from 1.2.
        shown->transform()->localScale({1.2f, 1.2f, 1});
        Platform::Tweening::Tweens::Scale(shown->transform(), 1.f, 0.15f);
    });
    // Without a module the target still exists, but nothing reveals its badge.
    if (!module) return go;
    const Platform::Ref<FlyingObjectModule> flights(module);
    // Tells whether a trophy other than `ending` is still on its way to this target. The one that
    // is ending is skipped because it may still be listed while its event runs; nullptr skips
    // none. A missing module or list counts as no flights.
    const auto othersFlying = [flights](const FlyingObjectData* ending) {
        const auto* list = flights ? flights->GetFlyingObjectsWithId(CompleteTaskSystem::TrophyAsset) : nullptr;
        if (!list) return false;
        return std::any_of(list->begin(), list->end(), [ending](const auto& d) {
            return d.get() != ending && !d->isDestroyed && d->targetId == CompleteTaskSystem::TrophyTarget;
        });
    };
    module->OnFlyingObjectCreated.Add([shown](FlyingObjectModule*, const FlyingObjectEventArgs& e) {
        if (shown && e.data && e.data->targetId == CompleteTaskSystem::TrophyTarget) shown->SetActive(true);
    });
    module->OnFlyingObjectDestroyed.Add([shown, othersFlying](FlyingObjectModule*, const FlyingObjectEventArgs& e) {
        // Only the last flight to this target gets past this line. With three trophies in the air,
        // the first two to end each find another one and return, which keeps the badge up.
        if (!shown || !e.data || e.data->targetId != CompleteTaskSystem::TrophyTarget || othersFlying(e.data.get()))
            return;
        // Kept a moment after the last landing, so its bump is seen.
        Platform::Tweening::Tweens::Scale(shown->transform(), 1.f, 0.4f)->OnComplete([shown, othersFlying] {
            // Asked again after the 0.4 second tween, since new trophies may have set off
            // meanwhile and still need the badge.
            if (shown && !othersFlying(nullptr)) shown->SetActive(false);
        });
    });
    return go;
}

}  // namespace ProgressionLayouts
