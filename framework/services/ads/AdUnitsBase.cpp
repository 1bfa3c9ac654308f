/*
 * Implements how a full-screen ad's show ends: the state is reset, OnComplete is called, and then
 * its handlers are cleared.
 */
#include "framework/services/ads/AdUnitsBase.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"

namespace Zelt::Framework::Services::Ads {

using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::LogColor;

void InterstitialAd::RegisterEvents() { Dbg::Log("RegisterEvents", LogColor::ORANGE); }

void InterstitialAd::Complete() {
    // Reset before the call, so a callback that requests the next ad finds the unit free to fetch.
    state = AdUnitState::NOT_LOADED;
    OnComplete.Invoke();
    OnComplete.Clear();
}

void RewardedVideoAd::Complete(bool complete) {
    state = AdUnitState::NOT_LOADED;
    OnComplete.Invoke(complete);
    // Clearing comes after the call, so a handler added from inside the callback is removed too.
    OnComplete.Clear();
}


}  // namespace Zelt::Framework::Services::Ads
