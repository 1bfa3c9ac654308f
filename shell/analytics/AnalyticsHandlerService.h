// The game's analytics events: each event's name and parameters in one place, handed to the
// framework's analytics service.
#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "platform/core/OrderedMap.h"

class SessionData;
class MetaContext;
class GameContext;
namespace Zelt::UI {
class UIPopupLayer;
struct PopupEventArgs;
}  // namespace Zelt::UI

class RewardResult;

class AnalyticsHandlerService : public Zelt::Framework::Services::AbstractService {
public:
    using EventData = Zelt::Framework::Services::Analytics::EventData;
    // Currency id -> amount.
    using Rewards = Platform::OrderedMap<std::string, double>;

    // The analytics service must outlive this one; the contexts are the shared ones. Listens to
    // popup openings from construction to destruction.
    explicit AnalyticsHandlerService(Zelt::Framework::Services::Analytics::IAnalyticsService* analyticsService);
    ~AnalyticsHandlerService() override;

    void OnInit() override;
    // Stops listening to popup openings.
    void OnDestroy() override;

    // Installs the user payload "gold_amt" (the gold amount, read at every send).
    void SetPayloads();

    // type: "start" or "resume".
    void SendStartEvent(const SessionData& data, const std::string& type);
    void SendEndEvent(const SessionData& data);
    void SendEconEarnEvent(const std::string& currency, const std::string& type, int amount, const std::string& itemId);
    void SendEconSpendEvent(const std::string& currency, const std::string& type, int amount, const std::string& itemId);
    // Only while the analytics session index is 1.
    void SendFTUEEvent(const std::string& screen);
    void SendTaskCompleteEvent(const std::string& taskId, const std::string& taskSet, const Rewards& rewards);
    void SendTaskCompletedEvent(const std::string& chapterId, const std::string& taskId);
    void SendBoxOpenEvent(const std::string& boxId, const std::string& type, const Rewards& rewards);
    // With the result's currencies.
    void SendBoxOpenEvent(const std::string& boxId, const std::string& type, const RewardResult& result);
    void SendDailyRewardEvent(int day);
    // "level_up", then the milestone of the level just completed (the current level - 1).
    void SendLevelUp();
    // The attribution milestone "level_completed_<level>", only for listed levels.
    void SendLevelCompleteEvent(int level);
    void SendUIClickEvent(const std::string& type);

    // Seconds until the next energy, from the Meta entity "energy"; 0 without a recharge timer.
    float GetRemainingTimerForNewLife() const;
    void TrackEvent(const std::string& name, const EventData& parameters);

    // Called by the popup layer for every popup that opens: "ftue" with popupId + "_open".
    void OnPopupOpen(const std::string& popupId);
    // The text of a rewards map as the process-wide JSON writer gives it.
    static std::string RewardsText(const Rewards& rewards);

private:
    void HandlePopupOpen(Zelt::UI::UIPopupLayer* layer, const Zelt::UI::PopupEventArgs& args);

    Zelt::Framework::Services::Analytics::IAnalyticsService* analyticsService_;
    MetaContext* metaContext_;
    GameContext* gameContext_;
};
