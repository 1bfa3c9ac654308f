// The nineteen events of a mediation back end; the unit id comes first in every one.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace Zelt::Framework::Services::Ads {

struct MediationEvents {
    using Id = const std::string&;
    Platform::Event<Id> OnSdkInitializedEvent;  // the argument is the back end's name
    Platform::Event<Id, float> OnAdLoadedEvent;  // banner height
    Platform::Event<Id, const std::string&> OnAdFailedEvent;
    Platform::Event<Id> OnAdClickedEvent;
    Platform::Event<Id> OnInterstitialLoadedEvent;
    Platform::Event<Id, const std::string&> OnInterstitialFailedEvent;
    Platform::Event<Id> OnInterstitialDismissedEvent;
    Platform::Event<Id> OnInterstitialExpiredEvent;
    Platform::Event<Id> OnInterstitialShownEvent;
    Platform::Event<Id> OnInterstitialClickedEvent;
    Platform::Event<Id> OnRewardedVideoLoadedEvent;
    Platform::Event<Id, const std::string&> OnRewardedVideoFailedEvent;
    Platform::Event<Id> OnRewardedVideoExpiredEvent;
    Platform::Event<Id> OnRewardedVideoShownEvent;
    Platform::Event<Id> OnRewardedVideoClickedEvent;
    Platform::Event<Id, const std::string&> OnRewardedVideoFailedToPlayEvent;
    Platform::Event<Id, const std::string&, float> OnRewardedVideoReceivedRewardEvent;  // reward type, amount
    Platform::Event<Id> OnRewardedVideoClosedEvent;
    Platform::Event<Id> OnRewardedVideoLeavingApplicationEvent;

};

}  // namespace Zelt::Framework::Services::Ads
