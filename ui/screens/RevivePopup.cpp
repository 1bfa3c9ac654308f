/*
 * Runs the revive offer: OnBeforeAppear restarts the countdown, Update ticks it and publishes the
 * text, and running out leads to the game-over popup. The rewarded ad's callback leads to
 * OnComplete, which goes back to the in-game popup.
 */
#include "ui/screens/RevivePopup.h"

#include "board/controllers/Main.h"
#include "board/record/SessionData.h"
#include "platform/engine/Time.h"
#include "shell/effects/AdsHandlerService.h"
#include "shell/services/GameServices.h"
#include "ui/views/UIViews.h"

void RevivePopup::OnBeforeAppear() {
    Main* main = Main::Instance();
    // Null when there is no Main instance.
    sessionData = main ? main->sessionData : nullptr;
    timer = CountDownSeconds;
    isCountDown = true;
    // Set on appearing, so the time-out path never shows the "end_game" interstitial.
    isRewardedWatched = true;
}

void RevivePopup::Update() {
    if (!isCountDown) return;
    if (timer > 0) timer -= Platform::Time::deltaTime();
    timerText = std::to_string(static_cast<int>(timer));  // toward zero: -0.5 shows 0
    // Raised on each counting update, even when the whole second is unchanged.
    OnPropertyChanged("timerText");
    if (timer < 0) Disappear();
}

void RevivePopup::Disappear() {
    // Cleared first, so later updates return early and do not switch the screens again.
    isCountDown = false;
    if (!isRewardedWatched) GameServices::AdsHandler()->ShowInterstitial({}, "end_game");
    UIViews::Popup::Revive.Hide();
    UIViews::Popup::Ingame.Hide();
    UIViews::Popup::Gameover.Show();
}

void RevivePopup::OnRewardedWatch() {
    GameServices::AdsHandler()->ShowRewarded([this](bool) { OnComplete(); }, "revive");
    if (GameServices::AdsHandler()->CanShowRewarded()) isRewardedWatched = true;
}

void RevivePopup::OnComplete() {
    // A short pause routine that does nothing else; the screens switch at once.
    if (gameObject()->activeInHierarchy())
        StartCoroutine([]() -> Platform::Routine { co_await Platform::Wait::Seconds(0.25f); }());
    UIViews::Popup::Revive.Hide();
    UIViews::Popup::Ingame.Show();
}

void RevivePopup::OnAfterDisappear() { timer = CountDownSeconds; }
