/*
 * Keeps running totals of watched ads and reports them to analytics. The totals are read from the
 * persistence service on construction, so counting continues from the stored values. Each watched
 * ad raises its total, stores it and sends a custom event with the new total and the caller's
 * type. A rewarded ad then passes its total to the second overload, which sends a further event at
 * chosen counts.
 */
#include "framework/services/ads/AdsAnalytics.h"

#include <algorithm>

#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/persistence/ICorePersistenceService.h"

namespace Zelt::Framework::Services::Ads {

AdsAnalytics::AdsAnalytics(ICorePersistenceService* corePersistenceService,
                           Analytics::IAnalyticsService* analyticsService)
    : REWARDED_WATCHED_EVENT_LIST{3, 5, 7, 10, 15, 20, 25, 30, 50},
      analyticsService(analyticsService),
      corePersistenceService(corePersistenceService) {
    // A missing entry starts at 0. The service is used right here, so it must not be null.
    totalInterstitialWatched = corePersistenceService->Get<int>(TOTAL_INTERSTITIAL_WATCHED, 0);
    totalRewardedWatched = corePersistenceService->Get<int>(TOTAL_REWARDED_WATCHED, 0);
}

void AdsAnalytics::SendInterstitialWatchedEvent(const std::string& type) {
    // Raised first, so the stored and reported totals include this ad: the first one ever is sent
    // as 1.
    ++totalInterstitialWatched;
    // Into the record at once: the last save before a quit runs before the services end.
    corePersistenceService->Set<int>(TOTAL_INTERSTITIAL_WATCHED, totalInterstitialWatched);
    Analytics::EventData data;
    data.Add(TOTAL_INTERSTITIAL_WATCHED, totalInterstitialWatched);
    data.Add("type", type);
    analyticsService->TrackCustomEvent(INTERSTITIAL_WATCHED, data);
}

void AdsAnalytics::SendRewardedWatchedEvent(const std::string& type) {
    ++totalRewardedWatched;
    corePersistenceService->Set<int>(TOTAL_REWARDED_WATCHED, totalRewardedWatched);
    Analytics::EventData data;
    data.Add(TOTAL_REWARDED_WATCHED, totalRewardedWatched);
    data.Add("type", type);
    analyticsService->TrackCustomEvent(REWARDED_WATCHED, data);
    SendRewardedWatchedEvent(totalRewardedWatched);
}

void AdsAnalytics::SendRewardedWatchedEvent(int count) {
    const auto& list = REWARDED_WATCHED_EVENT_LIST;
    // Only an exact match sends the event: a total of 5 gives "rewarded_watched_5", 6 gives
    // nothing, and past 50 no more follow.
    if (std::find(list.begin(), list.end(), count) == list.end()) return;
    analyticsService->TrackMMPEvent(std::string(REWARDED_WATCHED) + "_" + std::to_string(count));
}

// Both sends already store their total, so this writes the current values once more.
void AdsAnalytics::OnDestroy() {
    corePersistenceService->Set<int>(TOTAL_INTERSTITIAL_WATCHED, totalInterstitialWatched);
    corePersistenceService->Set<int>(TOTAL_REWARDED_WATCHED, totalRewardedWatched);
}

}  // namespace Zelt::Framework::Services::Ads
