// The enumerations of the ads service and the record of ad-unit ids.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Reflection.h"

namespace Zelt::Framework::Services::Ads {

// A full-screen unit moves from NOT_LOADED through FETCHING and READY to SHOWING, then back to
// NOT_LOADED. A failed or expired ad also returns to NOT_LOADED.
enum class AdUnitState : std::int32_t { NOT_LOADED = 0, FETCHING = 1, READY = 2, SHOWING = 3 };
enum class AdUnitType : std::int32_t { BANNER = 0, INTERSTITIAL = 1, REWARDED_VIDEO = 2 };
enum class BannerType : std::int32_t {
    TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, CenterLeft = 4, CenterRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
};
enum class MediationType : std::int32_t { AD_SIMULATOR = 0, EXTERNAL_MEDIATION = 1 };

struct AdUnits {
    // Field order matters: AdsSettings::FillFields builds this record by position, so swapping two
    // of these strings would swap their ids without a compile error.
    std::string BannerAdUnit;
    std::string InterstitialAdUnit;
    std::string RewardedVideoAdUnit;

    // One id is enough to make this false: a record with only BannerAdUnit set to "b" is not
    // empty.
    bool IsEmpty() const { return BannerAdUnit.empty() && InterstitialAdUnit.empty() && RewardedVideoAdUnit.empty(); }
    bool Equals(const AdUnits& other) const {
        return BannerAdUnit == other.BannerAdUnit && InterstitialAdUnit == other.InterstitialAdUnit &&
               RewardedVideoAdUnit == other.RewardedVideoAdUnit;
    }
    friend bool operator==(const AdUnits& a, const AdUnits& b) { return a.Equals(b); }
    std::string ToString() const {
        return "BannerAdUnit: " + BannerAdUnit + " \n InterstitialAdUnit: " + InterstitialAdUnit +
               " \n RewardedVideoAdUnit: " + RewardedVideoAdUnit + " \n";
    }
    // A new id must be added here and in IsEmpty, Equals and ToString, since each lists the fields
    // by hand.
    TESSERA_REFLECT(AdUnits, BannerAdUnit, InterstitialAdUnit, RewardedVideoAdUnit)
};

}  // namespace Zelt::Framework::Services::Ads
