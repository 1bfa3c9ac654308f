/*
 * Keeps a running count of seconds between ads and watches once for an available banner, driven by
 * callbacks from the hub. The constructor hooks up the timer and pause callbacks, OnInit adds the
 * ad-network event and the banner check, and OnDestroy takes all of them back. Update and OnPause
 * both feed the timer, and the two close handlers set it to zero. Callbacks carry a raw pointer to
 * this object, so OnDestroy has to run before it is deleted.
 */
#include "shell/effects/AdsHandlerService.h"

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "framework/services/IMonoService.h"
#include "framework/services/ads/IAdsService.h"
#include "framework/services/ads/IMediationAdapter.h"
#include "platform/engine/Time.h"
#include "shell/services/GameServices.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

namespace S = Zelt::Framework::Services;
using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::LogColor;

AdsHandlerService::AdsHandlerService(S::Ads::IAdsService* adsService, S::Mono::IMonoService* monoService,
                                     Contexts* contexts, GameRunning gameRunning)
    : adsService(adsService),
      monoService(monoService),
      contexts(contexts),
      gameRunning(std::move(gameRunning)) {
    monoService->AddUpdateListener(S::Mono::Listener::Bind<&AdsHandlerService::Update>(this));
    monoService->AddPauseListener(S::Mono::BoolListener::Bind<&AdsHandlerService::OnPause>(this));
    // Holds only until OnInit, which restarts the count at START_TIMER. Update may already add to
    // it in between.
    timer = 45;
}

void AdsHandlerService::OnInit() {
    Status = S::ServiceStatus::INITIALIZED;
    timer = START_TIMER;
    // A borrowed pointer: the context must stay alive as long as this service uses it.
    metaContext = (contexts ? *contexts : Contexts::sharedInstance()).meta.get();
    // Mediation may be absent. The flag records whether the handler was attached, so that
    // OnDestroy removes it only in that case.
    if (S::Ads::IMediationAdapter* mediation = adsService->GetMediation()) {
        mediation->Events().OnSdkInitializedEvent.Add<&AdsHandlerService::OnAdSdkInitialized>(this);
        subscribedToNetwork = true;
    }
    monoService->AddUpdateListener(S::Mono::Listener::Bind<&AdsHandlerService::BannerCheck>(this));
}

// The hub and the ads service outlive the game services; they must not call a destroyed one.
void AdsHandlerService::OnDestroy() {
    monoService->RemoveUpdateListener(S::Mono::Listener::Bind<&AdsHandlerService::Update>(this));
    monoService->RemoveUpdateListener(S::Mono::Listener::Bind<&AdsHandlerService::BannerCheck>(this));
    monoService->RemovePauseListener(S::Mono::BoolListener::Bind<&AdsHandlerService::OnPause>(this));
    if (subscribedToNetwork) {
        // Asked for again rather than cached, and checked for null again before its events are
        // touched.
        if (S::Ads::IMediationAdapter* mediation = adsService->GetMediation())
            mediation->Events().OnSdkInitializedEvent.Remove<&AdsHandlerService::OnAdSdkInitialized>(this);
        subscribedToNetwork = false;
    }
    Status = S::ServiceStatus::DESTROYED;
}

void AdsHandlerService::Update() { timer += Platform::Time::deltaTime(); }

// Asks on every 20th frame until a banner is available, then latches and returns at once from then
// on. If none is available the latch stays open and the next multiple of 20 tries again.
void AdsHandlerService::BannerCheck() {
    if (didShowBannerTriggered) return;
    if (Platform::Time::frameCount() % BannerCheckFrames != 0) return;
    S::Ads::IMediationAdapter* mediation = adsService->GetMediation();
    if (!mediation || !mediation->IsBannerAvailable()) return;
    didShowBannerTriggered = true;
    Dbg::Log("Show trigger banner", LogColor::ORANGE);
}

void AdsHandlerService::OnAdSdkInitialized(const std::string&) { Dbg::Log("Ad sdk initialized", LogColor::ORANGE); }

// Pausing stamps the clock and resuming adds the time away: a timer at 70 with a 30-second pause
// continues at 100.
void AdsHandlerService::OnPause(bool paused) {
    const Platform::DateTime now = Platform::DateTime::Now();
    if (paused) {
        lastTime = now;
        return;
    }
    // A resume without a recorded pause has no time away to add.
    if (lastTime) timer += static_cast<float>(now.Subtract(*lastTime).TotalSeconds());
    // The first test guards against an empty function, which would throw std::bad_function_call
    // when called.
    if (gameRunning && gameRunning()) ShowInterstitial({}, "");
}

// A new request replaces the completion kept from the previous one. The placement is ignored.
void AdsHandlerService::ShowInterstitial(std::function<void()> onComplete, const std::string&) {
    pendingInterstitial = std::move(onComplete);
}

void AdsHandlerService::ShowRewarded(std::function<void(bool)> onComplete, const std::string&) {
    pendingRewarded = std::move(onComplete);
}

void AdsHandlerService::ShowBanner() {}
bool AdsHandlerService::CanShowInterstitial() { return false; }
bool AdsHandlerService::CanShowRewarded() { return false; }
bool AdsHandlerService::CanShowBanner() { return false; }

void AdsHandlerService::OnInterstitialClosed(const std::function<void()>& onComplete) {
    // The context is null until OnInit, and the stats component or its data may be missing; the
    // count is then skipped but the rest still runs.
    if (metaContext && metaContext->hasStats() && metaContext->stats()->data)
        metaContext->stats()->data->numberOfWatchedIntersitialAds += 1;
    // Reset before the completion, so code called from there already reads zero from Timer().
    timer = 0;
    if (onComplete) onComplete();
    adsService->ShowBanner();
}

void AdsHandlerService::OnRewardedClosed(const std::function<void(bool)>& onComplete, bool watched) {
    timer = 0;
    adsService->ShowBanner();
    // Unlike the interstitial handler, this runs the completion after the banner request, and only
    // for a watched ad; an ad closed early reports nothing back.
    if (watched && onComplete) onComplete(watched);
}

AdsHandlerService* GameServices::AdsHandler() { return GetService<AdsHandlerService>(); }
