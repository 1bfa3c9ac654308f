/*
 * Turns game happenings into analytics events. The Send methods collect named parameters and hand
 * them to TrackEvent, which passes them to the injected analytics service; level milestones go to
 * that service's TrackMMPEvent instead. Popup openings arrive by themselves through the popup
 * layer's shared event, from the constructor until OnDestroy or destruction. The service and the
 * contexts are held as plain pointers, so they must outlive this object.
 */
#include "shell/analytics/AnalyticsHandlerService.h"

#include <algorithm>

#include "board/record/SessionData.h"
#include "platform/json/Json.h"
#include "shell/analytics/RewardResult.h"
#include "shell/constants/Constants.h"
#include "shell/services/GameServices.h"
#include "ui/framework/PopupEventArgs.h"
#include "ui/framework/UIPopupLayer.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

using Platform::Value;
using Zelt::Framework::Services::ServiceStatus;

AnalyticsHandlerService::AnalyticsHandlerService(Zelt::Framework::Services::Analytics::IAnalyticsService* analyticsService)
    : analyticsService_(analyticsService),
      metaContext_(Contexts::sharedInstance().meta.get()),
      gameContext_(Contexts::sharedInstance().game.get()) {
    // Listening starts here and not in OnInit, so popups opened before initialisation are reported
    // too.
    Zelt::UI::UIPopupLayer::OnPopupOpen.Add<&AnalyticsHandlerService::HandlePopupOpen>(this);
}

AnalyticsHandlerService::~AnalyticsHandlerService() {
    // Repeats the removal in OnDestroy, for an object that is deleted without OnDestroy having
    // run; the event would otherwise keep a dangling pointer.
    Zelt::UI::UIPopupLayer::OnPopupOpen.Remove<&AnalyticsHandlerService::HandlePopupOpen>(this);
}

void AnalyticsHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void AnalyticsHandlerService::OnDestroy() {
    Zelt::UI::UIPopupLayer::OnPopupOpen.Remove<&AnalyticsHandlerService::HandlePopupOpen>(this);
    Status = ServiceStatus::DESTROYED;
}

void AnalyticsHandlerService::HandlePopupOpen(Zelt::UI::UIPopupLayer*, const Zelt::UI::PopupEventArgs& args) {
    OnPopupOpen(args.popupId);
}

void AnalyticsHandlerService::SetPayloads() {
    MetaContext* meta = metaContext_;
    // Registers a function, not a value, so the gold amount is looked up anew at each call. It
    // captures the context pointer and not this handler, so it does not depend on the handler's
    // lifetime, only on the context's.
    analyticsService_->AddToPayload("gold_amt", [meta]() -> Value {
        MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(*meta, Constants::Currency::GOLD);
        // Reports 0 while the gold entity does not exist or has no currency component.
        return gold && gold->hasCurrency() ? gold->currency()->amount : 0.0;
    });
}

namespace {

// Builds the parameters for earning and spending alike, so both events keep the same keys. The
// amount goes in as passed; the event name, not a sign, tells the direction.
AnalyticsHandlerService::EventData EconParameters(const std::string& currency, const std::string& type, int amount,
                                                  const std::string& itemId) {
    AnalyticsHandlerService::EventData parameters;
    parameters.Add("currency", currency);
    parameters.Add("type", type);
    parameters.Add("item_id", itemId);
    parameters.Add("amount", amount);
    return parameters;
}

}  // namespace

void AnalyticsHandlerService::SendEconEarnEvent(const std::string& currency, const std::string& type, int amount,
                                                const std::string& itemId) {
    TrackEvent(Constants::Analytics::ECON_EARN, EconParameters(currency, type, amount, itemId));
}

void AnalyticsHandlerService::SendEconSpendEvent(const std::string& currency, const std::string& type, int amount,
                                                 const std::string& itemId) {
    TrackEvent(Constants::Analytics::ECON_SPEND, EconParameters(currency, type, amount, itemId));
}

void AnalyticsHandlerService::SendFTUEEvent(const std::string& screen) {
    // Only the first session counts: with a session index of 2 or more nothing is sent.
    if (analyticsService_->GetSessionIndex() != 1) return;
    EventData parameters;
    parameters.Add("type", screen);
    TrackEvent(Constants::Analytics::FTUE, parameters);
}

// Packs the rewards into one JSON object written as text, with currency ids as keys, so that they
// fit a single event parameter. Empty rewards give an empty object, and a currency listed twice
// would keep its last amount.
std::string AnalyticsHandlerService::RewardsText(const Rewards& rewards) {
    Platform::Json::Json json = Platform::Json::Json::object();
    for (const auto& [currency, amount] : rewards) json[currency] = Platform::Json::ToJson(amount);
    return Platform::Json::Dump(json);
}

void AnalyticsHandlerService::SendTaskCompleteEvent(const std::string& taskId, const std::string& taskSet,
                                                    const Rewards& rewards) {
    EventData parameters;
    parameters.Add("task_id", taskId);
    parameters.Add("type", taskSet);
    parameters.Add("rewards", RewardsText(rewards));
    TrackEvent(Constants::Analytics::TASK_COMPLETE, parameters);
}

// Sends a different event from SendTaskCompleteEvent despite the similar name: this one carries
// the chapter and no rewards.
void AnalyticsHandlerService::SendTaskCompletedEvent(const std::string& chapterId, const std::string& taskId) {
    EventData parameters;
    parameters.Add("chapter_id", chapterId);
    parameters.Add("task_id", taskId);
    TrackEvent(Constants::Analytics::TASK_COMPLETED, parameters);
}

void AnalyticsHandlerService::SendBoxOpenEvent(const std::string& boxId, const std::string& type, const Rewards& rewards) {
    EventData parameters;
    parameters.Add("box_id", boxId);
    parameters.Add("type", type);
    parameters.Add("rewards", RewardsText(rewards));
    TrackEvent(Constants::Analytics::BOX_OPEN, parameters);
}

void AnalyticsHandlerService::SendDailyRewardEvent(int day) {
    EventData parameters;
    parameters.Add("reward_id", day);
    TrackEvent(Constants::Analytics::DAILY_REWARD, parameters);
}

void AnalyticsHandlerService::SendBoxOpenEvent(const std::string& boxId, const std::string& type, const RewardResult& result) {
    // Only the currencies of the result are reported; whatever else it holds is left out.
    SendBoxOpenEvent(boxId, type, result.currencies);
}

void AnalyticsHandlerService::SendLevelUp() {
    TrackEvent(Constants::Analytics::LEVEL_UP, EventData{});
    // Expects the player level to have been raised already, so the level just completed is one
    // below it: a currentLevel of 6 reports level 5.
    if (metaContext_ && metaContext_->hasPlayerLevel()) SendLevelCompleteEvent(metaContext_->playerLevel()->currentLevel - 1);
}

void AnalyticsHandlerService::SendLevelCompleteEvent(int level) {
    const auto& milestones = Constants::Analytics::LEVEL_COMPLETED_EVENT_LIST();
    // Levels outside the milestone list are dropped silently. If 5 is in the list, the event sent
    // is "level_completed_5", with the level in the name and not in a parameter.
    if (std::find(milestones.begin(), milestones.end(), level) == milestones.end()) return;
    analyticsService_->TrackMMPEvent("level_completed_" + std::to_string(level));
}

void AnalyticsHandlerService::SendUIClickEvent(const std::string& type) {
    EventData parameters;
    parameters.Add("type", type);
    TrackEvent(Constants::Analytics::UI_CLICK, parameters);
}

// Subtracts the elapsed part of the recharge from its full length: a duration of 1800 with current
// at 600 leaves 1200. A result of 0 also stands for no energy entity or no recharge on it.
float AnalyticsHandlerService::GetRemainingTimerForNewLife() const {
    MetaEntity* energy = ContextsExtensions::GetEntityWithUniqueId(*metaContext_, Constants::Currency::ENERGY);
    if (!energy || !energy->hasCurrencyRecharge()) return 0.0f;
    return energy->currencyRecharge()->duration - energy->currencyRecharge()->current;
}

// The Send methods for custom events all end here, which makes it the one place to change what
// they have in common.
void AnalyticsHandlerService::TrackEvent(const std::string& name, const EventData& parameters) {
    analyticsService_->TrackCustomEvent(name, parameters);
}

void AnalyticsHandlerService::OnPopupOpen(const std::string& popupId) {
    // Popup ids become screen names by a suffix, so "shop" is sent as "shop_open". The session
    // check in SendFTUEEvent applies, so later sessions send nothing for popups.
    SendFTUEEvent(popupId + "_open");
}

AnalyticsHandlerService* GameServices::AnalyticsHandler() { return GetService<AnalyticsHandlerService>(); }

// The caller chooses the type here, while SendEndEvent sends a fixed "end". Both carry the
// session's game index under the same key, so a start can be matched with its end.
void AnalyticsHandlerService::SendStartEvent(const SessionData& data, const std::string& type) {
    EventData parameters;
    parameters.Add("g_index", data.sessionGameIndex);
    parameters.Add("type", type);
    TrackEvent(Constants::Analytics::GAME_START, parameters);
}

// Reads the results from the session data as they stand, so call it once score, duration and moves
// are final.
void AnalyticsHandlerService::SendEndEvent(const SessionData& data) {
    EventData parameters;
    parameters.Add("g_index", data.sessionGameIndex);
    parameters.Add("score", data.lastScore);
    parameters.Add("is_highscore", data.isHighScoreAchieved);
    parameters.Add("duration", data.duration);
    parameters.Add("moves", data.moves);
    parameters.Add("type", "end");
    TrackEvent(Constants::Analytics::GAME_END, parameters);
}
