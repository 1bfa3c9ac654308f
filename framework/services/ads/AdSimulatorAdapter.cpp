/*
 * Connects the simulator overlay to the mediation interface. The constructor finds or makes the
 * overlay and subscribes to its static events, which are passed on to the adapter's own events.
 * Initialize makes the overlay announce itself; OnSdkInitialized answers by creating the units
 * that the settings allow and attaching RequestAds to the hub. From then on that loop and the
 * closing events ask for new ads, while the show methods go through the units.
 */
#include "framework/services/ads/AdSimulatorAdapter.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "framework/services/IMonoService.h"
#include "framework/services/ads/AdSimulator.h"
#include "framework/services/ads/AdsSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"

namespace Zelt::Framework::Services::Ads {

using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::LogColor;

namespace {

// The overlay object of the scene, or one made from the template "AdSimulator"; without a
// template (headless runs, tests) a bare object carries the behaviour and shows nothing.
AdSimulator* FindOrCreateOverlay() {
    // An object already in the scene under this name is reused, and it gets the behaviour only if
    // it has none, so one object does not end up with two simulators.
    if (Platform::GameObject* existing = Platform::GameObject::Find(AdSimulator::kName)) {
        auto* sim = existing->GetComponent<AdSimulator>();
        if (!sim) sim = existing->AddComponent<AdSimulator>();
        existing->SetActive(true);
        return sim;
    }
    Platform::GameObject* made = nullptr;
    if (const Platform::Prefab* prefab = Platform::Prefab::Find(AdSimulator::kName)) {
        made = Platform::Object::Instantiate(*prefab);
        made->transform()->localPosition({0, 0, 0});
        made->transform()->localScale({1, 1, 1});
    } else {
        made = Platform::GameObject::Create(AdSimulator::kName);
    }
    made->SetActive(true);
    auto* sim = made->GetComponent<AdSimulator>();
    if (!sim) sim = made->AddComponent<AdSimulator>();
    return sim;
}

// Passes an event on to another and then runs `after`, so listeners of the target hear the event
// before a follow-up request starts. The returned function removes the forwarder by its key; both
// events are held by reference and must outlive it.
template <typename... A>
std::function<void()> Forward(Platform::Event<A...>& from, Platform::Event<A...>& to, std::function<void()> after = {}) {
    auto key = from.Add([&to, after = std::move(after)](A... args) {
        to.Invoke(args...);
        if (after) after();
    });
    return [&from, key] { from.Remove(key); };
}

}  // namespace

AdSimulatorAdapter::AdSimulatorAdapter(Mono::IMonoService* monoService) : monoService(monoService) {
    settings = AdsSettings::Instance();
    if (!settings) Dbg::LogError("Could not find Zelt Ads Settings at Resources/ZeltAdsSettings");
    simulator = FindOrCreateOverlay();
    AdSimulator::Events().OnSdkInitializedEvent.Add<&AdSimulatorAdapter::OnSdkInitialized>(this);
    RegisterEvents();
}

// The static events outlive the adapter, so handlers left on them would call into a freed object.
// OnSdkInitialized is removed here for an adapter that was never initialised. Clearing the
// overlay's pointer makes its Update return early.
AdSimulatorAdapter::~AdSimulatorAdapter() {
    AdSimulator::Events().OnSdkInitializedEvent.Remove<&AdSimulatorAdapter::OnSdkInitialized>(this);
    for (auto& remove : unsubscribe) remove();
    if (AdSimulator::Instance && AdSimulator::Instance->adapter == this) AdSimulator::Instance->adapter = nullptr;
}

// Called once, by the constructor. A second call would forward each event twice and overwrite the
// functions that remove the first set.
void AdSimulatorAdapter::RegisterEvents() {
    MediationEvents& s = AdSimulator::Events();
    MediationEvents& e = events;
    // The units do not exist yet when these lambdas are made, so they look up the pointer at each
    // call; it stays null for a kind that the settings switch off.
    const auto requestInterstitial = [this] {
        if (interstitialAd) interstitialAd->Request();
    };
    // A rewarded ad that ends in success gets here twice, after the reward event and after the
    // closed event; one that fails or is closed early gets here once.
    const auto requestRewarded = [this] {
        if (rewardedVideoAd) rewardedVideoAd->Request();
    };
    unsubscribe = {
        Forward(s.OnSdkInitializedEvent, e.OnSdkInitializedEvent),
        Forward(s.OnAdLoadedEvent, e.OnAdLoadedEvent),
        Forward(s.OnAdFailedEvent, e.OnAdFailedEvent),
        Forward(s.OnAdClickedEvent, e.OnAdClickedEvent),
        Forward(s.OnInterstitialLoadedEvent, e.OnInterstitialLoadedEvent),
        Forward(s.OnInterstitialFailedEvent, e.OnInterstitialFailedEvent),
        Forward(s.OnInterstitialDismissedEvent, e.OnInterstitialDismissedEvent, requestInterstitial),
        Forward(s.OnInterstitialExpiredEvent, e.OnInterstitialExpiredEvent),
        Forward(s.OnInterstitialShownEvent, e.OnInterstitialShownEvent),
        Forward(s.OnInterstitialClickedEvent, e.OnInterstitialClickedEvent),
        Forward(s.OnRewardedVideoLoadedEvent, e.OnRewardedVideoLoadedEvent),
        Forward(s.OnRewardedVideoFailedEvent, e.OnRewardedVideoFailedEvent),
        Forward(s.OnRewardedVideoExpiredEvent, e.OnRewardedVideoExpiredEvent),
        Forward(s.OnRewardedVideoShownEvent, e.OnRewardedVideoShownEvent),
        Forward(s.OnRewardedVideoClickedEvent, e.OnRewardedVideoClickedEvent),
        Forward(s.OnRewardedVideoFailedToPlayEvent, e.OnRewardedVideoFailedToPlayEvent),
        Forward(s.OnRewardedVideoReceivedRewardEvent, e.OnRewardedVideoReceivedRewardEvent, requestRewarded),
        Forward(s.OnRewardedVideoClosedEvent, e.OnRewardedVideoClosedEvent, requestRewarded),
        Forward(s.OnRewardedVideoLeavingApplicationEvent, e.OnRewardedVideoLeavingApplicationEvent),
    };
}

// OnSdkInitialized runs inside this call, so the units exist when the first call returns, provided
// the settings were found.
void AdSimulatorAdapter::Initialize() {
    if (simulator) simulator->Initialize(this, settings);
}

void AdSimulatorAdapter::OnSdkInitialized(const std::string&) {
    Dbg::Log("Ad Simulator Initialized", LogColor::ORANGE);
    isSdkInitialized = true;
    // Without the settings asset no unit can be configured; the error was logged at construction.
    if (settings) {
        if (settings->canShowBanner) bannerAd = std::make_unique<AdSimulatorBanner>();
        if (settings->canShowInterstitial) interstitialAd = std::make_unique<AdSimulatorInterstitial>(settings);
        if (settings->canShowRewarded) rewardedVideoAd = std::make_unique<AdSimulatorRewardedVideo>(settings);
    }
    // The hub runs the routine's first step inside this call, so the flag and the units are set up
    // before it.
    monoService->AttachCoroutine(RequestAds());
    // Answers one announcement only: if the overlay is initialised again, the units are not
    // replaced and no second request loop starts.
    AdSimulator::Events().OnSdkInitializedEvent.Remove<&AdSimulatorAdapter::OnSdkInitialized>(this);
}

Platform::Routine AdSimulatorAdapter::RequestAds() {
    for (;;) {
        // The flag is read before the wait, so a frame passes even when the SDK is already
        // initialised, and the first request never falls inside OnSdkInitialized.
        const bool ready = isSdkInitialized;
        co_await Platform::Wait::NextFrame();
        if (ready) break;
    }
    for (;;) {
        for (;;) {
            // Holds requests back while an ad is on screen. The state is also read before the
            // wait, so the loop goes on one frame after it first finds no ad showing.
            const bool showing = simulator && simulator->IsShowingAds();
            co_await Platform::Wait::NextFrame();
            if (!showing) break;
        }
        if (interstitialAd) interstitialAd->Request();
        co_await Platform::Wait::NextFrame();
        if (rewardedVideoAd) rewardedVideoAd->Request();
        co_await Platform::Wait::Seconds(20.f);
    }
}

void AdSimulatorAdapter::ShowBanner() {
    if (bannerAd) bannerAd->Show();
}

void AdSimulatorAdapter::HideBanner() {
    if (bannerAd) bannerAd->Hide();
}

// False as well before initialisation and when the settings switch interstitials off, since there
// is no unit then.
bool AdSimulatorAdapter::IsInterstitialAvailable() const {
    return interstitialAd && interstitialAd->GetState() == AdUnitState::READY;
}

bool AdSimulatorAdapter::IsRewardedVideoAvailable() const {
    return rewardedVideoAd && rewardedVideoAd->GetState() == AdUnitState::READY;
}

void AdSimulatorAdapter::ShowInterstitial(std::function<void()> onComplete) {
    // Without a unit nothing is shown and onComplete is not called, so a caller that depends on
    // the callback should ask IsInterstitialAvailable first.
    if (!interstitialAd) return;
    if (onComplete) interstitialAd->OnComplete.Add(std::move(onComplete));
    interstitialAd->Show();
}

void AdSimulatorAdapter::ShowRewardedVideo(std::function<void(bool)> onComplete) {
    if (!rewardedVideoAd) return;
    // Added before Show, so that a completion raised during Show still reaches it. An empty
    // function is left out because calling one throws.
    if (onComplete) rewardedVideoAd->OnComplete.Add(std::move(onComplete));
    rewardedVideoAd->Show();
}

}  // namespace Zelt::Framework::Services::Ads
