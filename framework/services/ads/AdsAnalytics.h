// Counts watched ads in the core record and reports them to analytics.
#pragma once

#include <string>
#include <vector>

namespace Zelt::Framework::Services {
class ICorePersistenceService;
namespace Analytics {
class IAnalyticsService;
}
}  // namespace Zelt::Framework::Services

namespace Zelt::Framework::Services::Ads {

class AdsAnalytics {
public:
    AdsAnalytics(ICorePersistenceService* corePersistenceService, Analytics::IAnalyticsService* analyticsService);

    void SendInterstitialWatchedEvent(const std::string& type);
    void SendRewardedWatchedEvent(const std::string& type);
    void SendRewardedWatchedEvent(int count);
    // Writes the totals into the record (memory); the record's next save takes them to disk.
    void OnDestroy();

    int totalInterstitialWatched = 0;
    int totalRewardedWatched = 0;
    static constexpr const char* TOTAL_INTERSTITIAL_WATCHED = "total_interstitial_watched";
    static constexpr const char* INTERSTITIAL_WATCHED = "interstitial_watched";
    static constexpr const char* TOTAL_REWARDED_WATCHED = "total_rewarded_watched";
    static constexpr const char* REWARDED_WATCHED = "rewarded_watched";
    std::vector<int> REWARDED_WATCHED_EVENT_LIST;

private:
    Analytics::IAnalyticsService* analyticsService;
    ICorePersistenceService* corePersistenceService;
};

}  // namespace Zelt::Framework::Services::Ads
