/*
 * Turns a reward into currency and item entries, creates their flying objects and queues the
 * reward popup with those same entries. Create has to run before Start, which decides from
 * currencies and items whether there is anything to show. After that the action only listens: a
 * landing object or the popup's close checks AllLanded and completes the action when nothing is
 * still in flight. End removes the listeners and is also called by the destructor, so the
 * subscribed flag keeps a second call from doing anything.
 */
#include "ui/screens/RewardsWithPopupAction.h"

#include "ui/flyers/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"
#include "ui/views/RewardPopupProperties.h"
#include "ui/views/UIViews.h"

using Zelt::UI::UIPopupLayer;

RewardsWithPopupAction::~RewardsWithPopupAction() { End(); }

void RewardsWithPopupAction::Create() {
    if (functionData) {
        auto summary = RewardHelper::GetRewardData(functionData, nullptr);
        currencies = summary->currencies;
        items = summary->items;
    } else if (rewardResult) {
        // A plain result carries amounts by currency only, so items stays null and the later
        // checks pass over it.
        currencies = std::make_shared<Platform::OrderedMap<std::string, RewardHelper::EntryPtr>>();
        for (const auto& [id, amount] : rewardResult->currencies) {
            currencies->Set(id, std::make_shared<RewardViewModel::RewardData>(amount));
        }
    }
    // The currencies' flights, then the items' (each entry gets its list, empty for an item).
    if (currencies) FlyingObjectHelper::CreateFlyingObjects(*currencies);
    if (items) FlyingObjectHelper::CreateFlyingObjects(*items);
}

void RewardsWithPopupAction::Start() {
    const bool anyCurrency = currencies && currencies->Count() > 0;
    const bool anyItem = items && !items->empty();
    // Completing before any listener is added leaves subscribed false, so End has nothing to
    // remove.
    if (!anyCurrency && !anyItem) {
        CompleteAction();
        return;
    }
    module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    if (auto* flights = module.Get()) flights->OnFlyingObjectReached.Add<&RewardsWithPopupAction::OnReached>(this);
    // Listeners go in before the popup is queued, so an open event raised during Queue is not
    // missed.
    UIPopupLayer::OnPopupOpen.Add<&RewardsWithPopupAction::OnPopupOpen>(this);
    UIPopupLayer::OnPopupBeforeClose.Add<&RewardsWithPopupAction::OnPopupBeforeClose>(this);
    UIPopupLayer::OnPopupClose.Add<&RewardsWithPopupAction::OnPopupClose>(this);
    subscribed = true;

    auto shownCurrencies = currencies;
    auto shownItems = items;
    const std::string chest = chestVisual;
    // The captures are copies and shared pointers, not this action, so the edit does not need the
    // action to be alive when it runs. The popup gets the very entries whose flights AllLanded
    // checks.
    UIViews::PopupShortcut<RewardPopupProperties>::Edit edit = [shownCurrencies, shownItems, chest](
                                                                   std::shared_ptr<RewardPopupProperties> record) {
        record->currencies = shownCurrencies;
        record->items = shownItems;
        record->chestVisual = chest;
        return record;
    };
    // Through the popup queue, as every reward goes: an open reward popup is not overwritten.
    UIViews::Popup::Reward.Queue(edit);
}

void RewardsWithPopupAction::End() {
    if (!subscribed) return;
    if (auto* flights = module.Get()) flights->OnFlyingObjectReached.Remove<&RewardsWithPopupAction::OnReached>(this);
    UIPopupLayer::OnPopupOpen.Remove<&RewardsWithPopupAction::OnPopupOpen>(this);
    UIPopupLayer::OnPopupBeforeClose.Remove<&RewardsWithPopupAction::OnPopupBeforeClose>(this);
    UIPopupLayer::OnPopupClose.Remove<&RewardsWithPopupAction::OnPopupClose>(this);
    subscribed = false;
}

bool RewardsWithPopupAction::AllLanded() const {
    auto landed = [](const RewardHelper::EntryPtr& entry) {
        // An entry without a flight list counts as landed, and so does one whose list is empty.
        // Items alone therefore pass at once, while two coins with one still flying do not.
        if (!entry || !entry->flyingObjects) return true;
        for (const auto& flight : *entry->flyingObjects)
            if (flight && !flight->isReached) return false;
        return true;
    };
    if (currencies)
        for (const auto& [id, entry] : *currencies)
            if (!landed(entry)) return false;
    if (items)
        for (const auto& [id, entry] : *items)
            if (!landed(entry)) return false;
    return true;
}

void RewardsWithPopupAction::OnReached(FlyingObjectModule*, const FlyingObjectEventArgs&) {
    // The event's arguments are not looked at: every entry is checked again on each landing, and
    // the last one to land completes the action.
    if (AllLanded()) CompleteAction();
}

void RewardsWithPopupAction::OnPopupOpen(UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) {
    if (e.popupId == UIViews::Popup::Reward.ID()) popupShown = true;
}

void RewardsWithPopupAction::OnPopupBeforeClose(UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) {
    // When another reward popup is already open, its before-close comes while popupShown is false
    // and is ignored. Ours then opens, the other's close event finds closing still false, and only
    // our own before-close and close complete the action.
    if (popupShown && e.popupId == UIViews::Popup::Reward.ID()) closing = true;
}

void RewardsWithPopupAction::OnPopupClose(UIPopupLayer*, const Zelt::UI::PopupEventArgs& e) {
    // Items alone send no coins: the popup closing is the end. Only a close that began after our
    // popup opened counts: the popup queue opens ours inside the close of the one before it.
    if (closing && e.popupId == UIViews::Popup::Reward.ID() && AllLanded()) CompleteAction();
}
