// The game's front of the ads service. This build shows no ad: every "can show" answers no and
// every show request does nothing; the timers and the one-time banner check still run.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/services/AbstractService.h"
#include "platform/core/DateTime.h"

class Contexts;
class MetaContext;

namespace Zelt::Framework::Services {
namespace Mono { class IMonoService; }
namespace Ads { class IAdsService; }
}  // namespace Zelt::Framework::Services

class AdsHandlerService : public Zelt::Framework::Services::AbstractService {
public:
    static constexpr float START_TIMER = 60;
    static constexpr float ADS_THRESHOLD = 90;
    static constexpr int MIN_GAME_INDEX_TO_SH0W_ADS = 2;
    // Frames between two questions whether a banner is available.
    static constexpr int BannerCheckFrames = 20;

    // Whether a board game is running (the board knows; start-up passes its answer); empty: none is.
    using GameRunning = std::function<bool()>;

    // Adds the timer update listener and the pause listener to the hub at once. The ads service
    // and the hub must outlive the service; a null root reads the process-wide world.
    AdsHandlerService(Zelt::Framework::Services::Ads::IAdsService* adsService,
                      Zelt::Framework::Services::Mono::IMonoService* monoService, Contexts* contexts = nullptr,
                      GameRunning gameRunning = {});

    // Takes the Meta context, listens for the ad network's start and adds the banner check.
    void OnInit() override;
    // Removes every hub and ad-network listener.
    void OnDestroy() override;

    // Keep the completion and show nothing; the completion never runs.
    void ShowInterstitial(std::function<void()> onComplete = {}, const std::string& placement = "");
    void ShowRewarded(std::function<void(bool)> onComplete = {}, const std::string& placement = "");
    void ShowBanner();
    bool CanShowInterstitial();
    bool CanShowRewarded();
    bool CanShowBanner();

    // Seconds counted since the last ad (game time plus time spent paused).
    float Timer() const { return timer; }
    bool DidShowBannerTriggered() const { return didShowBannerTriggered; }

private:
    void Update();
    void BannerCheck();
    void OnPause(bool paused);
    void OnAdSdkInitialized(const std::string& network);
    // What would run when an ad closes; nothing starts them while no ad is shown.
    void OnInterstitialClosed(const std::function<void()>& onComplete);
    void OnRewardedClosed(const std::function<void(bool)>& onComplete, bool watched);

    Zelt::Framework::Services::Ads::IAdsService* adsService;
    Zelt::Framework::Services::Mono::IMonoService* monoService;
    Contexts* contexts;
    GameRunning gameRunning;
    MetaContext* metaContext = nullptr;
    float timer = 0;
    std::optional<Platform::DateTime> lastTime;
    bool didShowBannerTriggered = false;
    bool subscribedToNetwork = false;
    std::function<void()> pendingInterstitial;
    std::function<void(bool)> pendingRewarded;
};
